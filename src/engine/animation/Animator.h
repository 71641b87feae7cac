#pragma once

#include "engine/animation/StateBehaviour.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimatorController;

/// Plays the states of a controller, one at a time, on its object and those below it.
/// A state or parameter that the controller lacks is logged as a warning.
class Animator final : public Component {
public:
    const Ref<AnimatorController>& GetController() const { return m_Controller; }
    void SetController(Ref<AnimatorController> controller);

    /// The state is current at once, and is shown, and its events fire, when the animators next run.
    void Play(std::string_view state, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentState() const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    /// Also tells whether a trigger is set.
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

private:
    friend void Describe(Type<Animator>&);

    Ref<AnimatorController> m_Controller;
};

} // namespace engine
