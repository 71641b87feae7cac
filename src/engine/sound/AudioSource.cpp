/*
 * Controls one main clip and a list of overlapping one-shots, each through a Playback obtained
 * from the Mixer. The setters keep their values here and pass them to what is already playing,
 * while Play hands the current ones to a new Playback. A start time set while the clip is idle
 * waits in m_StartTime until Play uses it.
 */
#include "engine/sound/AudioSource.h"

#include "engine/reflect/Type.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/Playback.h"

namespace engine {

void AudioSource::SetClip(const Ref<AudioClip>& clip)
{
    // Assigning the same clip again leaves it playing.
    if (clip != m_Clip)
        StopClip();
    m_Clip = clip;
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = Clamp01(volume);
    ApplyGain();
}

void AudioSource::SetMuted(bool muted)
{
    m_Muted = muted;
    ApplyGain();
}

void AudioSource::SetLooping(bool looping)
{
    m_Looping = looping;
    if (m_Playback)
        m_Playback->SetLooping(looping);
}

float AudioSource::GetTime() const
{
    // A clip that has run out keeps its Playback pointer, so the test is whether it plays, not
    // whether the pointer is set.
    return IsClipPlaying() ? static_cast<float>(m_Playback->GetTime()) : m_StartTime;
}

void AudioSource::SetTime(float seconds)
{
    // NaN and infinity become 0, as do negative times.
    const float time = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
    if (IsClipPlaying())
        m_Playback->Seek(time);
    else
        m_StartTime = time;
}

void AudioSource::Play()
{
    StopClip();
    // The exchange uses up the start time, so the next Play begins at 0 unless SetTime is called
    // again. Without a clip, or while inactive, it is not reached and the time is kept.
    if (m_Clip && IsActiveAndEnabled())
        m_Playback = GetSystem<Mixer>().Play(*m_Clip, std::exchange(m_StartTime, 0), GetGain(), m_Looping);
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    // Finished one-shots are dropped first so that they don't count towards the limit below. At
    // the limit, a new one is silently ignored.
    std::erase_if(m_OneShots, [](const OneShot& shot) { return !shot.playback->IsPlaying(); });
    if (!IsActiveAndEnabled() || m_OneShots.size() >= SoundDevice::kVoices)
        return;
    const float scale = Clamp01(volumeScale);
    m_OneShots.push_back({GetSystem<Mixer>().Play(clip, 0, GetGain() * scale, false), scale});
}

void AudioSource::Stop()
{
    StopClip();
    for (const OneShot& shot : std::exchange(m_OneShots, {}))
        shot.playback->Stop();
    m_StartTime = 0;
}

bool AudioSource::IsPlaying() const
{
    return IsClipPlaying() ||
           std::ranges::any_of(m_OneShots, [](const OneShot& shot) { return shot.playback->IsPlaying(); });
}

void AudioSource::OnEnable()
{
    if (playOnEnable)
        Play();
}

bool AudioSource::IsClipPlaying() const
{
    return m_Playback && m_Playback->IsPlaying();
}

void AudioSource::StopClip()
{
    if (IsClipPlaying())
        m_Playback->Stop();
    m_Playback = nullptr;
}

void AudioSource::ApplyGain()
{
    if (m_Playback)
        m_Playback->SetGain(GetGain());
    // Each one-shot keeps its own scale, so a volume of 0.5 and a scale of 0.5 give a gain of
    // 0.25.
    for (const OneShot& shot : m_OneShots)
        shot.playback->SetGain(GetGain() * shot.volumeScale);
}

void Describe(Type<AudioSource>& type)
{
    type.Summary("Plays a clip, the same in both ears wherever its object is.");
    type.Base<Component>();
    type.Property("clip", &AudioSource::GetClip, &AudioSource::SetClip).Stored();
    type.Property("volume", &AudioSource::GetVolume, &AudioSource::SetVolume).Stored().Range(0, 1);
    type.Property("mute", &AudioSource::IsMuted, &AudioSource::SetMuted).Stored();
    type.Property("loop", &AudioSource::IsLooping, &AudioSource::SetLooping).Stored();
    type.Field("playOnEnable", &AudioSource::playOnEnable);
    type.Property("time", &AudioSource::GetTime, &AudioSource::SetTime);
    type.Property("isPlaying", &AudioSource::IsPlaying);
    type.Method("Play", &AudioSource::Play);
    type.Method("PlayOneShot", &AudioSource::PlayOneShot).Defaults(1.0f);
    type.Method("Stop", &AudioSource::Stop);
}

} // namespace engine
