#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace engine {

/// The cores that this process may run on, at least one.
std::size_t CountUsableCores();

/// Work for another thread. It must return soon once the token asks it to stop. A fault in it is logged.
using Job = std::function<void(std::stop_token)>;

/// Which waiting job a worker takes first. A job that has begun runs to its end, whatever waits.
enum class Priority {
    Frame,    ///< The main thread waits for it: the lanes of ForEach.
    Glyphs,   ///< Glyphs rendered for texts that are yet to show.
    Ahead,    ///< Files decoded before they are asked for.
    Blocking, ///< A job that mostly waits, as for the network. It runs on a thread of its own, beside the workers.
};

class JobGroup;

/// Threads for work off the main thread: a fixed number of workers for what keeps a core busy, and beside them a thread
/// for each blocking job that runs. Any thread may use it.
///
/// Blocking jobs get threads of their own rather than a share of the workers: a transfer may wait for minutes, and a
/// few of them would otherwise hold every worker while a frame's glyphs wait. A thread that waits costs no core, and
/// the groups that submit blocking jobs bound how many run.
class WorkerPool {
public:
    /// At most, whatever the cores: a frame gets nothing done sooner beyond this, and each lane of glyph rendering
    /// holds a face of every font that it renders.
    static constexpr std::size_t kMostWorkers = 6;

    /// The process's own, made on first use with one worker fewer than the cores that the process may use, the main
    /// thread's, and at least one. The engine runs all its work off the main thread there, but for the shader builder
    /// and the save thread. It is never destroyed, so a job may still run while the process ends.
    static WorkerPool& Get();

    /// At least one worker, all started with the first job.
    explicit WorkerPool(std::size_t workers);
    /// Drops the jobs that wait, and waits for those that run. Every group of the pool must have gone first.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::size_t GetWorkers() const { return m_Workers; }
    /// Calls `work(index, lane)` for each index below `count`, and returns once every call has returned. Lane 0 is the
    /// calling thread, which takes its share; each other lane, below `lanes` and at most one for each worker, is one
    /// job at Frame priority, so that what a lane holds is used by one thread at a time. Which lane gets which index
    /// depends on timing. A single index is never handed over. What a call raises is raised here, once the others have
    /// ended.
    void ForEach(std::size_t count, std::size_t lanes,
                 const std::function<void(std::size_t index, std::size_t lane)>& work);

private:
    friend class JobGroup;
    struct Queued {
        JobGroup* group; // None for a lane of ForEach.
        Job job;
    };
    struct Threads {
        std::condition_variable_any jobQueued;
        std::size_t idle = 0;
        std::vector<std::jthread> threads;
    };

    /// With the lock held.
    void Enqueue(Priority priority, Queued queued);
    /// With the lock held. Takes the group's jobs out of the queues.
    void Withdraw(const JobGroup& group, std::vector<Job>& withdrawn);
    void Work(const std::stop_token& stop, bool blocking);
    std::size_t CountQueued(bool blocking) const;
    Queued TakeQueued(bool blocking);

    const std::size_t m_Workers;
    std::mutex m_Mutex;
    std::array<std::deque<Queued>, 4> m_Queued; // By priority.
    // Last, so that they end before what they use.
    Threads m_Computing;
    Threads m_Blocking;
};

/// The jobs of one owner on a pool, which it waits for and stops together. Any thread may make every call but Stop.
class JobGroup {
public:
    /// At most `mostAtOnce` of its jobs are queued or run at once; the others wait their turn in the group, in order.
    JobGroup(WorkerPool& pool, Priority priority, std::size_t mostAtOnce);
    ~JobGroup() { Stop(); }
    JobGroup(const JobGroup&) = delete;
    JobGroup& operator=(const JobGroup&) = delete;

    /// Dropped once the group is stopped.
    void Submit(Job job);
    /// The jobs submitted that have not ended, waiting ones too.
    std::size_t CountUnfinished() const;
    /// Blocks until fewer than `count` jobs have not ended, and what the ended ones held is gone, or until the group is
    /// stopped. A job ends once it has returned and been destroyed, so what it captured has gone with it.
    void WaitForFewerThan(std::size_t count);
    void WaitUntilIdle() { WaitForFewerThan(1); }
    /// Asks the running jobs to stop, drops those that wait, and waits for the running ones to end. No other job
    /// starts, now or later. The trap: a job of the group that called it would wait for itself.
    void Stop();

private:
    friend class WorkerPool;

    /// With the pool's lock held. Hands the pool the waiting jobs that there is room for.
    void Release();

    WorkerPool& m_Pool;
    const Priority m_Priority;
    const std::size_t m_MostAtOnce;
    // The rest is guarded by the pool's lock.
    std::deque<Job> m_Waiting;
    std::size_t m_Queued = 0;
    std::size_t m_Running = 0;
    bool m_Stopped = false;
    std::stop_source m_Stop;
    std::condition_variable m_JobEnded;
};

} // namespace engine
