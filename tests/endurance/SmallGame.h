#pragma once

#include "engine/core/RandomSource.h"
#include "support/programs/Programs.h"

namespace engine {
class LuaEnvironment;
}

namespace test {

/// The sanitizers make every round much slower.
constexpr int Rounds([[maybe_unused]] int optimised, [[maybe_unused]] int sanitized)
{
#ifdef __SANITIZE_ADDRESS__
    return sanitized;
#else
    return optimised;
#endif
}

/// Another for each shard of a test, and the same in every run. For a longer search, repeat the tests with other
/// numbers in PUZZLEHOST_TEST_SEED.
std::uint32_t GetSeed(int shard);

/// The game in this folder, with the sample's update scripts.
struct SmallGame : TestGame {
    SmallGame();

    /// Hashed and signed. The bundle "room" says the version too, in Version.txt.
    void PackVersion(int version, const std::string& bundleServer = {}) const;
    void WritePlayScript(std::string_view text) const;

    const std::filesystem::path key = folder / "key.pem";
};

/// The small game in this process, with a window, once its scripts have started and loaded the bundle "room".
class RunningGameTest : public WorldTest {
protected:
    RunningGameTest();

    engine::Value Run(std::string_view script) const;
    /// Also those that have asked to be kept across scenes.
    void DestroyAllButTheLaunch();
    /// A scene for each class of component, with one of them, and something in each of its fields.
    std::vector<std::string> WriteSceneForEachComponent();

    SmallGame game;
    engine::Ref<engine::LuaEnvironment> lua;
};

} // namespace test
