#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// These give the digest's raw bytes.
std::string Sha256(std::string_view bytes);
std::string Md5(std::string_view bytes);

/// In lower case.
std::string ToHex(std::string_view bytes);

/// The standard alphabet, with padding.
std::string ToBase64(std::string_view bytes);
/// Nothing for a text that is not such Base64. White space is skipped.
std::optional<std::string> FromBase64(std::string_view text);

} // namespace engine
