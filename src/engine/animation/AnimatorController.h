#pragma once

#include "engine/animation/StateBehaviour.h"
#include "engine/assets/Asset.h"

#include <optional>
#include <vector>

namespace engine {

class AnimationClip;

/// The states of an animator and the ways between them. It must not change once an animator uses it.
class AnimatorController final : public Asset {
public:
    /// A trigger is a bool that the transition which it lets pass sets back to false.
    enum class ParameterKind { Trigger, Bool, Integer, Float };

    struct Parameter {
        std::string name;
        ParameterKind kind = ParameterKind::Trigger;
        /// At the start. 1 is true.
        double value = 0;
    };

    enum class Test { True, False, Equal, NotEqual, Greater, Less };

    struct Condition {
        std::string parameter;
        Test test = Test::True;
        float value = 0;
    };

    struct Transition {
        std::string to;
        std::vector<Condition> conditions = {};
        /// A normalised time to wait for. With neither this nor conditions it waits for the end of the clip.
        std::optional<float> exitTime = {};
    };

    struct State {
        std::string name;
        Ref<AnimationClip> clip = {};
        std::vector<Transition> transitions = {};
        float speed = 1;
        std::vector<Ref<StateBehaviour>> behaviours = {};
    };

    // -1 when there is none.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    /// Raises for a name that leads nowhere or is used twice, and for a negative speed.
    void Check() const;

    std::vector<Parameter> parameters;
    /// An animator starts in the first.
    std::vector<State> states;
    /// Tried before a state's own. One leads to the present state only by a trigger.
    std::vector<Transition> anyState;

private:
    friend void Describe(Type<AnimatorController>&);

    void Check(const std::vector<Transition>& transitions) const;
};

} // namespace engine
