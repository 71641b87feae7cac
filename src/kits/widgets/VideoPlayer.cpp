/*
 * Moves a time forward while playing and raises onEnded when it reaches the length. Play, Stop and
 * SetTime change the same time and flag that Advance reads.
 */
#include "kits/widgets/VideoPlayer.h"

#include "engine/core/Clock.h"
#include "engine/reflect/Type.h"

namespace engine {

void VideoPlayer::Play()
{
    if (std::exchange(m_Playing, true))
        return;
    if (m_Time >= GetEnd())
        m_Time = 0;
    StartClock();
}

void VideoPlayer::Stop()
{
    m_Playing = false;
    m_Time = 0;
}

void VideoPlayer::SetTime(double seconds)
{
    m_Time = seconds > 0 ? std::min(seconds, GetEnd()) : 0;
}

void VideoPlayer::OnEnable()
{
    AnimationDriver::OnEnable();
    if (playOnEnable)
        Play();
}

void VideoPlayer::Advance(double seconds)
{
    if (!m_Playing)
        return;
    const double end = GetEnd();
    m_Time += seconds;
    if (!Clock::HasReached(m_Time, end))
        return;
    // State is settled before the event, so a listener can call Play or Stop and have it last.
    m_Playing = loop;
    // With a length of 10, a loop that reaches 10.2 goes on from 0.2. A length of 0 makes fmod
    // return NaN, which SetTime turns into 0.
    SetTime(loop ? std::fmod(m_Time - end, end) : end);
    onEnded.Invoke();
}

void Describe(Type<VideoPlayer>& type)
{
    type.Summary("Keeps a video's time and raises its end, for subtitles and whatever waits on it.");
    type.Base<AnimationDriver>();
    type.Field("length", &VideoPlayer::length);
    type.Field("loop", &VideoPlayer::loop);
    type.Field("playOnEnable", &VideoPlayer::playOnEnable);
    type.Field("onEnded", &VideoPlayer::onEnded);
    type.Property("time", &VideoPlayer::GetTime, &VideoPlayer::SetTime);
    type.Property("isPlaying", &VideoPlayer::IsPlaying);
    type.Method("Play", &VideoPlayer::Play);
    type.Method("Pause", &VideoPlayer::Pause);
    type.Method("Stop", &VideoPlayer::Stop);
}

} // namespace engine
