#pragma once

#include "engine/animation/AnimationDriver.h"
#include "engine/reflect/Event.h"

namespace engine {

/// Keeps a video's time and raises its end, for subtitles and for whatever waits on it. It decodes nothing, and so has
/// to be told the length.
class VideoPlayer final : public AnimationDriver {
public:
    /// From where it is, or from the start once it has ended.
    void Play();
    void Pause() { m_Playing = false; }
    /// Goes back to the start, and raises nothing.
    void Stop();
    bool IsPlaying() const { return m_Playing; }

    double GetTime() const { return m_Time; }
    /// Clamped to the length.
    void SetTime(double seconds);

    void OnEnable() override;

    float length = 0;
    bool loop = false;
    bool playOnEnable = false;
    /// Also at the end of each loop.
    Event<> onEnded;

private:
    friend void Describe(Type<VideoPlayer>&);

    void Advance(double seconds) override;
    double GetEnd() const { return std::max(0.0f, length); }

    double m_Time = 0;
    bool m_Playing = false;
};

} // namespace engine
