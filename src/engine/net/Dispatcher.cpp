/*
 * Queues actions from any thread and runs them in the world's dispatch phase, delayed ones after
 * those posted, while two job groups carry work to other threads.
 */
#include "engine/net/Dispatcher.h"

namespace engine {

Dispatcher::Dispatcher(World& world) : m_Clock(world.GetClock())
{
    world.Schedule(Phase::Dispatch, [this] { RunPosted(); });
}

void Dispatcher::Post(Action action)
{
    std::lock_guard lock(m_Mutex);
    m_Posted.push_back(std::move(action));
}

void Dispatcher::PostAfter(double seconds, Action action)
{
    // A negative delay counts as zero, and actions due at the same time keep their order.
    m_Delayed.emplace(m_Clock.GetRealTime() + (seconds > 0 ? seconds : 0), std::move(action));
}

void Dispatcher::RunJob(Job job)
{
    m_Jobs.WaitForFewerThan(kMostJobs);
    m_Jobs.Submit(std::move(job));
}

void Dispatcher::RunInBackground(Job job)
{
    m_Background.Submit(std::move(job));
}

void Dispatcher::WaitForJobs()
{
    // Only the main thread submits, so none can start while it waits here.
    m_Jobs.WaitUntilIdle();
    m_Background.WaitUntilIdle();
}

void Dispatcher::Shutdown()
{
    // The jobs end first, since they may post until then; only afterwards are the queues emptied.
    m_Jobs.Stop();
    m_Background.Stop();
    m_Delayed.clear();
    TakePosted();
}

void Dispatcher::RunPosted()
{
    // Taken out whole, so the lock is free while actions run and post more.
    std::vector<Action> due = TakePosted();
    while (!m_Delayed.empty() && Clock::HasReached(m_Clock.GetRealTime(), m_Delayed.begin()->first))
        due.push_back(std::move(m_Delayed.extract(m_Delayed.begin()).mapped()));
    for (const Action& action : due)
        Guard("a posted action", action);
}

std::vector<Dispatcher::Action> Dispatcher::TakePosted()
{
    std::lock_guard lock(m_Mutex);
    return std::exchange(m_Posted, {});
}

} // namespace engine
