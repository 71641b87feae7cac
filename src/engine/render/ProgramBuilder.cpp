/*
 * Builds GPU programs on a second thread, while letting a caller that needs one sooner build it
 * itself. Each order has its own mutex and state, and whichever of Take and BuildAhead finds it
 * Queued runs the build. The thread loops through Next and BuildAhead until it is asked to stop.
 */
#include "engine/render/ProgramBuilder.h"

#include "engine/core/Fault.h"
#include "engine/core/Work.h"

namespace engine {

GpuProgram::Linked ProgramOrder::Take(std::string_view subject)
{
    std::unique_lock lock(m_Mutex);
    std::optional<WorkScope> work;
    if (m_State != State::Built)
        work.emplace(WorkKind::ProgramBuild, subject);
    if (m_State == State::Queued) {
        m_State = State::Taken;
        // The state is already Taken, so BuildAhead returns at once instead of waiting on the
        // mutex for the whole build.
        lock.unlock();
        return m_Build();
    }
    m_Built.wait(lock, [this] { return m_State != State::Building; });
    if (m_State != State::Built)
        throw Fault("a program was taken twice");
    // Set before the rethrow, so a failed build is raised once and a second Take reports that the
    // program was taken twice.
    m_State = State::Taken;
    if (m_Fault)
        std::rethrow_exception(m_Fault);
    return std::move(*m_Program);
}

void ProgramOrder::BuildAhead(const std::function<void()>& complete)
{
    {
        std::lock_guard lock(m_Mutex);
        if (m_State != State::Queued)
            return;
        m_State = State::Building;
    }
    // Built without the lock, so that Take can get in meanwhile and wait on m_Built.
    std::optional<GpuProgram::Linked> program;
    std::exception_ptr fault;
    try {
        program = m_Build();
    } catch (const std::exception&) {
        fault = std::current_exception();
    }
    complete();
    std::lock_guard lock(m_Mutex);
    m_Program = std::move(program);
    m_Fault = fault;
    m_State = State::Built;
    m_Built.notify_all();
}

ProgramBuilder::ProgramBuilder(std::function<bool()> enter, Step complete, Step leave)
    : m_Enter(std::move(enter)),
      m_Complete(std::move(complete)),
      m_Leave(std::move(leave)),
      m_Thread([this](const std::stop_token& stop) { Work(stop); })
{
}

ProgramBuilder::~ProgramBuilder()
{
    m_Thread.request_stop();
    m_Thread.join();
}

void ProgramBuilder::Queue(std::shared_ptr<ProgramOrder> order, bool later)
{
    std::lock_guard lock(m_Mutex);
    // A dropped order stays Queued, so its Take builds it.
    if (m_Ended)
        return;
    (later ? m_Later : m_First).push_back(std::move(order));
    m_Queued.notify_one();
}

void ProgramBuilder::WaitUntilIdle()
{
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return !m_Busy && m_First.empty() && m_Later.empty(); });
}

void ProgramBuilder::Work(const std::stop_token& stop)
{
    if (m_Enter()) {
        while (const std::shared_ptr<ProgramOrder> order = Next(stop))
            order->BuildAhead(m_Complete);
    }
    m_Leave();
    // Reached even when m_Enter fails; emptying the queues here keeps WaitUntilIdle from blocking
    // forever.
    std::lock_guard lock(m_Mutex);
    m_Ended = true;
    m_Busy = false;
    m_First.clear();
    m_Later.clear();
    m_Idle.notify_all();
}

std::shared_ptr<ProgramOrder> ProgramBuilder::Next(const std::stop_token& stop)
{
    std::unique_lock lock(m_Mutex);
    // Coming back here means that the previous order is finished.
    m_Busy = false;
    m_Idle.notify_all();
    // Once asked to stop, it builds nothing more, however much is queued.
    if (!m_Queued.wait(lock, stop, [this] { return !m_First.empty() || !m_Later.empty(); }) || stop.stop_requested())
        return nullptr;
    std::deque<std::shared_ptr<ProgramOrder>>& queue = m_First.empty() ? m_Later : m_First;
    std::shared_ptr<ProgramOrder> order = std::move(queue.front());
    queue.pop_front();
    // Set under the same lock as the pop, so WaitUntilIdle cannot see empty queues while an order
    // is in hand.
    m_Busy = true;
    return order;
}

} // namespace engine
