/*
 * Runs a function in a forked child and tells how it went wrong, if it did. The two processes
 * share one Progress: the child writes what it is doing, and the parent polls it along with the
 * child's processor time and resident memory. A child over a limit is aborted. The parent reads
 * the last announcement only once the child has been waited for.
 */
#include "Watch.h"

#include "engine/core/Fault.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

/// With this the watcher's signal shows where the process was.
extern "C" const char* __asan_default_options()
{
    return "handle_abort=1:malloc_context_size=8:quarantine_size_mb=64";
}

namespace test {
namespace {

// Processor time, so that a busy machine makes no difference.
constexpr long kMostSeconds = 10;
constexpr long kMostBytes = 2L << 30;

long GetProcessorSeconds(pid_t process)
{
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(process, &clock) == 0)
        clock_gettime(clock, &time);
    // Whole seconds only: 3.9 counts as 3.
    return time.tv_sec;
}

long GetResidentBytes(pid_t process)
{
    long mapped = 0, resident = 0;
    std::ifstream(fmt::format("/proc/{}/statm", process)) >> mapped >> resident;
    // The kernel counts in pages here. If the file cannot be read, this is 0 and no limit is hit.
    return resident * getpagesize();
}

std::string Stop(pid_t process, std::string reason)
{
    kill(process, SIGABRT);
    // Reaps the child, so that none is left as a zombie.
    waitpid(process, nullptr, 0);
    return reason;
}

/// What went wrong, if anything.
std::optional<std::string> AwaitEnd(pid_t process, const Progress& progress)
{
    int status = 0;
    int heard = 0;
    long heardAt = 0;
    while (waitpid(process, &status, WNOHANG) == 0) {
        const long now = GetProcessorSeconds(process);
        if (std::exchange(heard, progress.announcements) != heard)
            heardAt = now;
        if (now - heardAt > kMostSeconds)
            return Stop(process, "hung");
        if (GetResidentBytes(process) > kMostBytes)
            return Stop(process, "ate memory");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A non-zero exit code counts as a crash just as a signal does.
    return status == 0 ? std::nullopt : std::optional("crashed");
}

} // namespace

void Progress::Announce(std::string_view what)
{
    // Longer text is cut to 399 characters; copy returns the number copied, which is where the
    // terminator goes.
    doing[what.copy(doing, sizeof doing - 1)] = '\0';
    ++announcements;
}

std::optional<Mishap> Watch(const std::function<void(Progress&)>& work)
{
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        throw engine::Fault("cannot share memory");
    const auto unmap = [](Progress* memory) { munmap(memory, sizeof(Progress)); };
    const std::unique_ptr<Progress, decltype(unmap)> progress(new (shared) Progress);

    // Otherwise text still buffered would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        throw engine::Fault("cannot start a process");
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Exits here so that the child never returns into the caller's code.
        std::exit(engine::Guard("the watched process", [&] { work(*progress); }) ? 0 : 1);
    }

    const std::optional<std::string> reason = AwaitEnd(child, *progress);
    if (!reason)
        return std::nullopt;
    return Mishap{progress->members, fmt::format("{}: {}", *reason, progress->doing)};
}

} // namespace test
