#pragma once

#include "engine/animation/AnimationDriver.h"
#include "engine/reflect/List.h"

namespace engine {

class AnimationClip;
class ClipPlayback;

/// Plays one clip at a time, without states. It lets go of the properties when the clip ends or it is disabled.
class ClipPlayer final : public AnimationDriver {
public:
    /// From its start; without a name, the first. Returns whether there is such a clip.
    bool Play(std::string_view name = {});
    void Stop() { m_Playback = nullptr; }
    bool IsPlaying() const { return static_cast<bool>(m_Playback); }

    void OnEnable() override;
    void OnDisable() override;

    List<Ref<AnimationClip>> clips;
    bool playOnEnable = true;

private:
    friend void Describe(Type<ClipPlayer>&);

    void Advance(double seconds) override;

    Ref<ClipPlayback> m_Playback;
};

} // namespace engine
