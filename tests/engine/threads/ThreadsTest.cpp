/*
 * Counts the threads the engine starts for a given number of cores. Each case runs in a child
 * process that first limits itself to some cores, then does two rounds of typical background work
 * and returns the growth in threads as its exit code. The work covers bundles, glyphs and
 * transfers, so that whatever starts threads has had its turn before the count.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleData.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Types.h"
#include "engine/net/Dispatcher.h"
#include "engine/render/Types.h"
#include "engine/ui/Types.h"
#include "engine/ui/text/DefaultFont.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "support/WorldTest.h"
#include "support/text/Fonts.h"

#include <sched.h>

namespace test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

std::size_t CountThreads()
{
    // Linux keeps one entry in this folder for each thread of the process.
    return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
}

class Threads : public WorldTest {
protected:
    Threads()
    {
        RegisterAssetsTypes(registry);
        RegisterRenderTypes(registry);
        RegisterUITypes(registry);
    }

    /// What a game does off the main thread: bundles decoded ahead, glyphs rendered for a frame and for later, and
    /// transfers, one after the other.
    void Work(int round)
    {
        BundleContent content;
        for (int i = 0; i < 20; ++i)
            content[fmt::format("{}.json", i)] = fmt::format(R"({{"number": {}}})", i);
        // Each round writes and opens a bundle under a name of its own.
        const std::string name = fmt::format("views{}", round);
        const Ref<AssetBundle> bundle = AssetBundle::Open({folder.Write(name, WriteBundleData(name, content))});
        for (const auto& [path, text] : content)
            EXPECT_EQ(bundle->LoadAsset<TextAsset>(path)->GetText(), text);
        bundle->Unload();

        Font& font = *world.Get<DefaultFont>().Get();
        GlyphAtlas& atlas = world.Get<GlyphAtlas>();
        std::u32string characters;
        // Each round takes 200 characters that no earlier round used, so the atlas can't answer
        // from glyphs it already has. Round 1 starts at U+4EC8, right after the last of round 0.
        for (char32_t character = U'\u4E00' + 200 * round; characters.size() < 200; ++character)
            characters += character;
        // The first half is wanted at once, the second is prepared in the background.
        atlas.Provide(font, characters.substr(0, 100));
        atlas.Prepare(font, characters.substr(100));
        // Waits for at least five seconds at most before it goes on, so a stuck worker doesn't
        // hang the test here.
        for (int i = 0; i < 5'000 && atlas.CountPreparing() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));

        Dispatcher& dispatcher = world.Get<Dispatcher>();
        // Waiting after each job keeps two transfers from running together, so a single thread is
        // enough for all of them, in both rounds.
        for (int job = 0; job < 3; ++job) {
            dispatcher.RunJob([](std::stop_token) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
            dispatcher.WaitForJobs();
            dispatcher.RunInBackground([](std::stop_token) {});
            dispatcher.WaitForJobs();
        }
        Step();
    }
};

TEST_F(Threads, TheEngineHasAWorkerForEachCoreButOneAndAThreadForEachTransferAtOnce)
{
    // The process's workers are sized once, so each case is a process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The process may be allowed fewer cores than the machine has, and can't be sure of getting
    // others.
    cpu_set_t usable;
    ASSERT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
    // At least one worker, otherwise one less than the cores, and 6 where twelve cores would give
    // 11.
    for (const auto& [cores, workers] : {std::pair{1, 1}, {2, 1}, {4, 3}, {12, 6}}) {
        // A case that needs more cores than there are is skipped, not failed.
        if (CPU_COUNT(&usable) < cores)
            continue;
        // The child narrows its cores before any work starts the workers, and counts threads only
        // after that and the font's set-up. With 4 cores it must exit with 3 workers + 1 transfer
        // thread = 4. The code 100 for a failed set-up matches no case.
        EXPECT_EXIT(
            {
                cpu_set_t some;
                CPU_ZERO(&some);
                for (int core = 0, taken = 0; taken < cores; ++core) {
                    // The usable cores may have gaps: of 2, 3 and 6, a case for two takes 2 and 3.
                    // The check above ensures that enough are found for the loop to end.
                    if (CPU_ISSET(core, &usable)) {
                        CPU_SET(core, &some);
                        ++taken;
                    }
                }
                if (sched_setaffinity(0, sizeof some, &some) != 0)
                    std::exit(100);
                UseDefaultFont();
                const std::size_t before = CountThreads();
                Work(0);
                Work(1);
                std::exit(static_cast<int>(CountThreads() - before));
            },
            testing::ExitedWithCode(workers + 1), "")
            << cores << " cores";
    }
}

} // namespace
} // namespace test
