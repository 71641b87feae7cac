/*
 * Moves a playhead over cues sorted by start and turns each cue it reaches into a ClipPlayback.
 * m_NextCue divides the cues already begun from those to come, and m_Running holds the begun ones
 * that have some of their clip left. Advance moves these on by the time passed, while SetTime
 * builds both anew from the first cue. Rewind counts up m_Rewinds, by which Advance notices that
 * an event has stopped or moved the timeline during its pass.
 */
#include "engine/animation/Timeline.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/animation/SortByTime.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

double GetRest(const ClipPlayback& playback)
{
    return playback.GetLength() - playback.GetTime();
}

} // namespace

void Timeline::SetCues(std::vector<Cue> cues)
{
    // SetTime and Advance stop at the first cue that is still to come, so they need this order. If
    // a start is not finite this raises, and the old cues stay.
    SortByTime(cues, &Cue::start);
    m_Cues = std::move(cues);
}

double Timeline::GetDuration() const
{
    double duration = 0;
    // The last cue to start need not be the last to end: a clip of 5 seconds at 0 and one of 1
    // second at 3 give 5, not 4. A cue without a clip counts with its start alone.
    for (const Cue& cue : m_Cues)
        duration = std::max(duration, static_cast<double>(cue.start) + (cue.clip ? cue.clip->GetLength() : 0));
    return duration;
}

void TimelineDirector::SetTimeline(Ref<Timeline> timeline)
{
    // The runs and m_NextCue belong to the old timeline's cues, so they go before it does.
    Stop();
    m_Timeline = std::move(timeline);
}

void TimelineDirector::Play()
{
    if (m_Playing || !m_Timeline)
        return;
    // At the end it starts over. A paused playhead short of the end goes on with the runs that are
    // still in m_Running.
    if (Clock::HasReached(m_Time, m_Timeline->GetDuration()))
        Rewind();
    StartClock();
    m_Playing = true;
}

void TimelineDirector::Stop()
{
    m_Playing = false;
    Rewind();
}

void TimelineDirector::Rewind()
{
    m_Running.clear();
    m_NextCue = 0;
    m_Time = 0;
    ++m_Rewinds;
}

void TimelineDirector::SetTime(double seconds)
{
    const std::vector<Timeline::Cue>& cues = m_Timeline->GetCues();
    Rewind();
    // The comparison turns negative times, and NaN too, into 0.
    m_Time = seconds > 0 ? std::min(seconds, m_Timeline->GetDuration()) : 0;

    // Cues that are over still leave their last pose, and those to come have none yet.
    std::vector<Ref<ClipPlayback>> begun;
    for (; m_NextCue < cues.size() && cues[m_NextCue].start <= m_Time; ++m_NextCue) {
        const Timeline::Cue& cue = cues[m_NextCue];
        if (const Ref<ClipPlayback> playback = Begin(cue, m_Time - cue.start)) {
            begun.push_back(playback);
            if (GetRest(*playback) > 0)
                m_Running.push_back(playback);
        }
    }
    // In order of start, so that where two cues write the same property, the later one has the
    // last word.
    for (const Ref<ClipPlayback>& playback : begun)
        playback->Pose();
}

Ref<ClipPlayback> TimelineDirector::Begin(const Timeline::Cue& cue, double time) const
{
    const Ref<SceneObject> object = FindAnimated(GetSceneObject(), cue.path);
    if (!object || !cue.clip) {
        LogWarning("The timeline of {} lacks a clip, or the object \"{}\" to play it on", GetName(), cue.path);
        return nullptr;
    }
    // A cue that is over is held at its clip's end, even if the clip loops: 7 seconds into a clip
    // of 5 gives 5, not 2.
    return New<ClipPlayback>(cue.clip, *object, std::min<double>(time, cue.clip->GetLength()));
}

void TimelineDirector::Advance(double seconds)
{
    if (!m_Playing)
        return;
    if (!m_Timeline)
        return Stop();
    const double duration = m_Timeline->GetDuration();
    const std::vector<Timeline::Cue>& cues = m_Timeline->GetCues();
    m_Time = std::min(m_Time + seconds, duration);

    // The steps are listed before the first is taken, because an event may call Stop or SetTime,
    // which clear m_Running. The copied references also keep the runs alive until the pass is
    // over.
    std::vector<std::pair<Ref<ClipPlayback>, double>> steps;
    for (const Ref<ClipPlayback>& playback : m_Running)
        steps.emplace_back(playback, seconds);
    for (; m_NextCue < cues.size() && Clock::HasReached(m_Time, cues[m_NextCue].start); ++m_NextCue) {
        if (const Ref<ClipPlayback> playback = Begin(cues[m_NextCue], 0)) {
            m_Running.push_back(playback);
            // A cue that starts within this step moves only by what lies after its start: with the
            // playhead now at 2.5 and a start of 2.25, by 0.25.
            steps.emplace_back(playback, std::max(m_Time - cues[m_NextCue].start, 0.0));
        }
    }

    const unsigned rewinds = m_Rewinds;
    for (const auto& [playback, step] : steps) {
        // Never past the clip's length, so that a looping clip plays just once as well.
        playback->Advance(std::min(step, GetRest(*playback)));
        // After a rewind m_Running and m_NextCue describe another moment, so this pass must
        // neither tidy them nor report the end. Pause does not rewind, and the pass is then
        // completed.
        if (m_Rewinds != rewinds)
            return;
    }
    std::erase_if(m_Running,
                  [](const Ref<ClipPlayback>& playback) { return Clock::HasReached(0, GetRest(*playback)); });
    if (m_Running.empty() && m_NextCue >= cues.size()) {
        // Settled before the event, so that a listener may call Play: it finds the playhead at the
        // end and starts over.
        m_Time = duration;
        m_Playing = false;
        finished.Invoke();
    }
}

void TimelineDirector::OnEnable()
{
    AnimationDriver::OnEnable();
    if (playOnEnable)
        Play();
}

void TimelineDirector::OnDisable()
{
    AnimationDriver::OnDisable();
    Stop();
}

void Describe(Type<Timeline>& type)
{
    type.Summary("Clips laid out in time, each to play once on an object of its own.");
    auto cue = type.Nested<Timeline::Cue>("Cue");
    cue.Summary("One clip of a timeline: when it starts and the object that it plays on.");
    cue.Field("start", &Timeline::Cue::start);
    cue.Field("clip", &Timeline::Cue::clip);
    cue.Field("path", &Timeline::Cue::path);

    type.Base<Asset>();
    type.Property("cues", &Timeline::GetCues, &Timeline::SetCues).Stored().ReadOnly();
    type.Property("duration", &Timeline::GetDuration);
}

void Describe(Type<TimelineDirector>& type)
{
    type.Summary("Plays a timeline.");
    type.Base<AnimationDriver>();
    type.Property("timeline", &TimelineDirector::GetTimeline, &TimelineDirector::SetTimeline).Stored();
    type.Field("playOnEnable", &TimelineDirector::playOnEnable);
    type.Field("finished", &TimelineDirector::finished);
    type.Property("time", &TimelineDirector::GetTime, &TimelineDirector::SetTime);
    type.Property("isPlaying", &TimelineDirector::IsPlaying);
    type.Method("Play", &TimelineDirector::Play);
    type.Method("Pause", &TimelineDirector::Pause);
    type.Method("Stop", &TimelineDirector::Stop);
}

} // namespace engine
