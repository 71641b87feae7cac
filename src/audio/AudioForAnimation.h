#pragma once

#include "support/Host.h"

namespace host {

/// Hands an animation event on to a script.
class AudioForAnimation final : public Component {
public:
    void RegistEventCb(Callback<void()> cb) { m_EventCb = std::move(cb); }
    void PlayEventCb() { m_EventCb.CallIfSet(); }
    /// Meant to be empty: it is there for the clips that name it.
    void PlayAnimationAudio() {}

    /// Only for the scripts.
    std::string audioName;

private:
    friend void Describe(Type<AudioForAnimation>&);

    Callback<void()> m_EventCb;
};

} // namespace host
