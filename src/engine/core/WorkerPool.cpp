#include "engine/core/WorkerPool.h"

#include "engine/core/Fault.h"

namespace engine {

void WorkerPool::WaitForRoom()
{
    std::unique_lock lock(m_Mutex);
    m_JobEnded.wait(lock, [this] { return m_Stopped || m_Unfinished < m_Limit; });
}

void WorkerPool::Submit(Job job)
{
    if (m_Stopped)
        return;
    std::lock_guard lock(m_Mutex);
    if (m_Threads.size() <= m_Unfinished && m_Threads.size() < m_Limit)
        m_Threads.emplace_back([this](std::stop_token stop) { Work(std::move(stop)); });
    m_Waiting.push_back(std::move(job));
    ++m_Unfinished;
    m_JobSubmitted.notify_one();
}

void WorkerPool::Stop()
{
    m_Stopped = true;
    std::deque<Job> neverStarted;
    {
        std::lock_guard lock(m_Mutex);
        neverStarted.swap(m_Waiting);
    }
    for (std::jthread& thread : m_Threads)
        thread.request_stop();
    m_Threads.clear();
}

void WorkerPool::Work(std::stop_token stop)
{
    while (Job job = TakeJob(stop)) {
        Guard("a worker's job", [&] { job(stop); });
        std::lock_guard lock(m_Mutex);
        --m_Unfinished;
        m_JobEnded.notify_one();
    }
}

Job WorkerPool::TakeJob(const std::stop_token& stop)
{
    std::unique_lock lock(m_Mutex);
    if (!m_JobSubmitted.wait(lock, stop, [this] { return !m_Waiting.empty(); }))
        return nullptr;
    Job job = std::move(m_Waiting.front());
    m_Waiting.pop_front();
    return job;
}

} // namespace engine
