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

    /// Blocks until a job submitted next would start at once.
    void WaitForRoom();
    void Submit(Job job);
    /// Asks the running jobs to stop and waits for them. No other job starts, now or later.
    void Stop();

private:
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
