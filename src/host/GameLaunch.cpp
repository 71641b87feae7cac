/*
 * Takes the program from its first scene to the running game. OnCreate claims the single launch,
 * and OnStart begins a chain: the transition, FirebaseManager, the services, the Lua environment,
 * then the hot-update script. StartupGameMain, open to scripts, loads the second bundle, and
 * RunGameMain runs its entry script and looks up the functions that OnFrame and OnFixedStep call
 * from then on. m_LoadType and the two bundle references decide where a required module is read
 * from.
 */
#include "host/GameLaunch.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TextAsset.h"
#include "engine/net/Dispatcher.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"
#include "engine/script/LuaEnvironment.h"
#include "engine/script/ProtobufModule.h"
#include "engine/ui/Canvas.h"
#include "host/NetworkManager.h"
#include "host/ResourceManager.h"
#include "host/Util.h"
#include "services/AdjustManager.h"
#include "services/FirebaseManager.h"

namespace host {
namespace {

// The time between showing the transition and starting FirebaseManager.
constexpr float kOverlaySeconds = 1.5f;
constexpr float kSecondsAfterGate = 0.1f;
constexpr const char* kHotUpdateEntry = "Assets/HotUpdate/LuaHotfix/LuaScripts/HotUpdateMain.lua.txt";
constexpr const char* kGameEntry = "Assets/HotUpdate/LuaScripts/GameMain.lua.txt";

/// Without a bundle it is read from the working folder, which lets a developer run a game's scripts unpacked.
std::string ReadScript(const Ref<AssetBundle>& bundle, const std::string& path)
{
    if (!bundle)
        return Util::ReadFileText(path);
    const Ref<TextAsset> script = bundle->LoadAsset<TextAsset>(path);
    // A bundle that lacks the script raises; there is no falling back to a loose file.
    if (!script)
        throw Fault("the bundle \"{}\" has no {}", bundle->GetName(), path);
    return script->GetText();
}

float GetGameTime()
{
    return static_cast<float>(World::Current().GetClock().GetTime());
}

} // namespace

void InitializeOnLoad::Initialize(bool redirect)
{
    World& world = World::Current();
    world.Get<Application>().targetFrameRate = 60;
    world.Get<Screen>().orientation = ScreenOrientation::LandscapeLeft;
    world.Get<Screen>().sleepTimeout = Screen::kNeverSleep;

    const std::string launch(firstSceneName);
    // Skipped when the launch scene is already active, which would otherwise be loaded a second
    // time, and when the game has no such scene.
    if (redirect && world.GetActiveScene().name != launch && HasPackagedScene(launch))
        world.LoadScene(launch);
}

void GameLaunch::OnCreate()
{
    // Launching again would find the bundles and the services of the first launch in the way.
    if (const Ref<GameLaunch> first = GetInstance(); first && first != this) {
        LogError(
            "The game has launched already, so another GameLaunch is destroyed with its object: a launch lasts for "
            "the whole run, and belongs in a scene that is loaded only once, such as \"{}\"",
            InitializeOnLoad::firstSceneName);
        GetSceneObject().DestroyNow();
        // Leaves before m_Instance is set, so the first launch keeps its place, and before a
        // member of the destroyed object is used.
        return;
    }
    // A weak reference: it does not keep the launch alive, and GetInstance gives nothing once it
    // is gone.
    m_Instance = Ref<GameLaunch>(this);
    GetSceneObject().KeepAcrossScenes();
}

void GameLaunch::OnStart()
{
    transitionRoot->SetActive(false);
    AfterTeamLogoAnim();
}

void GameLaunch::AfterTeamLogoAnim()
{
    teamLogo->SetActive(false);
    transitionRoot->SetActive(true);
    Util::ShowTransition(nullptr);
    // The method is given by name, so the text must match the one registered in Describe.
    Invoke("AfterLogoAnim", kOverlaySeconds);
}

void GameLaunch::AfterLogoAnim()
{
    // Start-up goes no further until FirebaseManager calls back. The captured reference keeps the
    // launch alive until then.
    FirebaseManager::GetInstance()->Init([self = Ref<GameLaunch>(this)] { self->StartRoutine(self->StartCo()); });
}

Routine GameLaunch::StartCo()
{
    co_await Seconds{kSecondsAfterGate};
    AdjustManager::Init();
    AdjustManager::TrackFirstOpenGame();
    // Must come before InitHotLua, which loads its bundle through the ResourceManager that Init
    // adds.
    Init();
    InitHotLua();
}

void GameLaunch::Init()
{
    GetSystem<Dispatcher>();
    GetSceneObject().AddComponent<NetworkManager>();
    GetSceneObject().AddComponent<ResourceManager>();
}

void GameLaunch::InitHotLua()
{
    m_LuaEnv = New<LuaEnvironment>();
    m_LuaEnv->AddBuiltInModule("pb", OpenProtobufModule);
    m_LoadType = LuaLoad::HotMain;
    // The loader has to be set before the entry script runs, since that script may require modules
    // at once.
    InitLuaLoader();
    StartupHotMain();
}

void GameLaunch::InitLuaLoader()
{
    m_LuaEnv->SetModuleLoader(
        [self = Ref<GameLaunch>(this)](const std::string& name) { return self->ReadModule(name); });
}

LuaEnvironment::ModuleScript GameLaunch::ReadModule(std::string name) const
{
    // Dots become folders: "LuaScripts.ui.Panel" is read from
    // "Assets/HotUpdate/LuaScripts/ui/Panel.lua.txt".
    std::ranges::replace(name, '.', '/');
    const std::string path = fmt::format("{}/{}.lua.txt", m_LuaRoot, name);
    // A hot-update bundle that the scripts have unloaded is no reason to turn to loose files.
    if (!m_HotFixAbLua.GetIdentity())
        return {ReadScript(nullptr, path), path};
    const Ref<AssetBundle>& bundle = m_LoadType == LuaLoad::HotMain ? m_HotFixAbLua : m_GameMainAbLua;
    // Raised for modules required between StartupGameMain, which switches m_LoadType, and
    // RunGameMain, which sets the game's bundle.
    if (!bundle)
        throw Fault("the bundle of {} is not loaded", path);
    return {ReadScript(bundle, path), path};
}

void GameLaunch::StartupHotMain()
{
    const std::string name(kHotfixBundle);
    const std::string file = fmt::format("{}/{}/{}", Util::GetStreamAssetPath(), kBundleFolder, name);
    // If this gives no bundle, the entry script and the modules are read as loose files.
    m_HotFixAbLua = ResourceManager::GetInstance()->LoadFromFile(name, file);
    m_LuaEnv->Run(ReadScript(m_HotFixAbLua, kHotUpdateEntry), kHotUpdateEntry);
    // Asked for after the entry script has returned, so the transition covers its run.
    Invoke("CloseTransitionNextFrame", 0);
}

void GameLaunch::CloseTransitionNextFrame()
{
    Util::CloseTransition(nullptr);
}

void GameLaunch::StartupGameMain()
{
    m_LoadType = LuaLoad::GameMain;
    if (!m_LuaUpdate)
        LogInfo("luaUpdate = null");
    // The callback's flag is ignored: RunGameMain looks the bundle up itself, and without one
    // ReadScript turns to the working folder.
    ResourceManager::GetInstance()->LoadAssetBundleAsyncPreferPersist(
        m_GameMainLuaAssetName, [self = Ref<GameLaunch>(this)](bool) { self->RunGameMain(); }, nullptr);
}

void GameLaunch::RunGameMain()
{
    // Loaded bundles are looked up by their hash name, not by the plain asset name.
    const std::string fileName = ResourceManager::GetInstance()->GetAssetBundleHashName(m_GameMainLuaAssetName);
    m_GameMainAbLua = ResourceManager::GetAssetBundleByName(fileName);
    m_LuaEnv->Run(ReadScript(m_GameMainAbLua, kGameEntry), kGameEntry);
    // Looked up after the entry script has run, because that is what defines them. Keeping them
    // saves a search by name in each frame.
    m_LuaUpdate = m_LuaEnv->FindFunction<void()>("GameMain.update");
    m_LuaFixedUpdate = m_LuaEnv->FindFunction<void()>("GameMain.fixedUpdate");
}

void GameLaunch::OnFixedStep()
{
    m_LuaFixedUpdate.CallIfSet();
}

void GameLaunch::OnFrame()
{
    // Until the game's script has supplied an update function, the clean-up tick below does not
    // run either.
    if (!m_LuaUpdate)
        return;
    m_LuaUpdate();
    // With the last tick at 10.0 and an interval of 1, a frame at 11.0 does nothing and one at
    // 11.02 ticks. The time is then read afresh, so a long stall is followed by one tick, not by
    // several to catch up.
    if (GetGameTime() - lastGCTime > GCInterval) {
        m_LuaEnv->Tick();
        lastGCTime = GetGameTime();
    }
}

void GameLaunch::OnPause(bool paused)
{
    const auto now = static_cast<float>(World::Current().GetClock().GetRealTime());
    if (paused)
        CheckoutTime.Add(now);
    else if (!CheckoutTime.IsEmpty())
        CheckoutDuration.Add(now - CheckoutTime.Items().back());
}

void GameLaunch::InitCheckoutList()
{
    CheckoutTime = List<float>();
    CheckoutDuration = List<float>();
}

Ref<Table> GameLaunch::GetGlobal() const
{
    // Needs the environment, so it may be called only after InitHotLua has made it.
    return m_LuaEnv->GetGlobals();
}

void GameLaunch::HandleReport() const
{
    // May be called before the environment exists, and then does nothing.
    if (m_LuaEnv)
        m_LuaEnv->FindFunction<void()>("GameMain.handleReport").CallIfSet();
}

void LoadingScene::OnStart()
{
    World::Current().LoadScene(std::string(kNextScene));
}

void Describe(Type<GameLaunch>& type)
{
    type.Summary("Brings the services up, owns the Lua environment, runs the entry scripts and passes the ticks on.");
    using enum GameLaunch::LuaLoad;

    type.Base<Component>();
    type.Enum<GameLaunch::LuaLoad>("LuaLoad", {{"HotMain", HotMain}, {"GameMain", GameMain}},
                                   "Which bundle `require` reads.");
    type.StaticField("lastGCTime", &GameLaunch::lastGCTime);
    type.StaticField("GCInterval", &GameLaunch::GCInterval);
    type.Field("isCurorSimulator", &GameLaunch::isCurorSimulator);
    type.Field("canvas", &GameLaunch::canvas);
    type.Field("teamLogo", &GameLaunch::teamLogo);
    type.Field("transitionRoot", &GameLaunch::transitionRoot);
    type.Field("CheckoutTime", &GameLaunch::CheckoutTime);
    type.Field("CheckoutDuration", &GameLaunch::CheckoutDuration);
    type.Property("luaEnv", &GameLaunch::getLuaEnv);
    type.Property("Global", &GameLaunch::GetGlobal);
    type.StaticMethod("GetInstance", &GameLaunch::GetInstance);
    type.Method("getLuaEnv", &GameLaunch::getLuaEnv);
    type.Method("StartupGameMain", &GameLaunch::StartupGameMain);
    type.Method("HandleReport", &GameLaunch::HandleReport);
    type.Method("GetCheckoutTimeList", &GameLaunch::GetCheckoutTimeList);
    type.Method("GetCheckoutDurationList", &GameLaunch::GetCheckoutDurationList);
    type.Method("InitCheckoutList", &GameLaunch::InitCheckoutList).Private();
    // This and the next are registered because Invoke is given their names; renaming one means
    // changing both places.
    type.Method("AfterLogoAnim", &GameLaunch::AfterLogoAnim).Private();
    type.Method("CloseTransitionNextFrame", &GameLaunch::CloseTransitionNextFrame).Private();
}

void Describe(Type<LoadingScene>& type)
{
    type.Summary("Goes on to the scene \"init\" in its first frame.");
    type.Base<Component>();
}

void Describe(Type<LuaDestroy>& type)
{
    type.Summary("Tells a script that its object is being destroyed.");
    type.Base<Component>();
    type.Field("destroyCb", &LuaDestroy::destroyCb);
    type.Method("RegistDestroyCb", &LuaDestroy::RegistDestroyCb);
}

} // namespace host
