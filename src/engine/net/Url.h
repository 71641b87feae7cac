#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The address as it is requested, with spaces and non-ASCII bytes escaped. Raises for one that is malformed or is
/// neither HTTP nor HTTPS.
std::string NormaliseHttpUrl(const std::string& url);

/// Nothing for anything but a well-formed "file:" URL.
std::optional<std::filesystem::path> FileUrlToPath(const std::string& url);

/// Escapes every byte but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
/// The same, but a %XX that is there already stays, for text that may have been encoded before.
std::string PercentEncodeOnce(std::string_view text);

} // namespace engine
