/*
 * Implements the script helpers for plain values: number checks, rounding, random numbers, time
 * stamps, hashing, padding, version comparison and JSON checks. The functions are independent and
 * need no order of calls. The checks answer false for missing text, while Round and
 * correctEncryptPassword throw a Fault when their count is out of range.
 */
#include "engine/core/Digest.h"
#include "engine/core/Strings.h"
#include "engine/core/TimeStamp.h"
#include "engine/core/Utf8.h"
#include "engine/core/Version.h"
#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Random.h"
#include "host/DateTime.h"
#include "host/Util.h"

namespace host {
namespace {

constexpr std::string_view kDigits = "0123456789";

/// Commas count as such only after the first digit of the whole part.
std::string WithoutGroupSeparators(std::string number)
{
    // For "-1,234.5" the range runs from the 1 to the point, giving "-1234.5". In ",123" the comma
    // lies before the range and stays. The min calls turn "not found" into the end of the text,
    // which keeps the iterators valid.
    const std::size_t first = std::min(number.find_first_of("0123456789."), number.size());
    const std::size_t end = std::min(number.find_first_not_of("0123456789,", first), number.size());
    number.erase(std::remove(number.begin() + first, number.begin() + end, ','), number.begin() + end);
    return number;
}

} // namespace

// Accepts unsigned digits only: "-1", "1.5" and the empty text are false.
bool Util::IsNumeric(std::string_view message)
{
    return !message.empty() && message.find_first_not_of(kDigits) == message.npos;
}

bool Util::IsCommonNum(const OptionalText& message)
{
    const std::optional<float> number = ParseFloat(WithoutGroupSeparators(message.value_or("")));
    return number && std::isfinite(*number);
}

int Util::Random(int min, int max)
{
    return engine::Random::Range(min, max);
}

int Util::Round(float value, int digits)
{
    constexpr int kMostDigits = 15;
    if (digits < 0 || digits > kMostDigits)
        throw Fault("digits must be from 0 to {}, not {}", kMostDigits, digits);
    const double scale = std::pow(10.0, digits);
    // In the default rounding mode halves go to the even neighbour, so 2.5 with 0 digits gives 2
    // and 3.5 gives 4.
    return ToInt(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

std::int64_t Util::GetTimeStamp(bool isSeconds)
{
    return engine::GetTimeStamp(isSeconds);
}

std::int64_t Util::GetTimeStamp(const DateTime& dateTime)
{
    return dateTime.GetLocalSecondsSinceEpoch();
}

std::string Util::GetMD5(std::string_view str)
{
    std::string ascii;
    while (!str.empty()) {
        const auto [code, length] = DecodeFirstUtf8(str);
        // Each character beyond ASCII becomes a single "?", however many bytes it has, so texts
        // that differ only in such characters share a hash.
        ascii += code < 0x80 ? str.front() : '?';
        str.remove_prefix(length);
    }
    return ToHex(Md5(ascii));
}

std::string Util::correctEncryptPassword(std::string_view password, int bytes)
{
    constexpr int kLongest = 1 << 20;
    if (bytes < 0 || bytes > kLongest)
        throw Fault("the length must be from 0 to {}, not {}", kLongest, bytes);
    std::size_t kept = 0;
    // Counts characters, not bytes, so none is split. What remains of the count is the padding:
    // "abc" with 5 gives "abc00", and with 2 gives "ab".
    for (; bytes > 0 && kept < password.size(); --bytes)
        kept += DecodeFirstUtf8(password.substr(kept)).second;
    return std::string(password.substr(0, kept)).append(bytes, '0');
}

// Equal versions count as true; a missing or empty one on either side gives false.
bool Util::CompareVersion(const OptionalText& new_version, const OptionalText& old_version)
{
    if (!new_version || new_version->empty() || !old_version || old_version->empty())
        return false;
    return IsVersionAtLeast(*new_version, *old_version);
}

bool Util::IsValidJson(const OptionalText& str)
{
    try {
        // Text that parses to nil is also reported as invalid.
        return str && !ParseJsonValue(*str).IsNil();
    } catch (const Fault&) {
        return false;
    }
}

void Util::DescribeValues(Type<Util>& type)
{
    type.StaticMethod("IsNumeric", &IsNumeric);
    type.StaticMethod("IsCommonNum", &IsCommonNum);
    type.StaticMethod("Random", &Random);
    type.StaticMethod("Round", &Round);
    type.StaticMethod("GetTimeStamp", Taking<bool>(&GetTimeStamp));
    type.StaticMethod("GetTimeStamp", Taking<const DateTime&>(&GetTimeStamp));
    type.StaticMethod("GetMD5", &GetMD5);
    type.StaticMethod("correctEncryptPassword", &correctEncryptPassword);
    type.StaticMethod("CompareVersion", &CompareVersion);
    type.StaticMethod("IsValidJson", &IsValidJson);
}

} // namespace host
