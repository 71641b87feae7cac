/*
 * Holds what the process knows of itself and ties its settings to the life of the world.
 * Construction makes the data folder, takes hold of it and then sets up the settings inside it,
 * and Shutdown saves them. Scripts see this through static members that look the system up again
 * at each call, so they keep no pointer to it.
 */
#include "engine/scene/Application.h"

#include "engine/core/Files.h"
#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Type.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

const std::filesystem::path& PrepareDataFolder(const std::filesystem::path& persistentRoot)
{
    // A folder that already exists is no error, though create_directories then returns false. That
    // is why the error code is tested and not the result.
    std::error_code error;
    std::filesystem::create_directories(persistentRoot, error);
    if (error)
        throw Fault("cannot make the data folder {}: {}", persistentRoot.string(), error.message());
    return persistentRoot;
}

const ApplicationInfo& Info()
{
    return GetSystem<Application>().GetInfo();
}

} // namespace

// Members are initialized in the order of their declaration. m_Info must come first, since the
// folder and the settings path are read from it after `info` has been moved from.
Application::Application(World&, ApplicationInfo info)
    : m_Info(std::move(info)),
      m_Hold(PrepareDataFolder(m_Info.persistentRoot)),
      m_Settings(m_Info.persistentRoot / "settings.json"),
      m_GameSettings(std::make_shared<Json>())
{
}

// A name that is not found, or a call before any settings were set, gives one shared null value.
// Otherwise the reference points into the current settings, so do not keep it across
// SetGameSettings, which may free them.
const Json& Application::GetGameSetting(std::string_view name) const
{
    static const Json missing;
    const auto found = m_GameSettings->find(std::string(name));
    return found == m_GameSettings->end() ? missing : *found;
}

void Application::SetGameSettings(const Json& settings)
{
    m_GameSettings = std::make_shared<Json>(settings);
}

void Application::Shutdown()
{
    m_Settings.Save();
}

void Describe(Type<Application>& type)
{
    type.Summary("What the process knows of itself, and the settings that it keeps between runs.");
    type.StaticProperty("identifier", [] { return Info().identifier; });
    type.StaticProperty("productName", [] { return Info().productName; });
    type.StaticProperty("version", [] { return Info().version; });
    type.StaticProperty("packageRoot", [] { return Info().packageRoot.string(); });
    type.StaticProperty("persistentRoot", [] { return Info().persistentRoot.string(); });
    type.StaticProperty("isHeadless", [] { return Info().headless; });
    type.StaticProperty(
        "targetFrameRate", [] { return GetSystem<Application>().targetFrameRate; },
        [](int rate) { GetSystem<Application>().targetFrameRate = rate; });
    // A script that calls Quit without an argument ends with exit code 0.
    type.StaticMethod("Quit", [](int exitCode) { GetSystem<Application>().Quit(exitCode); }).Defaults(0);
    type.StaticMethod("GetGameSetting", [](const std::string& name) {
        return JsonToValue(GetSystem<Application>().GetGameSetting(name));
    });
}

} // namespace engine
