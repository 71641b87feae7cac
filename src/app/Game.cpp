#include "app/Game.h"

#include "app/AllTypes.h"
#include "engine/assets/Place.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/StoredFields.h"
#include "engine/core/Files.h"
#include "engine/reflect/Map.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <random>

namespace host {

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr double kHeadlessFrame = 1.0 / 60;

template<class T>
T ReadSetting(const Json& settings, const char* name, const std::optional<T>& fallback = {})
{
    if (settings.contains(name))
        return At(name, [&] { return ReadValue<T>(settings[name]); });
    if (!fallback)
        throw Fault("\"{}\" is missing", name);
    return *fallback;
}

fs::path GetUserDataFolder()
{
    if (const char* folder = std::getenv("XDG_DATA_HOME"); folder && *folder)
        return folder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share";
    throw Fault("there is no home folder to keep data in; give --data");
}

ApplicationInfo ReadInfo(const Json& settings, const Options& options)
{
    const auto identifier = ReadSetting<std::string>(settings, "applicationId");
    if (!StaysInsideFolder(identifier))
        throw Fault("applicationId: \"{}\" cannot name a folder", identifier);
    return {.identifier = identifier,
            .productName = ReadSetting<std::string>(settings, "productName", identifier),
            .version = ReadSetting<std::string>(settings, "version", "1.0"),
            .packageRoot = fs::canonical(options.package),
            .persistentRoot = fs::weakly_canonical(
                fs::absolute(options.data.empty() ? GetUserDataFolder() / identifier : options.data)),
            .headless = options.headless};
}

void NameLayers(const Json& settings, Layers& layers)
{
    using Numbers = Map<std::string, int>;
    const Numbers numbers = ReadSetting<Numbers>(settings, "layers", Numbers());
    for (const auto& [name, layer] : numbers)
        layers.SetName(layer, name);
}

} // namespace

Game::Game(Options options) : m_Options(std::move(options))
{
    RegisterAllTypes(m_Registry);

    const fs::path settingsFile = m_Options.package / "game.json";
    const std::string settingsText = ReadFile(settingsFile);
    At(settingsFile.string(), [&] {
        const Json settings = ParseJson(settingsText);
        m_World.Install<Application>(ReadInfo(settings, m_Options)).SetGameSettings(settings);
        NameLayers(settings, m_World.GetLayers());
        if (m_Options.scene.empty())
            m_Options.scene = ReadSetting<std::string>(settings, "firstScene");
    });

    if (m_Options.screen)
        m_World.Get<Screen>().size = *m_Options.screen;
    m_World.GetRandom().Seed(m_Options.seed.value_or(m_Options.headless ? 0 : std::random_device()()));
    m_World.SetEditAids(m_Options.editAids);
    m_World.SetSceneSource(ReadPackagedScene);
}

int Game::Run()
{
    m_World.LoadSceneNow(m_Options.scene);
    for (auto last = std::chrono::steady_clock::now(); !IsOver();) {
        const auto now = std::chrono::steady_clock::now();
        const std::chrono::duration<double> passed = now - std::exchange(last, now);
        m_World.Step(m_Options.headless ? kHeadlessFrame : passed.count());
    }
    return m_World.Get<Application>().GetExitCode().value_or(0);
}

bool Game::IsOver()
{
    return m_World.Get<Application>().GetExitCode() || m_World.GetClock().GetFrameCount() == m_Options.frames;
}

} // namespace host
