#pragma once

#include "kits/tween/Ease.h"
#include "support/Host.h"

namespace engine {
class AudioClip;
class AudioSource;
class Tween;
} // namespace engine

namespace host {

/// The game's music and effects, and the player's stored switches for them. Its sources are components of its own
/// object. A path names a clip in a bundle that is loaded.
class AudioManager final : public Component {
public:
    static constexpr float kDefaultMusicVolume = 1;
    static constexpr float kDefaultEffectVolume = 0.85f;
    /// What the music source is made with, and so what is heard until the volume is set.
    static constexpr float kStartingMusicVolume = 0.85f;

    /// Empty until a scene has brought one.
    static Ref<AudioManager> GetInstance() { return m_Instance.Lock(); }

    // A change is saved at once. What is switched off plays on, muted.
    bool IsMusicOn() const { return m_MusicOn; }
    void SetMusicOn(bool on);
    bool IsEffectOn() const { return m_EffectOn; }
    void SetEffectOn(bool on);
    /// Only kept here: the scripts act on it.
    bool IsVibrateOn() const { return m_VibrateOn; }
    void SetVibrateOn(bool on);

    float GetMusicVolume() const;
    void SetMusicVolume(float volume);

    // Without a clip nothing plays. The source that is returned goes to another effect once it falls silent.
    Ref<AudioSource> PlayEffect(const Ref<AudioClip>& audioClip, float startTime = 0);
    void PlayEffect(const std::string& path, float startTime = 0);
    Ref<AudioSource> PlayEffectInStage(const Ref<AudioClip>& audioClip, float startTime = 0, bool loop = false,
                                       float fade = 0);
    void PlayEffectInStage(const std::string& path, float startTime = 0, bool loop = false, float fade = 0);
    /// Only the first stage source that has the clip, even if that one has finished.
    void StopEffectInStage(const std::string& path, float fade = 0);
    void StopAllEffects();
    void StopAllGlobalEffects();
    void StopAllStageEffects();

    /// Without `force` the current clip goes on undisturbed.
    void PlayMusic(const Ref<AudioClip>& clip, bool force = true);
    void PlayMusic(const std::string& path, bool force = true);
    /// Makes it the current clip without playing it.
    void RecordClip(const Ref<AudioClip>& clip);
    Ref<AudioClip> CurrentBgm() const { return m_CurMusicClip; }
    /// No other fade stops this one.
    void ChangeBGMVolume(float target, float duration);
    /// Replaces the fade that it last started.
    void FadeMusic(float from, float to, float duration, Ease ease = Ease::Linear);
    void StopMusic();

    void OnCreate() override;

    Event<bool> OnEffectSwitched;
    Event<bool> OnMusicSwitched;

private:
    friend void Describe(Type<AudioManager>&);

    using Sources = std::vector<Ref<AudioSource>>;

    void MuteMusic() { SetMuted({m_Music}, true); }
    void UnmuteMusic() { SetMuted({m_Music}, false); }
    void MuteEffect() { SetMuted(GetEffectSources(), true); }
    void UnmuteEffect() { SetMuted(GetEffectSources(), false); }
    static void SetMuted(const Sources& sources, bool muted);
    Sources GetEffectSources() const;

    void InitEffectAudioSource(AudioSource& source) const;
    AudioSource& GetFreeGlobalEffectSource() { return GetFreeSource(m_Global_Effects); }
    AudioSource& GetFreeStageEffectSource() { return GetFreeSource(m_Stage_Effects); }
    AudioSource& GetFreeSource(Sources& sources);

    static inline WeakRef<AudioManager> m_Instance;

    bool m_MusicOn = true;
    bool m_VibrateOn = true;
    bool m_EffectOn = true;
    float m_MusicVolume = kDefaultMusicVolume;
    float m_EffctVolume = kDefaultEffectVolume;
    Ref<Tween> m_MusicFade;
    Ref<AudioSource> m_Music;
    Sources m_Global_Effects;
    Sources m_Stage_Effects;
    Ref<AudioClip> m_CurMusicClip;
    Ref<AudioClip> m_LastMusicClip;
};

} // namespace host
