#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Empty pieces stay, so the result is never empty.
std::vector<std::string> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);
/// Changes the ASCII letters only, as protocols and file formats want.
std::string ToLower(std::string_view text);
/// In the largest of bytes, KiB, MiB and GiB that gives a whole number, as in "512 MiB".
std::string ToByteCount(std::uintmax_t bytes);

// The whole text must be the value, but for white space round it. A number may have a sign; true and false may be in
// any letter case. No locale is consulted. A real number too small for a float is zero, and one too large is none.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

// The text forms that the log and the scripts show: "True", "(1.00, 2.50)", "RGBA(1.000, 0.000, 0.000, 1.000)".
std::string ToText(std::same_as<bool> auto value)
{
    return value ? "True" : "False";
}
std::string ToText(Vector2 vector);
std::string ToText(Vector3 vector);
std::string ToText(Vector4 vector);
std::string ToText(Vector2Int vector);
std::string ToText(const Quaternion& rotation);
std::string ToText(Color color);
std::string ToText(const Rect& rect);

} // namespace engine
