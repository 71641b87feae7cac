/*
 * Checks who builds a program when the main thread and the builder's own thread both could, and in
 * which order queued builds run. Builds records the thread of every build, and semaphores and
 * latches hold the builder's thread at a chosen point, so the outcome does not hang on scheduling.
 * What the callbacks refer to is declared before the builder and therefore outlives it.
 */
#include "engine/render/ProgramBuilder.h"

#include "engine/core/Fault.h"
#include "support/WorldTest.h"

#include <latch>
#include <ranges>
#include <semaphore>

namespace test {
namespace {

using namespace engine;
using std::this_thread::get_id;

/// Which builds began, in order, and on which thread. The programs are empty: nothing here touches OpenGL.
struct Builds {
    std::shared_ptr<ProgramOrder> Order(
        std::string name, std::function<void()> during = [] {})
    {
        // The closure keeps a pointer to this Builds, which must outlive its orders.
        return std::make_shared<ProgramOrder>([this, name = std::move(name), during = std::move(during)] {
            {
                // The lock ends before `during` runs, because that may block for long, and Begun()
                // must stay callable meanwhile.
                std::lock_guard lock(mutex);
                begun.emplace_back(name, get_id());
            }
            during();
            return GpuProgram::Linked{};
        });
    }

    std::vector<std::pair<std::string, std::thread::id>> Begun()
    {
        // Returns a copy made under the lock, since the builder's thread may still be adding
        // entries.
        std::lock_guard lock(mutex);
        return begun;
    }

    std::mutex mutex;
    std::vector<std::pair<std::string, std::thread::id>> begun;
};

TEST(ProgramBuilder, TheCallerBuildsAnOrderWhoseTurnHasNotCome)
{
    // Its thread held up before it builds anything, and one that cannot make its context current.
    for (const bool canEnter : {true, false}) {
        Builds builds;
        std::binary_semaphore entering(0);
        std::latch release(1);
        {
            ProgramBuilder builder(
                [&] {
                    entering.release();
                    release.wait();
                    return canEnter;
                },
                [] {}, [] {});
            const std::shared_ptr<ProgramOrder> order = builds.Order("Title");
            builder.Queue(order, false);
            // From here the thread is known to be held inside its first callback, so Take() can
            // finish only by building on this thread. The latch opens after that, and before the
            // builder is destroyed.
            entering.acquire();
            order->Take("Title");
            release.count_down();
        }
        // Checked once the builder is gone: a second build of the same order by its thread would
        // appear in the list.
        EXPECT_THAT(builds.Begun(), ElementsAre(Pair("Title", get_id()))) << canEnter;
    }
}

TEST(ProgramBuilder, TheCallerWaitsForTheBuildInHandAndGetsWhatItRaised)
{
    Builds builds;
    std::vector<std::string> steps;
    std::thread::id builderThread;
    std::binary_semaphore started(0);
    std::latch finish(1);
    ProgramBuilder builder(
        [&] {
            builderThread = get_id();
            return true;
        },
        [&] { steps.emplace_back("complete"); }, [] {});
    const std::shared_ptr<ProgramOrder> order = builds.Order("Broken", [&] {
        started.release();
        finish.wait();
        throw Fault("0:3(19): error: `missing' undeclared");
    });
    builder.Queue(order, false);
    // The build is now in hand on the other thread, so Take() can no longer do it itself and has
    // to wait.
    started.acquire();
    // The delay gives Take() below time to start waiting before the build is let go and raises.
    const std::jthread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finish.count_down();
    });
    EXPECT_THAT([&] { order->Take("Broken"); }, Raises("`missing' undeclared"));
    EXPECT_THAT(steps, ElementsAre("complete")); // Before the hand-over.
    EXPECT_THAT(builds.Begun(), ElementsAre(Pair("Broken", builderThread)));
    EXPECT_NE(builderThread, get_id());
}

TEST(ProgramBuilder, BuildsThoseThatComeLaterAfterAllOthers)
{
    Builds builds;
    std::latch release(1);
    // The thread is held until all four are queued. Otherwise it could start on "Sprite cuts"
    // before "Sprite" had arrived.
    ProgramBuilder builder(
        [&] {
            release.wait();
            return true;
        },
        [] {}, [] {});
    for (const auto& [name, later] :
         {std::pair{"Sprite cuts", true}, {"Sprite", false}, {"Text cuts", true}, {"Text", false}})
        builder.Queue(builds.Order(name), later);
    release.count_down();
    builder.WaitUntilIdle();
    const auto names = builds.Begun() | std::views::keys;
    // Those marked as later come last, and within both groups the order of queueing holds.
    EXPECT_THAT(std::vector<std::string>(names.begin(), names.end()),
                ElementsAre("Sprite", "Text", "Sprite cuts", "Text cuts"));
}

} // namespace
} // namespace test
