#pragma once

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/StoredSettings.h"
#include "engine/scene/World.h"

#include <filesystem>

namespace engine {

struct ApplicationInfo {
    std::string identifier;
    std::string productName;
    std::string version;
    /// Read-only: what was packed.
    std::filesystem::path packageRoot;
    /// Writable, and made if it is missing.
    std::filesystem::path persistentRoot;
    /// No window and no sound device: everything is drawn and mixed off screen, a frame at a time.
    bool headless = true;
};

/// What the process knows of itself, and the settings that it keeps between runs.
class Application : public System {
public:
    Application(World& world, ApplicationInfo info);

    const ApplicationInfo& GetInfo() const { return m_Info; }
    /// Saved when the world ends, at the latest.
    StoredSettings& GetSettings() { return m_Settings; }

    /// A top-level member of game.json, or null. Each library reads its own, and the scripts theirs.
    const Json& GetGameSetting(std::string_view name) const;
    void SetGameSettings(const Json& settings);

    /// The program ends after this frame.
    void Quit(int exitCode = 0) { m_ExitCode = exitCode; }
    std::optional<int> GetExitCode() const { return m_ExitCode; }

    void Shutdown() override;

    /// Frames a second in a window; 0 or less means as many as the display shows.
    int targetFrameRate = 60;

private:
    friend void Describe(Type<Application>&);

    ApplicationInfo m_Info;
    FolderHold m_Hold; // Ends after the settings' last save.
    StoredSettings m_Settings;
    std::shared_ptr<const Json> m_GameSettings;
    std::optional<int> m_ExitCode;
};

} // namespace engine
