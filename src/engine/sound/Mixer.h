#pragma once

#include "engine/scene/World.h"
#include "engine/sound/SoundDevice.h"

namespace engine {

class Playback;

/// Moves every playback on, once a frame. It opens the device with the first sound; headless, it then mixes exactly
/// the samples of each frame.
class Mixer : public System {
public:
    explicit Mixer(World& world);

    /// It plays to its end or until stopped, whether or not the result is kept.
    std::shared_ptr<Playback> Play(AudioClip& clip, double startTime, float gain, bool looping);

    bool IsPaused() const { return m_Paused; }
    void SetPaused(bool paused) { m_Paused = paused; }
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);

    /// Headless: what the last frame sounded like, left and right alternating.
    std::span<const float> GetLastMix() const { return m_LastMix; }

    /// Headless only, or it raises: from now on keeps all that is mixed, and silence for each frame of a pause, so
    /// that the recording keeps time with the frames.
    void StartRecording();
    /// All that was mixed since StartRecording, left and right alternating, in 16 bits.
    std::span<const std::int16_t> GetRecording() const { return m_Recording; }

    std::size_t CountVoices() const { return m_Device ? m_Device->CountVoices() : 0; }
    std::size_t CountCopiedBytes() const { return m_Device ? m_Device->CountCopiedBytes() : 0; }

    void Shutdown() override;

private:
    void OpenDeviceOnce();
    void FollowPauses();
    void Record(std::span<const float> mix);
    void Advance();

    World& m_World;
    bool m_Headless;
    bool m_TriedDevice = false;
    std::unique_ptr<SoundDevice> m_Device;
    std::vector<std::shared_ptr<Playback>> m_Playbacks;
    std::vector<float> m_LastMix;
    bool m_IsRecording = false;
    double m_RecordingSince = 0; // In real time.
    std::vector<std::int16_t> m_Recording;
    float m_Volume = 1;
    bool m_Paused = false;
    bool m_SpeakersPaused = false;
};

} // namespace engine
