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
    std::size_t CountVoices() const { return m_Device ? m_Device->CountVoices() : 0; }

    void Shutdown() override;

private:
    void OpenDeviceOnce();
    void FollowPauses();
    void Advance();

    World& m_World;
    bool m_Headless;
    bool m_TriedDevice = false;
    std::unique_ptr<SoundDevice> m_Device;
    std::vector<std::shared_ptr<Playback>> m_Playbacks;
    std::vector<float> m_LastMix;
    float m_Volume = 1;
    bool m_Paused = false;
    bool m_SpeakersPaused = false;
};

} // namespace engine
