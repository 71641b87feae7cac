/*
 * Turns the text of a remote-configuration value into a flag or a number, and describes the value
 * and event parameter types for reflection. Unreadable text gives false or 0, never an error.
 */
#include "services/outside/AppPlatform.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"

#include <charconv>

namespace host {
namespace {

// The number must take up the whole text: "12" gives 12, but "12px", " 12" and "+12" give 0, as
// does "1.5" read as an integer. An integer out of range leaves `number` at its initial 0.
template<class Number>
Number ReadWhole(std::string_view text)
{
    Number number = 0;
    const char* end = text.data() + text.size();
    return std::from_chars(text.data(), end, number).ptr == end ? number : 0;
}

} // namespace

bool ConfigValue::AsBool() const
{
    constexpr std::array<std::string_view, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
    return std::ranges::count(kTrue, ToLower(text)) > 0;
}

double ConfigValue::AsDouble() const
{
    return ReadWhole<double>(text);
}

std::int64_t ConfigValue::AsLong() const
{
    return ReadWhole<std::int64_t>(text);
}

void Describe(Type<EventParameter>& type)
{
    type.Summary("One named parameter of an analytics event.");
    // One constructor for each alternative of the variant `value`.
    type.Constructor<std::string, std::int64_t>();
    type.Constructor<std::string, double>();
    type.Constructor<std::string, std::string>();
}

void Describe(Type<ConfigValue>& type)
{
    type.Summary("A remote-configuration value.");
    type.Field("StringValue", &ConfigValue::text).ReadOnly();
    type.Property("BoolValue", &ConfigValue::AsBool);
    type.Property("DoubleValue", &ConfigValue::AsDouble);
    type.Property("LongValue", &ConfigValue::AsLong);
}

} // namespace host
