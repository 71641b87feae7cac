/*
 * Turns text into pieces, numbers and truth values, and values back into text for display. The
 * number parsers share one template, which trims the text, lets from_chars read it and insists
 * that nothing is left over. Where a real number is out of range, its written digits are looked at
 * again to tell too small from too large. No function here keeps state between calls.
 */
#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace engine {
namespace {

/// For a real number that from_chars found out of range: whether its magnitude is below 1 rather than above.
bool IsBelowOne(std::string_view number)
{
    if (number.starts_with('-'))
        number.remove_prefix(1);
    const std::size_t mark = std::min(number.find_first_of("eE"), number.size());
    const std::string_view digits = number.substr(0, mark);
    const auto point = static_cast<std::int64_t>(std::min(digits.find('.'), digits.size()));
    // Out of range, it has a digit that is not 0. Its power of ten is the leading digit's.
    const auto lead = static_cast<std::int64_t>(digits.find_first_not_of("0."));
    // Counted from the point: in "123.4" the lead is at 0 and the point at 3, which gives 2; in
    // "0.001" they are at 4 and 1, which gives -3.
    std::int64_t power = lead < point ? point - lead - 1 : point - lead;
    if (mark < number.size()) {
        std::string_view exponent = number.substr(mark + 1);
        if (exponent.starts_with('+'))
            exponent.remove_prefix(1);
        // An exponent beyond this outweighs any count of digits.
        constexpr std::int64_t kFar = std::int64_t{1} << 40;
        std::int64_t value = 0;
        // Fails on an exponent too long for 64 bits, whose sign alone then decides.
        if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), value).ec != std::errc())
            return exponent.starts_with('-');
        power += std::clamp(value, -kFar, kFar);
    }
    return power < 0;
}

template<class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    text = Trim(text);
    // from_chars takes no plus sign. In "+-5" the plus stays, so that the text is refused rather
    // than read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Out of range, the end still lies past the whole number, so "1e-60x" is refused here. An
    // empty text passes this test and fails by its error below.
    if (end != text.data() + text.size())
        return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        // The sign survives, so "-1e-60" becomes negative zero.
        if (error == std::errc::result_out_of_range && IsBelowOne(text))
            return text.starts_with('-') ? -Number{0} : Number{0};
    }
    if (error != std::errc())
        return std::nullopt;
    return number;
}

} // namespace

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// The result points into the given text and must not outlive it.
std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    }
    return lower;
}

std::string ToByteCount(std::uintmax_t bytes)
{
    constexpr const char* kUnits[] = {"bytes", "KiB", "MiB", "GiB"};
    std::size_t unit = 0;
    // Stops at the first remainder: 1536 stays "1536 bytes", while 2048 becomes "2 KiB". The last
    // unit takes whatever is left, as in "2048 GiB".
    while (unit + 1 < std::size(kUnits) && bytes >= 1024 && bytes % 1024 == 0) {
        bytes /= 1024;
        ++unit;
    }
    return fmt::format("{} {}", bytes, kUnits[unit]);
}

std::optional<int> ParseInt(std::string_view text)
{
    return ParseNumber<int>(text);
}

std::optional<float> ParseFloat(std::string_view text)
{
    return ParseNumber<float>(text);
}

std::optional<bool> ParseBool(std::string_view text)
{
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false")
        return std::nullopt;
    return word == "true";
}

std::string ToText(Vector2 v)
{
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}

std::string ToText(Vector3 v)
{
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

std::string ToText(Vector4 v)
{
    return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z, v.w);
}

std::string ToText(Vector2Int v)
{
    return fmt::format("({}, {})", v.x, v.y);
}

std::string ToText(const Quaternion& q)
{
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
}

std::string ToText(Color c)
{
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

std::string ToText(const Rect& r)
{
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}

} // namespace engine
