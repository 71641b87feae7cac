/*
 * Gives each test a world of its own, together with helpers that undo what the test did to the
 * process around it. The helpers work by construction and destruction: they take hold of a folder,
 * the environment or the log, and give it back or check it when they go. The fixture declares its
 * log first, so that it goes last and also sees errors raised while the world and the folder are
 * torn down.
 */
#include "support/WorldTest.h"

#include "engine/core/Files.h"
#include "engine/reflect/Types.h"
#include "engine/scene/Application.h"
#include "engine/scene/Types.h"

#include <cstdlib>

namespace test {

using namespace engine;
namespace fs = std::filesystem;

fs::path SourceFolder()
{
    return SOURCE_DIR;
}

fs::path BuildFolder()
{
    return BUILD_DIR;
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = fs::temp_directory_path() / "puzzlehost-XXXXXX";
    // Replaces the six X in place with characters that make the name unique, so the pattern is the
    // real path afterwards.
    if (!mkdtemp(pattern.data()))
        throw Fault("cannot make {}", pattern);
    m_Path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    engine::FinishFileWrites(); // Or a save on its way would fail, and say so in another test's log.
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of a destructor.
    fs::remove_all(m_Path, ignored);
}

fs::path TemporaryFolder::Write(const fs::path& relative, std::string_view content) const
{
    const fs::path path = m_Path / relative;
    fs::create_directories(path.parent_path());
    ReplaceFile(path, content);
    return path;
}

RestoredEnvironment::RestoredEnvironment(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // An unset variable is kept apart from one set to an empty text, since the destructor must
        // unset the first and set the second.
        m_Old.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
}

RestoredEnvironment::~RestoredEnvironment()
{
    for (const auto& [name, value] : m_Old) {
        if (value)
            setenv(name.c_str(), value->c_str(), true);
        else
            unsetenv(name.c_str());
    }
}

LogCapture::LogCapture()
    : m_Listener([this](LogLevel level, std::string_view message) {
          // Messages may come from another thread while the test takes some.
          std::lock_guard lock(m_Mutex);
          m_Messages[level].emplace_back(message);
      })
{
}

LogCapture::~LogCapture()
{
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "errors were logged that the test did not expect";
}

std::vector<std::string> LogCapture::Take(LogLevel level)
{
    std::lock_guard lock(m_Mutex);
    // Leaves an empty list behind, so the next call returns only what was logged since.
    return std::exchange(m_Messages[level], {});
}

WorldTest::WorldTest()
{
    RegisterReflectTypes(registry);
    RegisterSceneTypes(registry);
    world.GetLayers().SetName(7, "GameStage");
    world.GetLayers().SetName(8, "GameStageWindow");
    world.GetLayers().SetName(9, "SceneObjectHideLayer");
    world.Install<Application>(ApplicationInfo{.identifier = "org.example.test",
                                               .productName = "Test",
                                               .version = "1.0",
                                               .packageRoot = folder / "package",
                                               .persistentRoot = folder / "data"});
}

void WorldTest::Step(int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        world.Step(1.0 / 60);
}

void WorldTest::StepSeconds(double seconds)
{
    // Rounds to whole frames: 0.5 s is 30 frames, and 0.001 s is none.
    Step(RoundToInt(seconds * 60));
}

} // namespace test
