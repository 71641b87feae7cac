#pragma once

#include "engine/core/Clock.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

/// The world's routines and delayed calls, which components reach through their own methods. Each runs in the order
/// it was started, and one started during a pass waits for the next.
class Scheduler {
public:
    enum class Pass { FixedStep, Frame, EndOfFrame };

    explicit Scheduler(const Clock& clock) : m_Clock(clock) {}
    ~Scheduler();

    Ref<RunningRoutine> Start(Component& owner, const Routine& routine);
    static void Stop(RunningRoutine& routine);
    void ResumeRoutines(Pass pass);

    void AddCall(Component& owner, std::string_view method, float delay);
    /// An empty name stands for every method.
    void CancelCalls(const Component& owner, std::string_view method);
    bool HasCall(const Component& owner, std::string_view method) const;
    void RunCalls();

private:
    struct DelayedCall {
        bool Matches(const Component& component, std::string_view name) const;

        Ref<Component> owner; // Empty once it has run or been cancelled.
        std::string method;
        double due;
        int frame;
    };

    bool IsWaitOver(const RunningRoutine& routine, Pass pass) const;
    void Resume(RunningRoutine& routine);
    template<class Action>
    static void StopOnFault(RunningRoutine& routine, Action action);

    const Clock& m_Clock;
    std::vector<Ref<RunningRoutine>> m_Routines;
    std::vector<DelayedCall> m_Calls;
    int m_Starts = 0;
};

} // namespace engine
