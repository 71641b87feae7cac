#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// A component that plays clips. While enabled it advances in the animators' turn of each frame, on game time.
class AnimationDriver : public Component {
public:
    float GetSpeed() const { return m_Speed; }
    /// Raises unless it is finite and not negative.
    void SetSpeed(float speed);

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void Advance(double seconds) = 0;
    /// This frame's time had passed before what starts now, and so will not count for it.
    void StartClock();

private:
    friend class AnimationSystem;
    friend void Describe(Type<AnimationDriver>&);

    float m_Speed = 1;
    int m_FirstFrame = 0;
};

} // namespace engine
