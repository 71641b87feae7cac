#pragma once

#include "engine/reflect/Object.h"

namespace engine {

class Animator;

/// Where an animator is, at the moment of asking.
struct AnimatorStateInfo {
    std::string name;
    /// 1 at the end of the clip. It goes on counting after that, whether or not the clip loops.
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;

    friend void Describe(Type<AnimatorStateInfo>&);
};

/// Code attached to a state. It belongs to the controller, so all the animators that use that share it.
class StateBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateFrame(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}

private:
    friend void Describe(Type<StateBehaviour>&);
};

} // namespace engine
