#pragma once

#include "engine/core/Clock.h"
#include "engine/core/RandomSource.h"
#include "engine/reflect/Event.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Roster.h"
#include "engine/scene/SceneObject.h"

#include <deque>
#include <memory>

namespace engine {

class Registry;
class Scheduler;

/// Where in a frame the systems run. World::Step has the whole order.
enum class Phase {
    Input,   ///< The only one that also runs while the game is paused.
    Physics, ///< In each fixed step.
    UIEvents,
    Gestures,
    Dispatch,
    Tweens,
    Animation,
    Particles,
    Sound,
    Layout,
    Draw,
    Present, ///< After the end-of-frame routines, which can still read what was drawn.
};

/// A part of the engine with state of its own, of which a world has at most one: physics, drawing, sound.
/// Its constructor takes the World first, and asks there to be run in its phases.
class System {
public:
    System() = default;
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    /// The world is ending: every scene object is destroyed, and every system still exists. Stop threads and drop Refs
    /// here, so that what they hold is freed while the systems that it needs are there.
    virtual void Shutdown() {}
};

enum class LoadSceneMode { Single, Additive };

struct Scene {
    std::string name;
};

/// The running game: its objects, its clock, its systems, and the order of a frame. There is one at a time.
class World {
public:
    /// Gives a scene's roots, dormant, or raises.
    using SceneSource = std::function<std::vector<Ref<SceneObject>>(const std::string& name)>;

    explicit World(const Registry& registry);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Raises when there is none.
    static World& Current()
    {
        if (!s_Current) [[unlikely]]
            RaiseNoWorld();
        return *s_Current;
    }
    static bool Exists() { return s_Current != nullptr; }

    const Registry& GetRegistry() const { return m_Registry; }
    Clock& GetClock() { return m_Clock; }
    RandomSource& GetRandom() { return m_Random; }
    Layers& GetLayers() { return m_Layers; }

    /// Runs one frame, `realSeconds` after the last.
    void Step(double realSeconds);

    /// Sends OnPause to every enabled component. While paused, a frame is only input and real time.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }

    /// Makes the system, or raises when there is one already. Systems are destroyed in the reverse order.
    template<class T, class... Args>
    T& Install(Args&&... args)
    {
        if (Find<T>())
            throw Fault("the system {} is installed already", typeid(T).name());
        return static_cast<T&>(AddSystem(SystemId<T>(), std::make_unique<T>(*this, std::forward<Args>(args)...)));
    }

    /// A system that needs nothing but the world is made on first use. For any other, raises if it was not installed.
    template<class T>
    T& Get()
    {
        if (T* system = Find<T>())
            return *system;
        if constexpr (std::is_constructible_v<T, World&>)
            return Install<T>();
        else
            throw Fault("the system {} is not installed", typeid(T).name());
    }

    template<class T>
    T* Find() const
    {
        const std::size_t id = SystemId<T>();
        return id < m_SystemsById.size() ? static_cast<T*>(m_SystemsById[id]) : nullptr;
    }

    /// Runs `task` in that phase of every frame from now on. A fault in it is logged.
    void Schedule(Phase phase, std::function<void()> task);

    void SetSceneSource(SceneSource source) { m_SceneSource = std::move(source); }
    /// Loads at the end of the frame. A scene that cannot be read is logged, and the present one stays.
    void LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Only between frames. Raises when the scene cannot be read.
    void LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    const Scene& GetActiveScene() const { return m_ActiveScene; }
    /// Raised after the new scene's OnCreate and OnEnable hooks, before its OnStart hooks.
    Event<Scene, LoadSceneMode> sceneLoaded;

    /// The live list: copy it before doing anything that may change it.
    const std::vector<Transform*>& GetRoots() const { return m_Roots; }

    /// In the whole scene, depth first.
    template<class T>
    std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) const
    {
        std::vector<Ref<T>> found;
        for (const SceneObject* object : GetAllObjects(inactive))
            object->Collect(found);
        return found;
    }
    std::vector<SceneObject*> GetAllObjects(Inactive inactive) const;

    /// With edit aids on, whatever is loaded gets its OnValidate, and the gizmos are drawn.
    bool HasEditAids() const { return m_EditAids; }
    void SetEditAids(bool on) { m_EditAids = on; }

private:
    friend class Component;
    friend class SceneObject;
    friend class Transform;
    friend void Destroy(const Ref<Entity>& entity, float delay);

    struct Doomed {
        Ref<Entity> entity;
        double due;
    };

    template<class T>
    static std::size_t SystemId()
    {
        static const std::size_t id = NextSystemId();
        return id;
    }
    static std::size_t NextSystemId();
    [[noreturn, gnu::noinline]] static void RaiseNoWorld();
    System& AddSystem(std::size_t id, std::unique_ptr<System> system);

    void Run(Phase phase);
    void RunFixedSteps();
    void StartNewComponents();
    void RunFrameHooks();
    void DestroyDoomed();
    void LoadRequestedScenes();
    void DestroyRoots(bool keptToo);

    static inline World* s_Current = nullptr; // Asked for many times in each frame, so Current is inlined.

    const Registry& m_Registry;
    Clock m_Clock;
    RandomSource m_Random;
    Layers m_Layers;
    std::unique_ptr<Scheduler> m_Scheduler;

    std::vector<std::unique_ptr<System>> m_Systems;
    std::vector<System*> m_SystemsById;
    std::array<std::deque<std::function<void()>>, static_cast<int>(Phase::Present) + 1> m_Tasks;

    std::vector<Transform*> m_Roots;
    Roster<SceneObject> m_DormantRoots;
    Roster<Component> m_Starting;
    Roster<Component> m_FixedSteppers;
    Roster<Component> m_Framers;
    std::vector<Doomed> m_Doomed;

    SceneSource m_SceneSource;
    Scene m_ActiveScene;
    std::vector<std::pair<std::string, LoadSceneMode>> m_RequestedScenes;
    bool m_Paused = false;
    bool m_EditAids = false;
};

/// The current world's system of that class.
template<class T>
T& GetSystem()
{
    return World::Current().Get<T>();
}

} // namespace engine
