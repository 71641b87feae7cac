#include "engine/core/WorkerPool.h"

#include "engine/core/Fault.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

/// The indices of one ForEach, which each lane takes one at a time until none is left.
struct Shares {
    void Take(std::size_t lane)
    {
        for (std::size_t index; (index = next++) < count;) {
            std::exception_ptr raised;
            try {
                work(index, lane);
            } catch (...) {
                raised = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            if (raised && !error)
                error = raised;
            if (++done == count)
                finished.notify_all();
        }
    }

    std::function<void(std::size_t, std::size_t)> work;
    std::size_t count = 0;
    std::atomic<std::size_t> next = 0;
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t done = 0;
    std::exception_ptr error;
};

} // namespace

void WorkerPool::WaitForRoom()
{
    std::unique_lock lock(m_Mutex);
    m_JobEnded.wait(lock, [this] { return m_Stopped || m_Unfinished < m_Limit; });
}

void WorkerPool::WaitUntilIdle()
{
    std::unique_lock lock(m_Mutex);
    m_JobEnded.wait(lock, [this] { return m_Stopped || m_Unfinished == 0; });
}

void WorkerPool::Submit(Job job)
{
    if (m_Stopped)
        return;
    std::lock_guard lock(m_Mutex);
    Enqueue(std::move(job));
    m_JobSubmitted.notify_one();
}

void WorkerPool::ForEach(std::size_t count, const std::function<void(std::size_t index, std::size_t lane)>& work)
{
    if (count <= 1 || m_Limit == 0 || m_Stopped) {
        for (std::size_t index = 0; index < count; ++index)
            work(index, 0);
        return;
    }

    // A job may start only after the calling thread has taken every index, so it shares what it reads.
    const auto shares = std::make_shared<Shares>();
    shares->work = work;
    shares->count = count;
    const std::size_t lanes = std::min(count, GetLanes());
    {
        const std::lock_guard lock(m_Mutex);
        for (std::size_t lane = 1; lane < lanes; ++lane)
            Enqueue([shares, lane](const std::stop_token&) { shares->Take(lane); });
    }
    // Woken outside the lock, which they would otherwise wait for at once.
    for (std::size_t lane = 1; lane < lanes; ++lane)
        m_JobSubmitted.notify_one();
    shares->Take(0);
    std::unique_lock lock(shares->mutex);
    shares->finished.wait(lock, [&] { return shares->done == count; });
    if (shares->error)
        std::rethrow_exception(shares->error);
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

void WorkerPool::Enqueue(Job job)
{
    if (m_Threads.size() <= m_Unfinished && m_Threads.size() < m_Limit)
        m_Threads.emplace_back([this](std::stop_token stop) { Work(std::move(stop)); });
    m_Waiting.push_back(std::move(job));
    ++m_Unfinished;
}

void WorkerPool::Work(std::stop_token stop)
{
    while (Job job = TakeJob(stop)) {
        Guard("a worker's job", [&] { job(stop); });
        job = nullptr; // Before the job counts as ended, since what it captured may post as it goes.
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
