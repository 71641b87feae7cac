#pragma once

#include "engine/assets/PackageFiles.h"
#include "engine/script/LuaEnvironment.h"
#include "support/Host.h"

namespace engine {
class AssetBundle;
class Canvas;
class Table;
} // namespace engine

namespace host {

/// What the program does once, after it has loaded the first scene.
struct InitializeOnLoad {
    static constexpr std::string_view firstSceneName = kLaunchScene;

    /// Sets the screen up. With `redirect`, a game that has the launch scene but began in another is sent there.
    static void Initialize(bool redirect);
};

/// Brings the services up, owns the Lua environment, runs the two entry scripts, and passes the ticks on to the game.
/// Its scene must also hold a Util and a FirebaseManager. There is one launch a run: one made while another lives logs
/// why and destroys its own object, and with it the services beside it.
class GameLaunch : public Component {
public:
    /// Which bundle `require` reads.
    enum class LuaLoad { HotMain, GameMain };

    /// The game time of the last clean-up tick, and the seconds between two.
    static inline float lastGCTime = 0;
    static inline float GCInterval = 1;

    /// These two are for the scripts' own use.
    bool isCurorSimulator = false;
    Ref<Canvas> canvas;
    Ref<SceneObject> teamLogo;
    Ref<SceneObject> transitionRoot;
    /// The real time of each pause, and how long after the last pause each resume came.
    List<float> CheckoutTime;
    List<float> CheckoutDuration;

    static Ref<GameLaunch> GetInstance() { return m_Instance.Lock(); }

    /// Empty until the hot-update script is about to run.
    const Ref<LuaEnvironment>& getLuaEnv() const { return m_LuaEnv; }
    Ref<Table> GetGlobal() const;

    /// Loads the game's scripts and runs "GameMain". The hash table and any download must be in place by now. Until the
    /// bundle has arrived, no module can be required.
    void StartupGameMain();
    /// Calls "GameMain.handleReport", if there is such a function.
    void HandleReport() const;

    List<float> GetCheckoutTimeList() const { return CheckoutTime; }
    List<float> GetCheckoutDurationList() const { return CheckoutDuration; }

    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnPause(bool paused) override;

private:
    friend void Describe(Type<GameLaunch>&);

    static constexpr std::string_view m_LuaRoot = "Assets/HotUpdate";
    static constexpr const char* m_GameMainLuaAssetName = "luascripts";
    static inline WeakRef<GameLaunch> m_Instance;

    // Start-up, in its order.
    void AfterTeamLogoAnim();
    void AfterLogoAnim();
    Routine StartCo();
    void Init();
    void InitHotLua();
    void InitLuaLoader();
    void StartupHotMain();
    void CloseTransitionNextFrame();
    void RunGameMain();

    LuaEnvironment::ModuleScript ReadModule(std::string name) const;
    void InitCheckoutList();

    Ref<LuaEnvironment> m_LuaEnv;
    Ref<AssetBundle> m_HotFixAbLua;
    Ref<AssetBundle> m_GameMainAbLua;
    LuaLoad m_LoadType = LuaLoad::HotMain;
    Callback<void()> m_LuaUpdate;
    Callback<void()> m_LuaFixedUpdate;
};

/// Goes on to the scene "init" in its first frame.
class LoadingScene : public Component {
public:
    static constexpr std::string_view kNextScene = kSceneAfterLaunch;

    void OnStart() override;

private:
    friend void Describe(Type<LoadingScene>&);
};

/// Tells a script that its object is being destroyed.
class LuaDestroy : public Component {
public:
    Callback<void()> destroyCb;

    void RegistDestroyCb(Callback<void()> cb) { destroyCb = std::move(cb); }

    void OnDestroy() override { destroyCb.CallIfSet(); }

private:
    friend void Describe(Type<LuaDestroy>&);
};

} // namespace host
