#pragma once

#include "engine/animation/AnimationDriver.h"
#include "engine/assets/Asset.h"
#include "engine/reflect/Event.h"

namespace engine {

class AnimationClip;
class ClipPlayback;

/// Clips laid out in time, each to play once on an object of its own.
class Timeline final : public Asset {
public:
    struct Cue {
        float start = 0;
        Ref<AnimationClip> clip;
        /// From the director's object down; empty for that itself.
        std::string path = {};
    };

    /// By start.
    const std::vector<Cue>& GetCues() const { return m_Cues; }
    void SetCues(std::vector<Cue> cues);
    double GetDuration() const;

private:
    friend void Describe(Type<Timeline>&);

    std::vector<Cue> m_Cues;
};

/// Plays a timeline. Disabled, it stops.
class TimelineDirector final : public AnimationDriver {
public:
    const Ref<Timeline>& GetTimeline() const { return m_Timeline; }
    /// Stops.
    void SetTimeline(Ref<Timeline> timeline);

    /// Goes on from where it is, or from the start once it has stopped or finished.
    void Play();
    void Pause() { m_Playing = false; }
    void Stop();
    bool IsPlaying() const { return m_Playing; }

    double GetTime() const { return m_Time; }
    /// Shows that moment at once. The events jumped over do not fire.
    void SetTime(double seconds);

    void OnEnable() override;
    void OnDisable() override;

    bool playOnEnable = true;
    Event<> finished;

private:
    friend void Describe(Type<TimelineDirector>&);

    void Advance(double seconds) override;
    Ref<ClipPlayback> Begin(const Timeline::Cue& cue, double time) const;
    void Rewind();

    Ref<Timeline> m_Timeline;
    std::vector<Ref<ClipPlayback>> m_Running;
    std::size_t m_NextCue = 0;
    double m_Time = 0;
    unsigned m_Rewinds = 0; // Tells a pass that an event has moved the playhead under it.
    bool m_Playing = false;
};

} // namespace engine
