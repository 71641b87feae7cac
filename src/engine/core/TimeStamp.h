#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// Unix time in seconds or else milliseconds, rounded to the nearest with ties to even.
std::int64_t ToTimeStamp(std::chrono::system_clock::time_point time, bool inSeconds);

/// By the calendar, which unlike the world's clock differs from run to run.
std::int64_t GetTimeStamp(bool inSeconds);

} // namespace engine
