#pragma once

#include "engine/reflect/Map.h"
#include "support/Host.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace host {

/// Plays the clips that animation events name, on pooled sources that it adds to its object. They obey the effect
/// switch of the audio manager, which must exist first, and start silent while the object is on the hide layer.
class AnimationAudioPlayer final : public Component {
public:
    /// See ClipName.h for the text. Does nothing in skip mode.
    void PlayClip(const std::string& rawName);
    /// Until StopClip, and only if the clip is not playing at all. In skip mode it is silent until that ends.
    void PlayClipLoop(const std::string& rawName);
    void StopClip(const std::string& name);

    /// The first half of the clip, and then its last `duration` / 2 seconds. A clip that it cannot play is no error.
    void PlayClipHeadTrail(const std::string& name, float duration);
    void SetClipDuration(float seconds) { duration = seconds; }
    void PlayClipInDuration(const std::string& name) { PlayClipHeadTrail(name, duration); }

    /// These two reach only what is playing now.
    void FadeIn() { FadeAll(false); }
    void FadeOut() { FadeAll(true); }
    void SkipMode() { skipAnimation = true; }
    void NormalMode() { skipAnimation = false; }

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    static inline int oneClipSourceMaxCnt = 10;
    /// Seconds from silence to the play volume, or back. Part of the way takes less.
    static inline float fadeDuration = 0.15f;

    List<Ref<AudioClip>> animClips;

private:
    friend void Describe(Type<AnimationAudioPlayer>&);

    class AudioSourceObject;
    using Voices = std::vector<Ref<AudioSourceObject>>;

    void OnEffectSwitched(bool on);
    Ref<AudioClip> FindClip(const std::string& name) const;
    Voices GetLiveVoices() const;

    /// Empty when the clip has `limit` voices already.
    Ref<AudioSourceObject> Take(AudioClip& clip, int limit);
    Ref<AudioSourceObject> TakeFromPool();
    void Release(AudioSourceObject& voice);
    /// The single plays whose routines have ended with the object's activity.
    void ReleaseAbandoned();
    /// Starts the routine that sees a play through. It is stopped when the voice is released.
    void Attend(AudioSourceObject& voice, const Routine& routine);
    void FadeAll(bool hide);

    Routine ReleaseAfterPlay(Ref<AudioSourceObject> voice);
    Routine JumpToTail(Ref<AudioSourceObject> voice, float headSeconds, float tailStart);
    Routine SoundAfterSkip(Ref<AudioSourceObject> voice);

    Voices pool;
    Map<Ref<AudioClip>, List<Ref<AudioSourceObject>>> dicClip2Source;
    float duration = -1;
    bool skipAnimation = false;
    Event<bool> m_EffectSwitch;
    Event<bool>::Listener m_SwitchListener;
};

} // namespace host
