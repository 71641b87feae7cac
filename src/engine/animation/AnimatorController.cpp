/*
 * Looks up states and parameters by name and checks that a controller's names fit together. The
 * check runs after loading, so that an animator can follow a transition's target or a condition's
 * parameter without meeting a name that leads nowhere. The controller holds no playing state of
 * its own: the present state and the parameters that were set live in the animator.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"

namespace engine {

namespace {

// A linear search that gives the index of the first match. Callers keep the index rather than the
// name, which is one reason why the lists must stay as they are during play.
template<class Item>
int FindNamed(const std::vector<Item>& items, std::string_view name)
{
    const auto found = std::ranges::find(items, name, &Item::name);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Looks each name up again and expects to arrive at the same item. With the names A, B, A the
// third finds index 0 instead of itself, and raises.
template<class Item>
void CheckUnique(const std::vector<Item>& items)
{
    for (const Item& item : items) {
        if (&items[FindNamed(items, item.name)] != &item)
            throw Fault("the name \"{}\" is used twice", item.name);
    }
}

} // namespace

int AnimatorController::FindState(std::string_view name) const
{
    return FindNamed(states, name);
}

int AnimatorController::FindParameter(std::string_view name) const
{
    return FindNamed(parameters, name);
}

void AnimatorController::Check() const
{
    CheckUnique(parameters);
    CheckUnique(states);
    // Transitions from any state follow the same rules as a state's own.
    Check(anyState);
    for (const State& state : states) {
        // Speed 0 is accepted: the clip stands still, and the state can still be left by a
        // transition that is already due.
        if (!std::isfinite(state.speed) || state.speed < 0)
            throw Fault("the state \"{}\" cannot play at speed {}", state.name, state.speed);
        Check(state.transitions);
    }
}

// Raises at the first name that is not found. An empty list passes, and so does a transition
// without conditions.
void AnimatorController::Check(const std::vector<Transition>& transitions) const
{
    for (const Transition& transition : transitions) {
        if (FindState(transition.to) < 0)
            throw Fault("a transition leads to \"{}\", which is no state", transition.to);
        for (const Condition& condition : transition.conditions) {
            if (FindParameter(condition.parameter) < 0)
                throw Fault("a transition tests \"{}\", which is no parameter", condition.parameter);
        }
    }
}

void Describe(Type<AnimatorController>& type)
{
    type.Summary("The states of an animator and the ways between them.");
    using Controller = AnimatorController;
    using Kind = Controller::ParameterKind;
    using Test = Controller::Test;
    // The names in these two lists are what reflection knows the values by, so a new enumerator
    // needs an entry here too.
    type.Enum<Kind>(
        "ParameterKind",
        {{"Trigger", Kind::Trigger}, {"Bool", Kind::Bool}, {"Integer", Kind::Integer}, {"Float", Kind::Float}},
        "What kind of value a parameter holds.");
    type.Enum<Test>("Test",
                    {{"True", Test::True},
                     {"False", Test::False},
                     {"Equal", Test::Equal},
                     {"NotEqual", Test::NotEqual},
                     {"Greater", Test::Greater},
                     {"Less", Test::Less}},
                    "How a condition compares its parameter with its value.");

    auto parameter = type.Nested<Controller::Parameter>("Parameter");
    parameter.Summary("A trigger, flag or number that transitions test, with its value at the start.");
    parameter.Field("name", &Controller::Parameter::name);
    parameter.Field("kind", &Controller::Parameter::kind);
    parameter.Field("value", &Controller::Parameter::value);

    auto condition = type.Nested<Controller::Condition>("Condition");
    condition.Summary("A test of one parameter that a transition needs to pass.");
    condition.Field("parameter", &Controller::Condition::parameter);
    condition.Field("test", &Controller::Condition::test);
    condition.Field("value", &Controller::Condition::value);

    auto transition = type.Nested<Controller::Transition>("Transition");
    transition.Summary(
        "A way from one state to another, taken when its conditions hold and its exit time, if any, has come.");
    transition.Field("to", &Controller::Transition::to);
    transition.Field("conditions", &Controller::Transition::conditions);
    transition.Field("exitTime", &Controller::Transition::exitTime);

    auto state = type.Nested<Controller::State>("State");
    state.Summary("A clip that an animator plays, at a speed, with the ways out of it.");
    state.Field("name", &Controller::State::name);
    state.Field("clip", &Controller::State::clip);
    state.Field("transitions", &Controller::State::transitions);
    state.Field("speed", &Controller::State::speed);
    state.Field("behaviours", &Controller::State::behaviours);

    type.Base<Asset>();
    // The three lists cannot be replaced through reflection, since animators keep indices into
    // them and, while choosing an exit, pointers to their transitions.
    type.Field("parameters", &Controller::parameters).ReadOnly();
    type.Field("states", &Controller::states).ReadOnly();
    type.Field("anyState", &Controller::anyState).ReadOnly();
    // Fields are filled one by one, and a transition may name a state that comes later, so the
    // names can be judged only once the whole is loaded. The empty argument list picks the public
    // Check, which takes none. A controller filled in code is not checked until its maker calls
    // Check.
    type.AfterLoad(Taking<>(&Controller::Check));
}

} // namespace engine
