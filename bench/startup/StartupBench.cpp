/*
 * Times whole processes: the player showing one frame of a package against a minimal program that
 * opens a window. Run spawns the command and waits for its end, once per iteration.
 */
#include "support/Ratio.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

/// Both programs show one cleared frame and end, so the time includes their ending.
void Run(benchmark::State& state, std::vector<const char*> command)
{
    // The argument array of posix_spawn has to end with a null pointer.
    command.push_back(nullptr);
    for (auto _ : state) {
        pid_t child = 0;
        // Stays -1 if the spawn fails, so that case, a nonzero exit and a death by signal all meet
        // the check below.
        int status = -1;
        if (posix_spawn(&child, command[0], nullptr, nullptr, const_cast<char**>(command.data()), environ) == 0)
            waitpid(child, &status, 0);
        if (status != 0)
            state.SkipWithError("the program failed");
    }
}

void Player(benchmark::State& state)
{
    Run(state, {PLAYER, PACKAGE, "--data", DATA, "--screen", "1280x720", "--frames", "1"});
}

void BareWindow(benchmark::State& state)
{
    Run(state, {BARE_WINDOW});
}

} // namespace

int main(int argc, char** argv)
{
    // The children inherit this through environ. The false keeps a value that is already set.
    setenv("SDL_VIDEODRIVER", "offscreen", false);
    return bench::Compare(argc, argv,
                          {{{"From start to the first frame", Player}, {"A bare window", BareWindow}, 1.5, 3}});
}
