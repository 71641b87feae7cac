#pragma once

#include "engine/render/GpuProgram.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace engine {

/// One program that the builder's thread may link before it is first drawn with. Whoever starts first builds it.
class ProgramOrder {
public:
    using Build = std::function<GpuProgram::Linked()>;

    explicit ProgramOrder(Build build) : m_Build(std::move(build)) {}

    /// The program that was built ahead; waited for while it is being built; or built by the caller when its build has
    /// not started, so that nobody waits behind programs that it does not need. The wait or the build is marked as work
    /// on `subject`. Raises what the build raised. Once.
    GpuProgram::Linked Take(std::string_view subject);

private:
    friend class ProgramBuilder;

    enum class State { Queued, Building, Built, Taken };

    /// On the builder's thread, unless someone has started it already. `complete` runs before the program is handed
    /// over, however its build ended.
    void BuildAhead(const std::function<void()>& complete);

    Build m_Build;
    std::mutex m_Mutex;
    std::condition_variable m_Built;
    State m_State = State::Queued;
    std::optional<GpuProgram::Linked> m_Program;
    std::exception_ptr m_Fault;
};

/// A thread of its own that builds the programs ordered from it, each in turn, in a context that shares objects with
/// the window's.
class ProgramBuilder {
public:
    using Step = std::function<void()>;

    /// All three run on the builder's thread: `enter` makes its context current there, or says that it cannot, and the
    /// builder then builds nothing; `complete` makes what was built whole for every other context (a glFinish); `leave`
    /// comes last, whether or not `enter` could.
    ProgramBuilder(std::function<bool()> enter, Step complete, Step leave);
    /// Finishes the build in hand. What is still queued is built by whoever takes it.
    ~ProgramBuilder();
    ProgramBuilder(const ProgramBuilder&) = delete;
    ProgramBuilder& operator=(const ProgramBuilder&) = delete;

    /// Those that are not `later` are built before every one that is.
    void Queue(std::shared_ptr<ProgramOrder> order, bool later);
    /// Blocks until no order queued so far waits for this thread. For tests.
    void WaitUntilIdle();

private:
    void Work(const std::stop_token& stop);
    std::shared_ptr<ProgramOrder> Next(const std::stop_token& stop);

    std::function<bool()> m_Enter;
    Step m_Complete, m_Leave;
    std::mutex m_Mutex;
    std::condition_variable_any m_Queued;
    std::condition_variable m_Idle;
    std::deque<std::shared_ptr<ProgramOrder>> m_First, m_Later;
    bool m_Busy = false;
    bool m_Ended = false;
    std::jthread m_Thread; // Last, so that it ends before what it uses.
};

} // namespace engine
