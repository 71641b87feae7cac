/*
 * Converts between millisecond spans and times stored as four separate integers, formats those
 * times as text, and describes them and the subtitle types to the reflection layer. A span is
 * split by the four getters, whose results go through the clamping constructor; the way back sums
 * the stored parts. The same getters also serve as the reflected properties of TimeSpan, so a
 * change to one affects both uses.
 */
#include "puzzle/data/VideoLines.h"

#include "engine/reflect/Type.h"

namespace host {
namespace {

using namespace std::chrono_literals;

// The parts are summed without range checks, so 90 minutes count as an hour and a half and
// negative parts subtract. The sum converts to milliseconds without loss, as that is the finest
// unit in it.
TimeSpan FromParts(int days, int hours, int minutes, int seconds, int milliseconds)
{
    return days * 24h + hours * 1h + minutes * 1min + seconds * 1s + milliseconds * 1ms;
}

// Each has the sign of the span.
int GetHours(const TimeSpan& span)
{
    // The remainder removes whole days before the division counts hours: 25 h leaves 1 h and gives
    // 1. Both operations truncate toward zero, so a span of -90 min gives -1 here and -30 from
    // GetMinutes.
    return static_cast<int>(span % 24h / 1h);
}

int GetMinutes(const TimeSpan& span)
{
    return static_cast<int>(span % 1h / 1min);
}

int GetSeconds(const TimeSpan& span)
{
    return static_cast<int>(span % 1min / 1s);
}

int GetMilliseconds(const TimeSpan& span)
{
    return static_cast<int>(span % 1s / 1ms);
}

/// At least that many digits, after the sign of a negative value.
std::string Digits(int value, int count)
{
    // The value is widened before it is negated, because the lowest int has no positive
    // counterpart in int and negating it there would overflow.
    const auto magnitude = static_cast<std::uint32_t>(value < 0 ? -static_cast<std::int64_t>(value) : value);
    // The sign is written apart from the padded number, so it doesn't use up a digit: -5 with a
    // count of 2 gives "-05", where padding the signed value would give "-5".
    return fmt::format("{}{:0{}}", value < 0 ? "-" : "", magnitude, count);
}

} // namespace

// Each part is clamped alone and nothing carries over: 75 seconds become 59, not one minute and 15
// seconds. The fields are public, so a later direct write isn't clamped.
SerializableTimeSpan::SerializableTimeSpan(int h, int m, int s, int ms)
    : hours(std::clamp(h, 0, 23)),
      minutes(std::clamp(m, 0, 59)),
      seconds(std::clamp(s, 0, 59)),
      milliseconds(std::clamp(ms, 0, 999))
{
}

// The getters give every part the sign of the span, so for a negative span the constructor clamps
// all four to 0. A span of 25 h 30 min comes out as 1 h 30 min.
SerializableTimeSpan SerializableTimeSpan::FromTimeSpan(TimeSpan ts)
{
    return {GetHours(ts), GetMinutes(ts), GetSeconds(ts), GetMilliseconds(ts)};
}

// Reads the fields as they stand. If minutes was set directly to 90, it adds an hour and a half.
TimeSpan SerializableTimeSpan::ToTimeSpan() const
{
    return FromParts(0, hours, minutes, seconds, milliseconds);
}

// The counts are minimum widths, so an hours field set directly to 120 prints in full.
std::string SerializableTimeSpan::ToString() const
{
    return fmt::format("{}:{}:{}.{}", Digits(hours, 2), Digits(minutes, 2), Digits(seconds, 2),
                       Digits(milliseconds, 3));
}

void DescribeTimeSpan(Type<TimeSpan>& type)
{
    type.Summary("A length of time in days, hours, minutes, seconds and milliseconds.");
    type.Constructor(&FromParts).Defaults(0);
    // Whole days, truncated toward zero. The properties below give what is left after the larger
    // unit, while the two totals cover the entire span.
    type.Property("Days", [](const TimeSpan& span) { return span / 24h; });
    type.Property("Hours", &GetHours);
    type.Property("Minutes", &GetMinutes);
    type.Property("Seconds", &GetSeconds);
    type.Property("Milliseconds", &GetMilliseconds);
    // The count is in milliseconds; dividing by a floating-point 1000 keeps the fraction, so 1500
    // gives 1.5.
    type.Property("TotalSeconds", [](const TimeSpan& span) { return span.count() / 1000.0; });
    type.Property("TotalMilliseconds", [](const TimeSpan& span) { return static_cast<double>(span.count()); });
}

void Describe(Type<SerializableTimeSpan>& type)
{
    type.Summary("A time in a video, in hours, minutes, seconds and milliseconds.");
    type.Constructor<>();
    type.Constructor<int, int, int, int>();
    // These ranges repeat the limits in the constructor's clamps. Change both together.
    type.Field("hours", &SerializableTimeSpan::hours).Range(0, 23);
    type.Field("minutes", &SerializableTimeSpan::minutes).Range(0, 59);
    type.Field("seconds", &SerializableTimeSpan::seconds).Range(0, 59);
    type.Field("milliseconds", &SerializableTimeSpan::milliseconds).Range(0, 999);
    type.Property("TotalSeconds", [](const SerializableTimeSpan& self) { return self.ToTimeSpan().count() / 1000.0; });
    type.Property("TotalMilliseconds",
                  [](const SerializableTimeSpan& self) { return static_cast<double>(self.ToTimeSpan().count()); });
    type.Method("ToTimeSpan", &SerializableTimeSpan::ToTimeSpan);
    type.Method("ToString", &SerializableTimeSpan::ToString);
    type.StaticMethod("FromTimeSpan", &SerializableTimeSpan::FromTimeSpan);
}

void Describe(Type<VideoLine>& type)
{
    type.Summary("One subtitle: its text, and when it shows.");
    type.Constructor<>();
    type.Field("startTimeSpan", &VideoLine::startTimeSpan);
    type.Field("endTimeSpan", &VideoLine::endTimeSpan);
    type.Field("text", &VideoLine::text);
}

void Describe(Type<VideoLines>& type)
{
    type.Summary("The subtitles of one video.");
    type.Base<Asset>();
    type.AssetMenu("VideoLines", "VideoLines");
    type.Constructor<>();
    // The member is private in the class; its address can be taken here because this function is a
    // friend.
    type.Field("lines", &VideoLines::lines).Private();
    type.Property("Count", &VideoLines::Count);
    // The lambda's deduced return type drops the reference, so reading by index yields a copy of
    // the line. Changing that copy doesn't touch the list; it has to be written back through the
    // setter.
    type.Indexer([](VideoLines& self, int index) { return self[index]; },
                 [](VideoLines& self, int index, const VideoLine& line) { self[index] = line; });
}

} // namespace host
