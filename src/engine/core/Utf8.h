#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// The first character of a text that is not empty, and its length in bytes. A byte that starts no well-formed
/// character is U+FFFD, one byte long.
std::pair<char32_t, std::size_t> DecodeFirstUtf8(std::string_view text);

/// Each byte that is not part of a well-formed character becomes U+FFFD.
std::string ToValidUtf8(std::string_view bytes);
/// For what may be large and binary: each such byte becomes '?', in place, so that the text is as long as the bytes.
void MakeValidUtf8(std::string& bytes);

/// A text file's content as valid UTF-8. A byte order mark, which is dropped, may select UTF-16 or UTF-32.
std::string DecodeTextFile(std::string_view bytes);
/// The same in place, with MakeValidUtf8 for the UTF-8, for what may be large and binary.
void DecodeTextInPlace(std::string& bytes);

} // namespace engine
