#pragma once

#include "engine/assets/Asset.h"
#include "support/Host.h"

#include <chrono>

namespace host {

using TimeSpan = std::chrono::milliseconds;

void DescribeTimeSpan(Type<TimeSpan>& type);

struct SerializableTimeSpan {
    SerializableTimeSpan() = default;
    /// Clamps each part into its range.
    SerializableTimeSpan(int h, int m, int s, int ms);

    /// Whole days are dropped, and a negative span gives zero.
    static SerializableTimeSpan FromTimeSpan(TimeSpan ts);
    TimeSpan ToTimeSpan() const;
    /// "01:02:03.004"
    std::string ToString() const;

    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;

    friend void Describe(Type<SerializableTimeSpan>&);
};

struct VideoLine {
    SerializableTimeSpan startTimeSpan;
    SerializableTimeSpan endTimeSpan;
    std::string text;

    friend void Describe(Type<VideoLine>&);
};

/// The subtitles of one video.
class VideoLines final : public Asset {
public:
    int Count() const { return lines.Count(); }
    VideoLine& operator[](int index) const { return lines[index]; }

private:
    friend void Describe(Type<VideoLines>&);

    List<VideoLine> lines;
};

} // namespace host
