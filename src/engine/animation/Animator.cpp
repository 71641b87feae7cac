/*
 * Runs a state machine over clips. Each frame Advance looks for the transition that comes due
 * first, plays the clip up to that moment, enters the next state and spends the rest of the frame
 * there. The present state is an index into the controller together with a ClipPlayback made anew
 * on each entry. Clip events and state behaviours may call back into the animator while it runs,
 * so after such calls it compares the playback it was working on with m_Playback before going on.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/core/Clock.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

/// Ends a ring of transitions that are all open.
constexpr int kMostTransitionsInOneFrame = 16;

bool Holds(const AnimatorController::Condition& condition, double value)
{
    using Test = AnimatorController::Test;
    switch (condition.test) {
    case Test::False:
        return value == 0;
    case Test::Equal:
        return value == condition.value;
    case Test::NotEqual:
        return value != condition.value;
    case Test::Greater:
        return value > condition.value;
    case Test::Less:
        return value < condition.value;
    default:
        return value != 0;
    }
}

// Counts in seconds of the clip, not of the game. Without an exit time, a transition with
// conditions is due at once and one without waits for the end of the clip.
double GetSecondsUntilDue(const AnimatorController::Transition& transition, const ClipPlayback& playback)
{
    const float exitTime = transition.exitTime.value_or(transition.conditions.empty() ? 1 : 0);
    const double due = exitTime * playback.GetLength();
    if (playback.GetTime() < due)
        return due - playback.GetTime();
    // A moment that has passed counts as due now, unless it lies within a loop that repeats.
    if (!transition.exitTime || !playback.IsLooping() || exitTime > 1)
        return 0;
    // In a looping clip that moment comes round again.
    const double since = std::fmod(playback.GetTime() - due, playback.GetLength());
    // In a looping clip of 2 seconds with exit time 0.75, the moment is 1.5. At 2.1 it was 0.6
    // seconds ago, so 1.4 remain, until 3.5.
    return Clock::HasReached(0, since) ? 0 : playback.GetLength() - since;
}

} // namespace

void Animator::SetController(Ref<AnimatorController> controller)
{
    if (controller == m_Controller)
        return;
    m_Controller = std::move(controller);
    Reset();
}

// Parameters are kept by their index in the controller, as is the state, so neither may outlive a
// change of controller. Without a playback, the next Advance enters the first state.
void Animator::Reset()
{
    m_Playback = nullptr;
    m_Parameters.clear();
    m_State = 0;
}

void Animator::OnDisable()
{
    AnimationDriver::OnDisable();
    // Switching off the component alone keeps the state and the parameters, to go on from there
    // later.
    if (!GetSceneObject().IsActiveInHierarchy())
        Reset();
}

void Animator::Play(std::string_view state, float normalizedTime)
{
    const int index = m_Controller ? m_Controller->FindState(state) : -1;
    if (index < 0)
        return WarnMissing("state", state);
    // Comes before Enter, so that the rest of this frame's time is not added to the new state.
    StartClock();
    Enter(index, normalizedTime);
    // A behaviour told by Enter may have disabled the animator or changed its controller, which
    // leaves nothing to pose.
    if (IsStillIn(m_Playback))
        m_Playback->Pose();
}

AnimatorStateInfo Animator::GetCurrentState() const
{
    if (!m_Controller || m_Controller->states.empty())
        return {};
    const State& state = m_Controller->states[m_State];
    AnimatorStateInfo info{state.name};
    if (state.clip) {
        info.length = state.clip->GetLength();
        info.loop = state.clip->loop;
    }
    if (m_Playback) {
        const double time = m_Playback->GetTime();
        // Goes on past 1 as a clip loops: 5 seconds into a clip of 2 is 2.5. An empty clip is at
        // its end from the start.
        const double share = info.length > 0 ? time / info.length : 1;
        // A time that counts as having reached the end does not read as less than 1, whatever the
        // division gives.
        info.normalizedTime = static_cast<float>(Clock::HasReached(time, info.length) ? std::max(share, 1.0) : share);
    }
    return info;
}

void Animator::Advance(double seconds)
{
    if (!m_Playback && m_Controller && !m_Controller->states.empty())
        Enter(0, 0);

    // One long frame may pass through several short states. Time left over when the count runs out
    // is dropped.
    for (int taken = 0; taken < kMostTransitionsInOneFrame && IsStillIn(m_Playback); ++taken) {
        // Holds on to the playback, which its own events may replace in m_Playback while it is
        // still advancing.
        const Ref<ClipPlayback> playback = m_Playback;
        const State& state = m_Controller->states[m_State];
        const Exit exit = FindExit();
        const double ahead = seconds * state.speed;
        const bool leaving = exit.transition && Clock::HasReached(ahead, exit.seconds);

        // Stops exactly at the exit, so that events after it do not fire.
        playback->Advance(leaving ? exit.seconds : ahead);
        if (!IsStillIn(playback))
            return;
        if (!leaving)
            return Tell(&StateBehaviour::OnStateFrame, state, GetCurrentState());

        // Turns the clip's time back into game time. With 0.5 seconds at speed 2 and an exit 0.4
        // into the clip, 0.2 are used and 0.3 go to the next state. The speed cannot be 0 in the
        // division, as ahead is then 0 and not above the exit's seconds.
        seconds = ahead > exit.seconds ? seconds - exit.seconds / state.speed : 0;
        // Cleared before the next state is entered, or the same trigger could open a second
        // transition in this frame.
        for (const int trigger : GetTriggers(*exit.transition))
            m_Parameters[trigger] = 0;
        Enter(m_Controller->FindState(exit.transition->to), 0);
    }
}

bool Animator::IsStillIn(const Ref<ClipPlayback>& playback) const
{
    return playback && playback == m_Playback && m_Controller && IsActiveAndEnabled();
}

// Raises for an index out of range. The new state is in place before any behaviour hears of it, so
// one that calls Play or SetController from its exit hook is not overwritten afterwards.
void Animator::Enter(int state, float normalizedTime)
{
    const std::vector<State>& states = m_Controller->states;
    CheckIndex(state, states.size());
    const State* left = m_Playback ? &states[m_State] : nullptr;
    // Taken now, since GetCurrentState reads the members that are about to change.
    const AnimatorStateInfo leftInfo = GetCurrentState();

    const Ref<AnimationClip>& clip = states[state].clip;
    const double length = clip ? clip->GetLength() : 0;
    const Ref<ClipPlayback> playback = New<ClipPlayback>(clip, GetSceneObject(), normalizedTime * length);
    m_Playback = playback;
    m_State = state;

    if (left)
        Tell(&StateBehaviour::OnStateExit, *left, leftInfo);
    // If an exit hook has already moved the animator on, this state's entry is no longer true and
    // is not told.
    if (m_Playback == playback)
        Tell(&StateBehaviour::OnStateEnter, states[state], GetCurrentState());
}

void Animator::Tell(Hook hook, const State& state, const AnimatorStateInfo& info)
{
    for (const Ref<StateBehaviour>& behaviour : state.behaviours) {
        // Asked anew for each behaviour, as the one before may have destroyed the animator.
        if (behaviour && !IsDestroyed())
            Guarded(state.name, [&] { std::invoke(hook, *behaviour, *this, info); });
    }
}

Animator::Exit Animator::FindExit() const
{
    Exit earliest;
    const auto consider = [&](const Transition& transition) {
        if (!Passes(transition))
            return;
        const double seconds = GetSecondsUntilDue(transition, *m_Playback);
        // On a tie the one considered first stays, so anyState goes before the state's own
        // transitions, and each list keeps its order.
        if (!earliest.transition || seconds < earliest.seconds)
            earliest = {&transition, seconds};
    };
    const State& state = m_Controller->states[m_State];
    for (const Transition& transition : m_Controller->anyState) {
        // Without a trigger to use up, a way back into the present state could stay open and
        // restart it again and again.
        if (transition.to != state.name || !GetTriggers(transition).empty())
            consider(transition);
    }
    std::ranges::for_each(state.transitions, consider);
    return earliest;
}

bool Animator::Passes(const Transition& transition) const
{
    return std::ranges::all_of(transition.conditions, [this](const AnimatorController::Condition& condition) {
        return Holds(condition, GetParameter(condition.parameter));
    });
}

std::vector<int> Animator::GetTriggers(const Transition& transition) const
{
    std::vector<int> triggers;
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const int index = m_Controller->FindParameter(condition.parameter);
        if (index >= 0 && m_Controller->parameters[index].kind == Kind::Trigger)
            triggers.push_back(index);
    }
    return triggers;
}

void Animator::SetParameter(std::string_view name, Kind kind, double value)
{
    const int index = m_Controller ? m_Controller->FindParameter(name) : -1;
    // A parameter of another kind is reported like a missing one, and nothing is set.
    if (index < 0 || m_Controller->parameters[index].kind != kind)
        return WarnMissing("such parameter as", name);
    m_Parameters[index] = value;
}

double Animator::GetParameter(std::string_view name) const
{
    const int index = m_Controller ? m_Controller->FindParameter(name) : -1;
    if (index < 0) {
        WarnMissing("parameter", name);
        return 0;
    }
    const auto set = m_Parameters.find(index);
    // Until it is set, a parameter has the controller's starting value.
    return set != m_Parameters.end() ? set->second : m_Controller->parameters[index].value;
}

int Animator::GetInteger(std::string_view name) const
{
    return ToInt(GetParameter(name));
}

void Animator::WarnMissing(std::string_view what, std::string_view name) const
{
    LogWarning("The animator of {} has no {} \"{}\"", GetName(), what, name);
}

void Describe(Type<AnimatorStateInfo>& type)
{
    type.Summary("Where an animator is, at the moment of asking.");
    type.Field("name", &AnimatorStateInfo::name);
    type.Field("normalizedTime", &AnimatorStateInfo::normalizedTime);
    type.Field("length", &AnimatorStateInfo::length);
    type.Field("loop", &AnimatorStateInfo::loop);
}

void Describe(Type<StateBehaviour>& type)
{
    type.Summary("Code attached to an animator state.");
}

void Describe(Type<Animator>& type)
{
    type.Summary("Plays the states of a controller, one at a time, on its object and those below it.");
    type.Base<AnimationDriver>();
    type.OnePerObject();
    type.Property("controller", &Animator::GetController, &Animator::SetController).Stored();
    // Repeats the default in the class, which a call through reflection does not see.
    type.Method("Play", &Animator::Play).Defaults(0.0f);
    type.Method("GetCurrentState", &Animator::GetCurrentState);
    type.Method("SetTrigger", &Animator::SetTrigger);
    type.Method("ResetTrigger", &Animator::ResetTrigger);
    type.Method("SetBool", &Animator::SetBool);
    type.Method("SetInteger", &Animator::SetInteger);
    type.Method("SetFloat", &Animator::SetFloat);
    type.Method("GetBool", &Animator::GetBool);
    type.Method("GetInteger", &Animator::GetInteger);
    type.Method("GetFloat", &Animator::GetFloat);
}

} // namespace engine
