#pragma once

#include "engine/animation/AnimationDriver.h"
#include "engine/animation/AnimatorController.h"

#include <map>

namespace engine {

class ClipPlayback;

/// Plays the states of a controller, one at a time, on its object and those below it. Disabled, it stands still and
/// lets go of the properties; when its object becomes inactive, it forgets its state and its parameters.
/// A state or parameter that the controller lacks is logged as a warning.
class Animator final : public AnimationDriver {
public:
    const Ref<AnimatorController>& GetController() const { return m_Controller; }
    void SetController(Ref<AnimatorController> controller);

    /// Starts the state anew, even if it is the present one. An enabled animator shows it at once; events wait until
    /// the animators next run.
    void Play(std::string_view state, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentState() const;

    void SetTrigger(std::string_view name) { SetParameter(name, Kind::Trigger, 1); }
    void ResetTrigger(std::string_view name) { SetParameter(name, Kind::Trigger, 0); }
    void SetBool(std::string_view name, bool value) { SetParameter(name, Kind::Bool, value); }
    void SetInteger(std::string_view name, int value) { SetParameter(name, Kind::Integer, value); }
    void SetFloat(std::string_view name, float value) { SetParameter(name, Kind::Float, value); }
    /// Also tells whether a trigger is set.
    bool GetBool(std::string_view name) const { return GetParameter(name) != 0; }
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const { return static_cast<float>(GetParameter(name)); }

    void OnDisable() override;

private:
    friend void Describe(Type<Animator>&);

    using Kind = AnimatorController::ParameterKind;
    using State = AnimatorController::State;
    using Transition = AnimatorController::Transition;
    using Hook = void (StateBehaviour::*)(Animator&, const AnimatorStateInfo&);

    struct Exit {
        const Transition* transition = nullptr;
        /// Of the clip, until it is due.
        double seconds = 0;
    };

    void Advance(double seconds) override;
    void Reset();
    void Enter(int state, float normalizedTime);
    void Tell(Hook hook, const State& state, const AnimatorStateInfo& info);
    bool IsStillIn(const Ref<ClipPlayback>& playback) const;

    Exit FindExit() const;
    bool Passes(const Transition& transition) const;
    std::vector<int> GetTriggers(const Transition& transition) const;

    void SetParameter(std::string_view name, Kind kind, double value);
    double GetParameter(std::string_view name) const;
    void WarnMissing(std::string_view what, std::string_view name) const;

    Ref<AnimatorController> m_Controller;
    Ref<ClipPlayback> m_Playback;       // Of the present state; empty before the first.
    std::map<int, double> m_Parameters; // Those that have been set.
    int m_State = 0;
};

} // namespace engine
