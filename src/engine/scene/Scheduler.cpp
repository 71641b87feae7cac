/*
 * Runs routines and delayed calls on behalf of components, guarded so that a fault in one does not
 * end the pass. A routine is a stack of steps: Resume advances the top one until it yields a wait,
 * and ResumeRoutines goes on with it once IsWaitOver agrees for the current pass. Delayed calls
 * are entries with a due time that RunCalls looks up by name. Both lists may grow while they are
 * being walked, so a walk goes by index up to the count it began with and erases finished entries
 * afterwards.
 */
#include "engine/scene/Scheduler.h"

#include "engine/core/Fault.h"
#include "engine/reflect/TypeInfo.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kDeepestNesting = 100;

} // namespace

template<class Action>
void Scheduler::StopOnFault(RunningRoutine& routine, Action action)
{
    // Stays false when the action throws, so a routine that faulted is stopped and not resumed
    // halfway through.
    bool completed = false;
    routine.m_Owner->Guarded("routine", [&] {
        action();
        completed = true;
    });
    if (!completed)
        Stop(routine);
}

Scheduler::~Scheduler()
{
    // A routine's variables may hold its own handle, and then neither would ever be freed.
    for (const Ref<RunningRoutine>& routine : m_Routines)
        Stop(*routine);
}

Ref<RunningRoutine> Scheduler::Start(Component& owner, const Routine& routine)
{
    // The first steps run inside this call, so a routine that starts itself would otherwise
    // recurse until the stack overflows.
    const DepthLimit starting(m_Starts, kDeepestNesting, "routines are");
    const Ref<RunningRoutine> running = New<RunningRoutine>();
    running->m_Owner = owner;
    running->m_Epoch = owner.m_RoutineEpoch;
    running->m_Stack.push_back(routine.GetSteps());
    // Listed before it first runs, which keeps it ahead of any routine that its own first steps
    // start.
    m_Routines.push_back(running);
    StopOnFault(*running, [&] { Resume(*running); });
    return running;
}

void Scheduler::Stop(RunningRoutine& routine)
{
    routine.m_Stack.clear();
    // The old wait may be an Until, whose condition can hold variables alive just as the steps do.
    routine.m_Wait = NextFrame();
}

void Scheduler::Resume(RunningRoutine& routine)
{
    while (!routine.IsDone()) {
        std::optional<Wait> wait = routine.m_Stack.back()->Advance();
        // The steps may have stopped their own routine, which empties the stack that the lines
        // below use.
        if (routine.IsDone())
            return;
        // Finished steps hand over to those beneath them at once, so nesting costs no extra frame.
        if (!wait) {
            routine.m_Stack.pop_back();
        } else if (const auto* nested = std::get_if<Ref<Steps>>(&*wait)) {
            if (routine.m_Stack.size() >= kDeepestNesting)
                throw Fault("routines are nested more than {} deep", kDeepestNesting);
            routine.m_Stack.push_back(*nested);
        } else {
            routine.m_WaitBegan =
                std::holds_alternative<RealSeconds>(*wait) ? m_Clock.GetRealTime() : m_Clock.GetTime();
            routine.m_WaitFrame = m_Clock.GetFrameCount();
            routine.m_Wait = std::move(*wait);
            return;
        }
    }
}

bool Scheduler::IsWaitOver(const RunningRoutine& routine, Pass pass) const
{
    const Wait& wait = routine.m_Wait;
    if (std::holds_alternative<FixedStep>(wait))
        return pass == Pass::FixedStep;
    if (std::holds_alternative<EndOfFrame>(wait))
        return pass == Pass::EndOfFrame;
    // A wait begun in frame 7 is not over before the frame pass of frame 8, even for zero seconds.
    if (pass != Pass::Frame || routine.m_WaitFrame == m_Clock.GetFrameCount())
        return false;
    if (const auto* timed = std::get_if<Seconds>(&wait))
        return Clock::HasReached(m_Clock.GetTime(), routine.m_WaitBegan + timed->seconds);
    if (const auto* timed = std::get_if<RealSeconds>(&wait))
        return Clock::HasReached(m_Clock.GetRealTime(), routine.m_WaitBegan + timed->seconds);
    if (const auto* until = std::get_if<Until>(&wait))
        return Until(*until).condition(); // A copy, as the condition may stop its own routine.
    return true;
}

void Scheduler::ResumeRoutines(Pass pass)
{
    for (std::size_t i = 0, count = m_Routines.size(); i < count; ++i) {
        RunningRoutine& routine = *m_Routines[i];
        if (routine.IsDone())
            continue;
        // The wait is tested inside the guard as well, since an Until condition may throw.
        StopOnFault(routine, [&] {
            if (IsWaitOver(routine, pass))
                Resume(routine);
        });
    }
    std::erase_if(m_Routines, [](const Ref<RunningRoutine>& routine) {
        // Whoever still holds the handle must not keep the routine's variables alive with it.
        if (routine->IsDone())
            Stop(*routine);
        return routine->IsDone();
    });
}

bool Scheduler::DelayedCall::Matches(const Component& component, std::string_view name) const
{
    return owner == &component && (name.empty() || method == name);
}

void Scheduler::AddCall(Component& owner, std::string_view method, float delay)
{
    m_Calls.push_back(
        {owner, std::string(method), m_Clock.GetTime() + (delay > 0 ? delay : 0), m_Clock.GetFrameCount()});
}

void Scheduler::CancelCalls(const Component& owner, std::string_view method)
{
    // Entries are emptied here and not erased, because RunCalls may be walking the list when a
    // method cancels calls.
    for (DelayedCall& call : m_Calls) {
        if (call.Matches(owner, method))
            call.owner = nullptr;
    }
}

bool Scheduler::HasCall(const Component& owner, std::string_view method) const
{
    return std::any_of(m_Calls.begin(), m_Calls.end(),
                       [&](const DelayedCall& call) { return call.Matches(owner, method); });
}

void Scheduler::RunCalls()
{
    for (std::size_t i = 0, count = m_Calls.size(); i < count; ++i) {
        const DelayedCall& next = m_Calls[i];
        if (!next.owner || next.frame == m_Clock.GetFrameCount() || !Clock::HasReached(m_Clock.GetTime(), next.due))
            continue;
        // Taken out before it runs: the method may add calls, which can move the list's storage,
        // and HasCall no longer counts this one.
        const DelayedCall call = std::exchange(m_Calls[i], {});
        call.owner->Guarded(call.method, [&] { CallByName(*call.owner, call.method); });
    }
    std::erase_if(m_Calls, [](const DelayedCall& call) { return !call.owner; });
}

} // namespace engine
