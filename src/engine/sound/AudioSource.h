#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class Playback;

/// Plays a clip, the same in both ears wherever its object is. It runs on unscaled time, and stops when disabled.
class AudioSource final : public Component {
public:
    const Ref<AudioClip>& GetClip() const { return m_Clip; }
    /// Another clip stops the one that is playing.
    void SetClip(const Ref<AudioClip>& clip);

    /// Clamped to 0..1.
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    /// A muted source plays on, unheard.
    bool IsMuted() const { return m_Muted; }
    void SetMuted(bool muted);
    bool IsLooping() const { return m_Looping; }
    void SetLooping(bool looping);

    /// Seconds into the clip. Set while the clip is not playing, it is where the next Play starts. Past the end, a
    /// loop wraps round and anything else is over at once.
    float GetTime() const;
    void SetTime(float seconds);

    /// Starts anew if it is playing. Does nothing without a clip, or when disabled.
    void Play();
    /// Plays `clip` once, on top of whatever else this source plays.
    void PlayOneShot(AudioClip& clip, float volumeScale = 1);
    /// Stops the one-shots too, and rewinds.
    void Stop();
    /// Its clip, or any one-shot.
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }

    bool playOnEnable = true;

private:
    friend void Describe(Type<AudioSource>&);

    struct OneShot {
        std::shared_ptr<Playback> playback;
        float volumeScale;
    };

    bool IsClipPlaying() const;
    void StopClip();
    float GetGain() const { return m_Muted ? 0 : m_Volume; }
    void ApplyGain();

    Ref<AudioClip> m_Clip;
    float m_Volume = 1;
    bool m_Muted = false;
    bool m_Looping = false;
    float m_StartTime = 0;
    std::shared_ptr<Playback> m_Playback;
    std::vector<OneShot> m_OneShots;
};

} // namespace engine
