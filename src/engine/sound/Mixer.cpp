/*
 * Owns the sound device and the list of running playbacks. Play adds to the list, the sound phase
 * advances it and drops what has finished, and the input phase carries pauses over to the output.
 * Headless, each sound phase also mixes one frame into m_LastMix, from which the recording is
 * built.
 */
#include "engine/sound/Mixer.h"

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/Playback.h"

namespace engine {

Mixer::Mixer(World& world) : m_World(world), m_Headless(world.Get<Application>().GetInfo().headless)
{
    // No other phase runs while the game is paused.
    world.Schedule(Phase::Input, [this] { FollowPauses(); });
    world.Schedule(Phase::Sound, [this] { Advance(); });
}

std::shared_ptr<Playback> Mixer::Play(AudioClip& clip, double startTime, float gain, bool looping)
{
    OpenDeviceOnce();
    // Without a device the playback gets no voice, but it is still listed and advanced like the
    // others.
    auto playback = std::make_shared<Playback>(clip, m_Device ? m_Device->TakeVoice(clip) : nullptr);
    playback->SetGain(gain);
    playback->SetLooping(looping);
    playback->Seek(startTime);
    return m_Playbacks.emplace_back(std::move(playback));
}

void Mixer::SetVolume(float volume)
{
    m_Volume = volume;
    if (m_Device)
        m_Device->SetVolume(volume);
}

void Mixer::StartRecording()
{
    if (!m_Headless)
        throw Fault("only a headless game can record its sound");
    m_IsRecording = true;
    m_RecordingSince = m_World.GetClock().GetRealTime();
}

void Mixer::Record(std::span<const float> mix)
{
    // Samples beyond full scale are clamped before scaling, so 1.2 is stored as 32767 and -1.2 as
    // -32767.
    for (const float sample : mix)
        m_Recording.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767)));
}

void Mixer::Shutdown()
{
    for (const std::shared_ptr<Playback>& playback : std::exchange(m_Playbacks, {}))
        playback->Stop();
}

void Mixer::OpenDeviceOnce()
{
    // The flag is set before the attempt, so a device that fails to open is not tried again with
    // each sound.
    if (std::exchange(m_TriedDevice, true))
        return;
    try {
        using enum SoundDevice::Output;
        m_Device = std::make_unique<SoundDevice>(m_Headless ? OnDemand : Speakers);
        m_Device->SetVolume(m_Volume);
        // A volume or pause set before the device existed never reached it, so both are applied
        // now.
        FollowPauses();
    } catch (const Fault& fault) {
        LogWarning("The game runs silently: {}", fault.what());
    }
}

void Mixer::FollowPauses()
{
    const bool paused = m_Paused || m_World.IsPaused();
    // The exchange runs only once there is a device, so m_SpeakersPaused records what the device
    // was last told, and it is called only on a change.
    if (m_Headless && paused)
        std::ranges::fill(m_LastMix, 0.0f);
    else if (!m_Headless && m_Device && std::exchange(m_SpeakersPaused, paused) != paused)
        m_Device->SetPaused(paused);

    // Nothing is mixed while the world is paused, so its silence is recorded here.
    if (m_IsRecording && m_World.IsPaused()) {
        // The length due comes from all the time since recording began, so rounding errors don't
        // add up over paused frames. Taking the larger size means nothing recorded is cut off.
        const double seconds = m_World.GetClock().GetRealTime() - m_RecordingSince;
        const auto due =
            static_cast<std::size_t>(RoundToInt(seconds * SoundDevice::kMixFrequency)) * AudioClip::kChannels;
        m_Recording.resize(std::max(m_Recording.size(), due));
    }
}

void Mixer::Advance()
{
    const double seconds = m_World.GetClock().GetUnscaledDelta();
    // Playbacks whose clip is gone are stopped before the device updates or mixes.
    for (const std::shared_ptr<Playback>& playback : m_Playbacks)
        playback->StopIfClipIsGone();
    if (m_Device)
        m_Device->Update();

    if (m_Headless) {
        // The buffer starts as silence, which is what remains when there is no device or the sound
        // is paused.
        m_LastMix.assign(RoundToInt(seconds * SoundDevice::kMixFrequency) * AudioClip::kChannels, 0);
        if (m_Device && !m_Paused)
            m_Device->Mix(m_LastMix);
        if (m_IsRecording)
            Record(m_LastMix);
    }

    for (const std::shared_ptr<Playback>& playback : m_Playbacks)
        playback->Advance(m_Paused ? 0 : seconds);
    // A stopped playback stays listed while it still has a voice.
    std::erase_if(m_Playbacks, [](const auto& playback) { return !playback->IsPlaying() && !playback->HasVoice(); });
}

} // namespace engine
