/*
 * Sets a world up from a package and the command line's options, and plays it to its end. The
 * constructor registers the types, reads game.json and then prepares the world; Run loads the
 * first scene and steps until IsOver. A replay only notes the screenshots it wants in
 * m_ScreenshotsDue, which Run saves once the step is done. Headless runs use a fixed step and wait
 * for transfers, so that a run does not hang on the speed of machine or server.
 */
#include "app/Game.h"

#include "app/AllTypes.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/Place.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/StoredFields.h"
#include "engine/core/Files.h"
#include "engine/input/QuitSignals.h"
#include "engine/input/Replay.h"
#include "engine/input/WindowEvents.h"
#include "engine/net/Dispatcher.h"
#include "engine/net/Http.h"
#include "engine/reflect/Map.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/Mixer.h"
#include "host/GameLaunch.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <random>

namespace host {

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The same step whatever the machine's speed: 3000 frames make 50 seconds of the game's time.
constexpr double kHeadlessFrame = 1.0 / 60;
/// Headless frames wait for the transfers, so each must end: a server that keeps sending a byte now and then would
/// escape the time-out for silence.
constexpr std::chrono::minutes kLongestHeadlessTransfer{5};

// The fallback serves only a setting that is absent; it does not stand in for one that is present
// but cannot be read.
template<class T>
T ReadSetting(const Json& settings, const char* name, const std::optional<T>& fallback = {})
{
    if (settings.contains(name))
        return At(name, [&] { return ReadValue<T>(settings[name]); });
    if (!fallback)
        throw Fault("\"{}\" is missing", name);
    return *fallback;
}

// A variable that is set but empty counts as not set.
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
    // The home folder is looked up only without --data, so a run that gives one works where HOME
    // is missing. The package must exist for canonical, while weakly_canonical takes a data folder
    // that is yet to be made.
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
    At("layers", [&] {
        for (const auto& [name, layer] : numbers)
            layers.SetName(layer, name);
    });
}

void SaveScreenshot(const fs::path& png)
{
    ReplaceFile(png, Graphics::CaptureScreen()->EncodeToPNG());
}

/// Played as it is, a game's folder would get as far as its first script, and fail there for want of bundles.
void CheckIsPackage(const fs::path& folder)
{
    if (fs::exists(folder / "game.json") && !fs::exists(folder / kPackageMark))
        throw Fault("{0} is a game's folder, not a package, which puzzlehost-pack marks with {1}. Pack it first with "
                    "`puzzlehost-pack {0} PACKAGE`, and play PACKAGE",
                    folder.string(), kPackageMark);
}

/// The name of a scene's file is taken as well.
std::string GetSceneName(std::string name)
{
    constexpr std::string_view kExtension = ".json";
    if (name.ends_with(kExtension))
        name.resize(name.size() - kExtension.size());
    return name;
}

} // namespace

Game::Game(Options options) : m_Options(std::move(options))
{
    RegisterAllTypes(m_Registry);

    CheckIsPackage(m_Options.package);
    const fs::path settingsFile = m_Options.package / "game.json";
    const std::string settingsText = ReadFile(settingsFile);
    Json settings;
    ApplicationInfo info;
    At(settingsFile.string(), [&] {
        settings = ParseJson(settingsText);
        info = ReadInfo(settings, m_Options);
        NameLayers(settings, m_World.GetLayers());
        // firstScene is read only when no scene was given, so game.json may lack it otherwise.
        m_FirstScene =
            m_Options.scene.empty() ? ReadSetting<std::string>(settings, "firstScene") : GetSceneName(m_Options.scene);
    });
    // Not a fault of game.json: the data folder may be another run's.
    m_World.Install<Application>(std::move(info)).SetGameSettings(settings);

    if (m_Options.screen)
        m_World.Get<Screen>().size = *m_Options.screen;
    if (m_Options.headless)
        SetLongestTransfer(kLongestHeadlessTransfer);
    // A given seed wins. Otherwise a headless run takes 0, so that a replay meets the same numbers
    // again, and any other run draws a fresh one.
    m_World.GetRandom().Seed(m_Options.seed.value_or(m_Options.headless ? 0 : std::random_device()()));
    m_World.SetEditAids(m_Options.editAids);
    if (!m_Options.sound.empty()) {
        m_SoundFile = std::make_unique<FileReplacement>(m_Options.sound);
        m_World.Get<Mixer>().StartRecording();
    }
    m_World.SetSceneSource(ReadPackagedScene);
    ConnectInput();
    m_World.Install<Window>(/*fitDisplay=*/!m_Options.screen);
}

void Game::ConnectInput()
{
    ListenToQuitSignals(m_World);
    ListenToWindow(m_World);
    if (m_Options.input.empty())
        return;
    Replay(ReadFile(m_Options.input), m_Options.input.string()).Play(m_World, [this](const fs::path& png) {
        m_ScreenshotsDue.push_back(png);
    });
}

int Game::Run()
{
    m_World.LoadSceneNow(m_FirstScene);
    // Only a game started at its own firstScene asks for the redirect.
    InitializeOnLoad::Initialize(/*redirect=*/m_Options.scene.empty());
    while (!IsOver()) {
        if (m_Options.headless)
            WaitForJobs();
        m_World.Step(m_Options.headless ? kHeadlessFrame : m_World.Get<Window>().WaitForNextFrame());
        // The list is emptied as it is taken, so that no path is saved again after the next step.
        for (const fs::path& png : std::exchange(m_ScreenshotsDue, {}))
            SaveScreenshot(png);
    }
    if (!m_Options.screenshot.empty())
        SaveScreenshot(m_Options.screenshot);
    // Reached only when the frames ran without a fault, so a run that raises commits no recording.
    if (m_SoundFile) {
        m_SoundFile->Write(EncodeWav(m_World.Get<Mixer>().GetRecording(), SoundDevice::kMixFrequency));
        m_SoundFile->Commit();
    }
    // Gives 0 as well when the frames were used up before the game quit.
    return m_World.Get<Application>().GetExitCode().value_or(0);
}

// A world without a Dispatcher has nothing to wait for.
void Game::WaitForJobs()
{
    // A frame that started while an answer was on its way would make the run depend on the server's speed.
    if (Dispatcher* dispatcher = m_World.Find<Dispatcher>())
        dispatcher->WaitForJobs();
}

// An exit code of 0 ends the run too, since it is the presence of a code that counts. Without a
// number of frames the optional is empty and equals no count, so only quitting ends the run.
bool Game::IsOver()
{
    return m_World.Get<Application>().GetExitCode() || m_World.GetClock().GetFrameCount() == m_Options.frames;
}

} // namespace host
