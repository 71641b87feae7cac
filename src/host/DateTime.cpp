/*
 * Turns a calendar date and clock time into seconds on the local clock, and describes the type to
 * scripts. The fields are checked when they are converted, not when they are set.
 */
#include "host/DateTime.h"

#include "engine/reflect/Type.h"

#include <chrono>
#include <ctime>

namespace host {
namespace {

using namespace std::chrono;

seconds GetLocalOffset(seconds unixTime)
{
    const std::time_t time = unixTime.count();
    std::tm local{};
    localtime_r(&time, &local);
    // Seconds east of UTC at that moment, with summer time included.
    return seconds(local.tm_gmtoff);
}

int InRange(int value, int lowest, int highest, std::string_view what)
{
    if (value < lowest || value > highest)
        throw Fault("the {} must be from {} to {}, not {}", what, lowest, highest, value);
    return value;
}

/// As if it were UTC.
seconds ToUnixTime(const DateTime& time)
{
    // Year and month are checked first, because the last day depends on both: February 2024 allows
    // 29, February 2023 allows 28.
    const year_month month = year(InRange(time.year, 1, 9999, "year")) / InRange(time.month, 1, 12, "month");
    const auto lastDay = static_cast<int>(static_cast<unsigned>((month / last).day()));
    return sys_days(month / InRange(time.day, 1, lastDay, "day")).time_since_epoch() +
           hours(InRange(time.hour, 0, 23, "hour")) + minutes(InRange(time.minute, 0, 59, "minute")) +
           seconds(InRange(time.second, 0, 59, "second"));
}

} // namespace

std::int64_t DateTime::GetLocalSecondsSinceEpoch() const
{
    const seconds shown = ToUnixTime(*this);
    // A local reading already contains the offset. With UTC+8 now and in 1970, 08:00 local on 2
    // January 1970 is 115200 - 28800 = 86400, and 00:00 UTC is 86400 + 28800 - 28800, the same.
    const seconds local = kind == Kind::Local ? shown : shown + GetLocalOffset(shown);
    const milliseconds fraction(InRange(millisecond, 0, 999, "millisecond"));
    // The cast cuts towards zero, so a total of -500 ms gives 0, not -1.
    return duration_cast<seconds>(local + fraction - GetLocalOffset({})).count();
}

void Describe(Type<DateTime>& type)
{
    type.Summary("A date and a time of day, as a calendar and a clock show them.");
    using enum DateTime::Kind;

    type.Enum<DateTime::Kind>("Kind", {{"Unspecified", Unspecified}, {"Utc", Utc}, {"Local", Local}},
                              "Whether a date and time is local, universal or unsaid.");
    type.Constructor([](int year, int month, int day, int hour, int minute, int second, DateTime::Kind kind) {
            // Fills the fields in declaration order; millisecond is declared last and stays 0.
            return DateTime{year, month, day, hour, minute, second, kind};
        })
        .Defaults(0, 0, 0, Unspecified);
    type.Field("year", &DateTime::year);
    type.Field("month", &DateTime::month);
    type.Field("day", &DateTime::day);
    type.Field("hour", &DateTime::hour);
    type.Field("minute", &DateTime::minute);
    type.Field("second", &DateTime::second);
    type.Field("millisecond", &DateTime::millisecond);
    type.Field("kind", &DateTime::kind);
}

} // namespace host
