#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace engine {

/// Work for another thread. It must return soon once the token asks it to stop. A fault in it is logged.
using Job = std::function<void(std::stop_token)>;

/// Runs jobs in the order given, up to a number at once, on threads that are started as they are needed.
/// One thread owns the pool and makes every call.
class WorkerPool {
public:
    explicit WorkerPool(std::size_t limit) : m_Limit(limit) {}

    /// How many threads ForEach may share its calls among, the calling one too.
    std::size_t GetLanes() const { return m_Limit + 1; }

    /// Blocks until a job submitted next would start at once.
    void WaitForRoom();
    /// Blocks until every job submitted has ended and what it held is gone, unless the pool is stopped.
    void WaitUntilIdle();
    void Submit(Job job);
    /// Calls `work(index, lane)` for each index below `count`, and returns once every call has returned. Lane 0 is the
    /// calling thread, which takes its share; each other lane is one job of the pool, so that what a lane holds is used
    /// by one thread at a time. Which lane gets which index depends on timing. A single index is never handed over.
    /// What a call raises is raised here, once the others have ended.
    void ForEach(std::size_t count, const std::function<void(std::size_t index, std::size_t lane)>& work);
    /// Asks the running jobs to stop and waits for them. No other job starts, now or later.
    void Stop();

private:
    /// With the lock held.
    void Enqueue(Job job);
    void Work(std::stop_token stop);
    Job TakeJob(const std::stop_token& stop);

    std::size_t m_Limit;
    std::mutex m_Mutex;
    std::condition_variable_any m_JobSubmitted;
    std::condition_variable m_JobEnded;
    std::deque<Job> m_Waiting;
    std::size_t m_Unfinished = 0;
    bool m_Stopped = false;
    std::vector<std::jthread> m_Threads; // Last, so that they end before what they use.
};

} // namespace engine
