#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

namespace test {

/// What `work` returns or raises, run on a thread of its own while this one waits. A thread that loops cannot be
/// stopped, so a call that does not end by the deadline fails the test and ends the process at once: a decoder that
/// hangs is then one failed test, not a run that never ends.
template<class Work>
auto WithinDeadline(const std::string& what, Work work, std::chrono::seconds deadline = std::chrono::seconds(30))
{
    std::packaged_task<decltype(work())()> task(std::move(work));
    auto result = task.get_future();
    std::thread thread(std::move(task));
    if (result.wait_for(deadline) == std::future_status::timeout) {
        ADD_FAILURE() << what << " did not end within " << deadline.count() << " s";
        std::fflush(stdout);
        std::_Exit(EXIT_FAILURE);
    }
    thread.join();
    return result.get();
}

} // namespace test
