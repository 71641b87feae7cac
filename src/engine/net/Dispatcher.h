#pragma once

#include "engine/core/WorkerPool.h"
#include "engine/scene/World.h"

#include <map>

namespace engine {

/// The only way out of the main thread and back. Post is for any thread, and the rest for the main one; a job gets at
/// the dispatcher by capturing a reference, never through GetSystem.
///
/// A job is copied and destroyed on its worker, and so is what it posts. Neither may capture a Ref, or anything that
/// holds one (Callback, List, Map, Value), except inside a MainThreadOnly.
class Dispatcher : public System {
public:
    using Action = std::function<void()>;

    static constexpr int kMostJobs = 8;

    explicit Dispatcher(World& world);

    /// Actions run once a frame, in the order posted; one posted meanwhile waits for the next frame. A fault in one is
    /// logged.
    void Post(Action action);
    /// Counts the world's real time, so the time scale has no say.
    void PostAfter(double seconds, Action action);

    /// Holds the caller while kMostJobs are running. A job runs on a thread of its own, beside the workers, for it may
    /// wait for the network as long as it likes.
    void RunJob(Job job);
    /// For a job that mostly waits for the network, as those of RunJob do. It does not count as one of the kMostJobs,
    /// and never holds the caller: past a generous limit it waits its turn.
    void RunInBackground(Job job);

    /// Holds the caller until every job has ended, so that all that they post is queued. A headless run waits so
    /// before each frame, which makes its frames independent of the speed of the network and the disk.
    ///
    /// The trap: a job that waits for the main thread would hold it for ever. Each must end by itself, as a transfer
    /// does by its answer, a failure or a time-out.
    void WaitForJobs();

    bool IsMainThread() const { return std::this_thread::get_id() == m_MainThread; }

    /// Stops the jobs and waits for them. The actions still to come are dropped.
    void Shutdown() override;

private:
    static constexpr int kMostInBackground = 64; // Each holds several file descriptors.

    void RunPosted();
    std::vector<Action> TakePosted();

    const Clock& m_Clock;
    const std::thread::id m_MainThread = std::this_thread::get_id();
    std::mutex m_Mutex;
    std::vector<Action> m_Posted;
    std::multimap<double, Action> m_Delayed;
    JobGroup m_Jobs{WorkerPool::Get(), Priority::Blocking, kMostJobs};
    JobGroup m_Background{WorkerPool::Get(), Priority::Blocking, kMostInBackground};
};

/// Carries something of the main thread's through a job and back. Any thread may copy and drop the handle; the value is
/// reached and destroyed on the main thread only.
///
///     dispatcher.RunJob([&dispatcher, done = MainThreadOnly(callback)](std::stop_token) {
///         dispatcher.Post([done, answer = Compute()] { done->CallIfSet(answer); });
///     });
template<class T>
class MainThreadOnly {
public:
    explicit MainThreadOnly(T value) : m_Value(new T(std::move(value)), SendHome{&GetSystem<Dispatcher>()}) {}

    /// Raises on any other thread.
    T& operator*() const
    {
        if (!std::get_deleter<SendHome>(m_Value)->dispatcher->IsMainThread())
            throw Fault("a value of the main thread was used on a worker");
        return *m_Value;
    }
    T* operator->() const { return &**this; }

private:
    struct SendHome {
        void operator()(T* value) const
        {
            if (dispatcher->IsMainThread())
                delete value;
            else
                dispatcher->Post([owner = std::shared_ptr<T>(value)] {});
        }

        Dispatcher* dispatcher;
    };

    std::shared_ptr<T> m_Value;
};

} // namespace engine
