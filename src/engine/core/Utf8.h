#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// The first character of a text that is not empty, and its length in bytes. A byte that starts no well-formed
/// character is U+FFFD, one byte long.
std::pair<char32_t, std::size_t> DecodeFirstUtf8(std::string_view text);

/// The one rule for text from outside (files, server answers, downloads): each byte that is not part of a well-formed
/// character becomes '?', in place. The text is then exactly as long as the bytes, so a binary body of hundreds of MiB
/// costs no more as text than as bytes, where U+FFFD would take three bytes for each.
void MakeValidUtf8(std::string& bytes);
/// MakeValidUtf8 on a copy, made in one pass, for a body that is kept as bytes too.
std::string CopyAsValidUtf8(std::string_view bytes);

/// A text file's content, by MakeValidUtf8, without a copy of what is moved in. A byte order mark, which is dropped,
/// may select UTF-16 or UTF-32, in which each unit that is no character becomes '?' too.
std::string DecodeTextFile(std::string bytes);

} // namespace engine
