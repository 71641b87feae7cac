#pragma once

#include "engine/sound/SoundDevice.h"

namespace engine {

/// One run through a clip. Its time is kept by the world's clock and never read back from the device, so a game
/// behaves the same with speakers, without them, and when no voice was left for it.
class Playback {
public:
    /// The voice may be null. Nothing sounds before the first Seek.
    Playback(AudioClip& clip, std::unique_ptr<SoundDevice::Voice> voice);

    bool IsPlaying() const { return !m_Over && m_Clip; }
    double GetTime() const { return m_Time; }

    void SetGain(float gain);
    void SetLooping(bool looping);
    void Seek(double seconds);
    void Stop();
    void StopIfClipIsGone();

    void Advance(double seconds);
    /// Speakers lag behind the clock, so a voice may sound on for a moment after its playback is over.
    bool HasVoice() const { return m_Voice != nullptr; }

private:
    void MoveTo(double seconds);

    Ref<AudioClip> m_Clip;
    std::unique_ptr<SoundDevice::Voice> m_Voice;
    double m_Time = 0;
    double m_Overtime = 0;
    bool m_Looping = false;
    bool m_Over = false;
};

} // namespace engine
