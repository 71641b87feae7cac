/*
 * Runs queued jobs on two sets of threads, one for blocking jobs and one for the other priorities.
 * A JobGroup keeps its jobs waiting and releases them to the pool's queues only up to its limit; a
 * worker runs each outside the lock and then lets the group release the next. The pool's one mutex
 * guards the queues and the groups' counts alike. ForEach instead queues jobs without a group and
 * works through the indices on the calling thread too, so it gets done even when no worker is
 * free.
 */
#include "engine/core/WorkerPool.h"

#include "engine/core/Fault.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// The queues before this index belong to the computing workers.
constexpr auto kBlocking = static_cast<std::size_t>(Priority::Blocking);

/// The indices of one ForEach, which each lane takes one at a time until none is left.
struct Shares {
    void Take(std::size_t lane)
    {
        // The counter may run past the count, by one step for each lane that finds nothing left.
        for (std::size_t index; (index = next++) < count;) {
            std::exception_ptr raised;
            try {
                work(index, lane);
            } catch (...) {
                // A raise does not stop the other indices. It still counts as done, or ForEach
                // would wait forever, and the first one is kept for the caller.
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

// Counts the cores that the calling thread may run on, which can be fewer than the machine has.
std::size_t CountUsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // It fails only on a machine of more cores than the set has room for.
    const std::size_t count =
        sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : std::thread::hardware_concurrency();
    return std::max<std::size_t>(count, 1);
}

WorkerPool& WorkerPool::Get()
{
    // Never destroyed, so the end of the process does not wait for its threads. One core less than
    // usable, since the caller of ForEach works too, but at least one worker: a single core gives
    // clamp(1, 2, ...) - 1 = 1.
    static WorkerPool& pool = *new WorkerPool(std::clamp<std::size_t>(CountUsableCores(), 2, kMostWorkers + 1) - 1);
    return pool;
}

WorkerPool::WorkerPool(std::size_t workers) : m_Workers(std::max<std::size_t>(workers, 1)) {}

WorkerPool::~WorkerPool()
{
    // Jobs are destroyed outside the lock, since what they captured may call the pool. The threads
    // are joined outside it as well, because they need it to leave.
    std::vector<Job> dropped;
    {
        const std::lock_guard lock(m_Mutex);
        for (std::deque<Queued>& queued : m_Queued) {
            for (Queued& each : queued)
                dropped.push_back(std::move(each.job));
            queued.clear();
        }
    }
    dropped.clear();
    m_Computing.threads.clear();
    m_Blocking.threads.clear();
}

void WorkerPool::ForEach(std::size_t count, std::size_t lanes,
                         const std::function<void(std::size_t index, std::size_t lane)>& work)
{
    // The calling thread is one of the lanes, hence the extra one. With 7 workers, 10 lanes for 3
    // indices become 3.
    lanes = std::min({lanes, count, m_Workers + 1});
    if (lanes <= 1) {
        // Here a raise leaves at once and the later indices are not run, unlike with several
        // lanes.
        for (std::size_t index = 0; index < count; ++index)
            work(index, 0);
        return;
    }

    // A job may start only after the calling thread has taken every index, so it shares what it reads.
    const auto shares = std::make_shared<Shares>();
    shares->work = work;
    shares->count = count;
    {
        const std::lock_guard lock(m_Mutex);
        for (std::size_t lane = 1; lane < lanes; ++lane)
            Enqueue(Priority::Frame, {nullptr, [shares, lane](const std::stop_token&) { shares->Take(lane); }});
    }
    shares->Take(0);
    std::unique_lock lock(shares->mutex);
    // Waits for the indices, not for the jobs: one that starts late finds none left and returns.
    shares->finished.wait(lock, [&] { return shares->done == count; });
    if (shares->error)
        std::rethrow_exception(shares->error);
}

// The caller holds m_Mutex. A new thread waits for it in Work, then finds the job queued here.
void WorkerPool::Enqueue(Priority priority, Queued queued)
{
    const bool blocking = priority == Priority::Blocking;
    Threads& threads = blocking ? m_Blocking : m_Computing;
    m_Queued[static_cast<std::size_t>(priority)].push_back(std::move(queued));
    // The workers all at once, so that their number stays the same for the rest of the run; a blocking job gets a
    // thread as soon as it is queued.
    const std::size_t queuedHere = CountQueued(blocking);
    // The whole queue counts, not just the new job, since an idle thread may already be due for an
    // earlier one. With 3 threads, 1 idle and 2 jobs queued, 3 + 2 - 1 = 4 are wanted.
    const std::size_t wanted =
        blocking ? threads.threads.size() + queuedHere - std::min(queuedHere, threads.idle) : m_Workers;
    while (threads.threads.size() < wanted) {
        threads.threads.emplace_back([this, blocking](const std::stop_token& stop) {
            pthread_setname_np(pthread_self(), blocking ? "blocking job" : "worker");
            Work(stop, blocking);
        });
    }
    threads.jobQueued.notify_one();
}

// Needs m_Mutex held. The jobs are handed over rather than destroyed, so that the caller can do
// that after unlocking.
void WorkerPool::Withdraw(const JobGroup& group, std::vector<Job>& withdrawn)
{
    for (std::deque<Queued>& queued : m_Queued) {
        std::erase_if(queued, [&](Queued& each) {
            if (each.group != &group)
                return false;
            withdrawn.push_back(std::move(each.job));
            return true;
        });
    }
}

void WorkerPool::Work(const std::stop_token& stop, bool blocking)
{
    Threads& threads = blocking ? m_Blocking : m_Computing;
    std::unique_lock lock(m_Mutex);
    for (;;) {
        ++threads.idle;
        // After a stop request this is still true while a job is queued, so a thread leaves only
        // once its queues are empty.
        const bool found = threads.jobQueued.wait(lock, stop, [&] { return CountQueued(blocking) > 0; });
        --threads.idle;
        if (!found)
            return;
        Queued next = TakeQueued(blocking);
        JobGroup* const group = next.group;
        std::stop_token token;
        if (group) {
            // Both counts change under one lock, so their sum never misses the job. A job without
            // a group gets an empty token, which never asks for a stop.
            --group->m_Queued;
            ++group->m_Running;
            token = group->m_Stop.get_token();
        }
        lock.unlock();
        Guard("a worker's job", [&] { next.job(token); });
        next.job = nullptr; // Before the job counts as ended, since what it captured may post as it goes.
        lock.lock();
        if (group) {
            // First, so that Release sees the free place. The group is not touched after the lock
            // is next given up, since Stop may have returned by then.
            --group->m_Running;
            group->Release();
            group->m_JobEnded.notify_all();
        }
    }
}

std::size_t WorkerPool::CountQueued(bool blocking) const
{
    if (blocking)
        return m_Queued[kBlocking].size();
    std::size_t count = 0;
    for (std::size_t priority = 0; priority < kBlocking; ++priority)
        count += m_Queued[priority].size();
    return count;
}

// Needs a job to be queued. The computing workers take from the first queue that is not empty, so
// a lower Priority value goes first, and within a queue the oldest job.
WorkerPool::Queued WorkerPool::TakeQueued(bool blocking)
{
    std::deque<Queued>& first =
        blocking ? m_Queued[kBlocking]
                 : *std::ranges::find_if(m_Queued, [](const auto& queued) { return !queued.empty(); });
    Queued taken = std::move(first.front());
    first.pop_front();
    return taken;
}

JobGroup::JobGroup(WorkerPool& pool, Priority priority, std::size_t mostAtOnce)
    : m_Pool(pool), m_Priority(priority), m_MostAtOnce(std::max<std::size_t>(mostAtOnce, 1))
{
}

void JobGroup::Submit(Job job)
{
    const std::lock_guard lock(m_Pool.m_Mutex);
    if (m_Stopped)
        return; // The job goes once the lock is given up, since what it holds may need it.
    // Even when there is room, the job passes through the waiting list, which keeps the order of
    // submission.
    m_Waiting.push_back(std::move(job));
    Release();
}

std::size_t JobGroup::CountUnfinished() const
{
    const std::lock_guard lock(m_Pool.m_Mutex);
    return m_Waiting.size() + m_Queued + m_Running;
}

// A count of 1 waits until nothing is unfinished. Stop wakes the caller whatever the count.
void JobGroup::WaitForFewerThan(std::size_t count)
{
    std::unique_lock lock(m_Pool.m_Mutex);
    m_JobEnded.wait(lock, [&] { return m_Stopped || m_Waiting.size() + m_Queued + m_Running < count; });
}

// Drops what has not started, asks the running jobs to stop and waits for them. A job of this
// group must not call it, as it would wait for its own end.
void JobGroup::Stop()
{
    std::vector<Job> dropped;
    {
        const std::lock_guard lock(m_Pool.m_Mutex);
        // Set under the same lock that empties the lists, so no later Submit can add a job.
        m_Stopped = true;
        std::ranges::move(m_Waiting, std::back_inserter(dropped));
        m_Waiting.clear();
        m_Pool.Withdraw(*this, dropped);
        m_Queued = 0;
        m_JobEnded.notify_all();
    }
    // Outside the lock: what waits for the token may take locks that the pool's workers hold.
    m_Stop.request_stop();
    std::unique_lock lock(m_Pool.m_Mutex);
    m_JobEnded.wait(lock, [this] { return m_Running == 0; });
    lock.unlock();
    dropped.clear();
}

// The caller holds the pool's mutex. With a limit of 2, one job running and three waiting, one is
// queued and two stay.
void JobGroup::Release()
{
    while (!m_Waiting.empty() && m_Queued + m_Running < m_MostAtOnce) {
        ++m_Queued;
        m_Pool.Enqueue(m_Priority, {this, std::move(m_Waiting.front())});
        m_Waiting.pop_front();
    }
}

} // namespace engine
