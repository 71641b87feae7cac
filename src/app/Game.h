#pragma once

#include "engine/core/Files.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <optional>

namespace host {

/// The command line of puzzlehost. What is empty was not given.
struct Options {
    std::filesystem::path package;
    std::filesystem::path data;
    std::optional<engine::Vector2Int> screen;
    std::string scene;
    bool headless = false;
    std::optional<int> frames;
    std::filesystem::path input;
    std::filesystem::path screenshot;
    /// Only headless.
    std::filesystem::path sound;
    std::optional<std::uint32_t> seed;
    bool editAids = false;
};

/// A packed game, from its first scene to its exit.
class Game {
public:
    /// Raises when the package cannot be read or the window cannot be opened.
    explicit Game(Options options);

    /// Loads the first scene, or raises, and runs frames until the game quits or they are used up. Gives the exit code.
    int Run();

private:
    void ConnectInput();
    /// Headless, before each frame.
    void WaitForJobs();
    bool IsOver();

    Options m_Options;
    std::string m_FirstScene;
    std::vector<std::filesystem::path> m_ScreenshotsDue;  // Of the frame that is running.
    std::unique_ptr<engine::FileReplacement> m_SoundFile; // Opened at once, so that a wrong path fails at once.
    engine::Registry m_Registry;
    engine::World m_World{m_Registry};
};

} // namespace host
