#pragma once

#include "support/Host.h"

namespace host {

/// A date and a time of day, as a calendar and a clock show them.
struct DateTime {
    enum class Kind { Unspecified, Utc, Local };

    /// What the local clock shows at this moment less what it showed when Unix time began, so a change of the zone's
    /// offset since then counts. An unspecified kind is taken as UTC. Raises for a date or time that does not exist.
    std::int64_t GetLocalSecondsSinceEpoch() const;

    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    Kind kind = Kind::Unspecified;
    int millisecond = 0;

    friend void Describe(Type<DateTime>&);
};

} // namespace host
