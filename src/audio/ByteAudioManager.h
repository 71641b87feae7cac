#pragma once

#include "support/Host.h"

namespace host {

/// The audio service of the short-video edition. In this edition it keeps the switches, and is meant to play nothing.
class ByteAudioManager final : public Component {
public:
    using Text = const std::optional<std::string>&;

    static Ref<ByteAudioManager> GetInstance() { return m_Instance.Lock(); }

    bool IsMusicOn() const { return m_MusicOn; }
    void SetMusicOn(bool on);
    bool IsEffectOn() const { return m_EffectOn; }
    void SetEffectOn(bool on);

    void PlayMusic(Text path, bool /*force*/, Text /*abName*/) { m_CurMusicPath = path; }
    void PlayEffect(Text /*path*/, Text /*abName*/, float /*delay*/, float /*startAt*/) {}
    void StopAllEffects() {}
    void StopMusic() {}

    void OnCreate() override;

    /// Unless the scene gives it, it is on the host that game.json names as "miniGameResourceHost".
    std::string CDN_ROOT;

private:
    friend void Describe(Type<ByteAudioManager>&);

    static inline WeakRef<ByteAudioManager> m_Instance;

    bool m_MusicOn = true;
    bool m_EffectOn = true;
    std::optional<std::string> m_CurMusicPath;
};

} // namespace host
