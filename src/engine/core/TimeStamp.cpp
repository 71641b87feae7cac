/*
 * Counts the seconds or milliseconds from the system clock's epoch to now or to a given time.
 */
#include "engine/core/TimeStamp.h"

namespace engine {

std::int64_t ToTimeStamp(std::chrono::system_clock::time_point time, bool inSeconds)
{
    using namespace std::chrono;
    const auto sinceEpoch = time.time_since_epoch();
    // Both 1.5 s and 2.5 s become 2.
    return inSeconds ? round<seconds>(sinceEpoch).count() : round<milliseconds>(sinceEpoch).count();
}

std::int64_t GetTimeStamp(bool inSeconds)
{
    return ToTimeStamp(std::chrono::system_clock::now(), inSeconds);
}

} // namespace engine
