/*
 * Keeps a clip's time from the seconds it is given, and passes seeks, gain and looping on to the
 * voice if there is one. Seek and Advance share MoveTo, which wraps the time or finds the end.
 */
#include "engine/sound/Playback.h"

#include "engine/core/Clock.h"
#include "engine/sound/AudioClip.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kLongestLag = 0.5;

} // namespace

Playback::Playback(AudioClip& clip, std::unique_ptr<SoundDevice::Voice> voice) : m_Clip(clip), m_Voice(std::move(voice))
{
}

void Playback::SetGain(float gain)
{
    if (m_Voice)
        m_Voice->SetGain(gain);
}

void Playback::SetLooping(bool looping)
{
    m_Looping = looping;
    // A voice sounding out its tail must not be told to loop, or it would go round again.
    if (m_Voice && !m_Over)
        m_Voice->SetLooping(looping);
}

void Playback::Seek(double seconds)
{
    MoveTo(seconds);
    if (m_Over)
        Stop();
    else if (m_Voice)
        m_Voice->PlayFrom(m_Time);
}

void Playback::Stop()
{
    m_Over = true;
    m_Clip = nullptr;
    m_Voice = nullptr;
}

void Playback::StopIfClipIsGone()
{
    if (!m_Clip)
        Stop();
}

void Playback::Advance(double seconds)
{
    if (IsPlaying())
        MoveTo(m_Time + seconds);
    else
        m_Overtime += seconds;
    // The step that reaches the end adds no overtime; only later ones count towards the limit.
    if (m_Over && (!m_Voice || m_Voice->HasEnded() || m_Overtime > kLongestLag))
        Stop();
}

void Playback::MoveTo(double seconds)
{
    const double length = m_Clip->GetLength();
    // Looping, 1.9 s plus 0.3 s in a 2 s clip gives 0.2 s.
    m_Time = m_Looping ? std::fmod(seconds, length) : seconds;
    m_Over = !m_Looping && Clock::HasReached(seconds, length);
}

} // namespace engine
