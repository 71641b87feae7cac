/*
 * Runs the game frame by frame: Step advances the clock, then hands control in a fixed order to
 * the systems' phase tasks, the component hooks and the scheduler's routines. Delayed destruction
 * and requested scenes wait in lists until the frame has been presented, and stay there while the
 * game is paused. Ended objects are freed last in a frame. The destructor takes the world down in
 * stages, objects before systems, and the world stays current until the last system is gone.
 */
#include "engine/scene/World.h"

#include "engine/core/Files.h"
#include "engine/core/Work.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

/// How often a pass is repeated for what its own hooks have added, before the rest waits for the next frame.
constexpr int kMostRounds = 32;

} // namespace

World::World(const Registry& registry) : m_Registry(registry), m_Scheduler(std::make_unique<Scheduler>(m_Clock))
{
    if (s_Current)
        throw Fault("there is a world already");
    s_Current = this;
}

World::~World()
{
    // Repeated because an OnDestroy hook may make new objects, and bounded so that hooks which
    // always do so cannot hang the shutdown. It runs again after the systems' Shutdown, which may
    // also have made some.
    const auto destroyObjects = [this] {
        for (int round = 0; round < kMostRounds && !(m_Roots.empty() && m_DormantRoots.IsEmpty()); ++round) {
            DestroyRoots(true);
            m_DormantRoots.ForEach([](SceneObject& root) { root.DestroyNow(); });
        }
    };
    destroyObjects();
    for (std::size_t i = m_Systems.size(); i-- > 0;)
        Guard("shutdown", [&] { m_Systems[i]->Shutdown(); });
    destroyObjects();

    // A new scheduler takes the old one's place before the old one is freed, so whatever runs
    // while its calls are released still finds one. The lists below are emptied now because what
    // they hold may need a system when freed.
    m_Scheduler = std::make_unique<Scheduler>(m_Clock);
    m_Tasks = {};
    m_Doomed.clear();
    m_SceneSource = nullptr;
    sceneLoaded.RemoveAllListeners();
    Object::FreeEnded();
    while (!m_Systems.empty()) {
        std::unique_ptr<System> last = std::move(m_Systems.back());
        m_Systems.pop_back();
        // The slot is cleared before the system is destroyed, so that Find gives null and not a
        // half-destroyed system.
        std::replace(m_SystemsById.begin(), m_SystemsById.end(), last.get(), static_cast<System*>(nullptr));
        last.reset();
        Object::FreeEnded();
    }
    s_Current = nullptr;
}

void World::RaiseNoWorld()
{
    throw Fault("there is no world");
}

void World::Step(double realSeconds)
{
    m_Clock.Advance(realSeconds, m_Paused);
    Run(Phase::Input);
    // Tested after Input, so a pause set by an input task already stops the rest of this frame.
    if (!m_Paused) {
        // Fixed steps come before the starts, so a component that starts in this frame gets its
        // first OnFixedStep in a later one.
        RunFixedSteps();
        StartNewComponents();
        Run(Phase::UIEvents);
        Run(Phase::Gestures);
        RunFrameHooks();
        Run(Phase::Dispatch);
        m_Scheduler->RunCalls();
        m_Scheduler->ResumeRoutines(Scheduler::Pass::Frame);
        Run(Phase::Tweens);
        Run(Phase::Animation);
        Run(Phase::Particles);
        Run(Phase::Sound);
        Run(Phase::Layout);
        Run(Phase::Draw);
        m_Scheduler->ResumeRoutines(Scheduler::Pass::EndOfFrame);
        Run(Phase::Present);
        DestroyDoomed();
        LoadRequestedScenes();
    }
    Object::FreeEnded();
}

void World::Run(Phase phase)
{
    // By index: a task may make a system, which schedules more.
    const auto& tasks = m_Tasks[static_cast<int>(phase)];
    // The size is read each time, so a task added to this phase runs in the same pass. The list is
    // a deque because push_back leaves its elements in place, where a vector could move the
    // function that is running.
    for (std::size_t i = 0; i < tasks.size(); ++i)
        Guard("engine", tasks[i]);
}

void World::RunFixedSteps()
{
    while (m_Clock.NextFixedStep()) {
        m_FixedSteppers.ForEach([](Component& component) {
            if (component.HasStarted())
                component.Guarded("OnFixedStep", [&] { component.OnFixedStep(); });
        });
        Run(Phase::Physics);
        m_Scheduler->ResumeRoutines(Scheduler::Pass::FixedStep);
    }
}

void World::StartNewComponents()
{
    for (int round = 0; round < kMostRounds && !m_Starting.IsEmpty(); ++round)
        m_Starting.ForEach([](Component& component) { component.Start(); });
}

void World::RunFrameHooks()
{
    m_Framers.ForEach([](Component& component) {
        if (component.HasStarted())
            component.Guarded("OnFrame", [&] { component.OnFrame(); });
    });
}

void World::DestroyDoomed()
{
    // By index: what an OnDestroy dooms goes in this frame too.
    for (std::size_t i = 0; i < m_Doomed.size(); ++i) {
        // The entry is emptied before the call, as a hook may grow the list and move its entries.
        // An empty entry is what the erase below removes, so one whose destruction failed is not
        // tried again, and one not yet due stays.
        if (Clock::HasReached(m_Clock.GetTime(), m_Doomed[i].due))
            Guard("Destroy", [&] { DestroyImmediate(std::exchange(m_Doomed[i].entity, nullptr)); });
    }
    std::erase_if(m_Doomed, [](const Doomed& doomed) { return !doomed.entity; });
}

void World::SetPaused(bool paused)
{
    // The new value is stored first, so IsPaused already gives it inside OnPause, and setting the
    // same value twice sends nothing.
    if (std::exchange(m_Paused, paused) == paused)
        return;
    for (const Ref<Component>& component : FindComponents<Component>()) {
        // Checked again for each one, since an earlier OnPause may have destroyed or disabled it.
        if (component && component->IsActiveAndEnabled())
            component->Guarded("OnPause", [&] { component->OnPause(paused); });
    }
    if (paused)
        FinishFileWrites(); // A paused app may be ended without another word.
}

std::size_t World::NextSystemId()
{
    // Counted for the whole process and not per world, so a type keeps its id when a later world
    // is made.
    static std::size_t count = 0;
    return count++;
}

System& World::AddSystem(std::size_t id, std::unique_ptr<System> system)
{
    // Ids may leave gaps: id 4 in an empty list makes five slots, of which 0 to 3 stay null, and
    // Find reads those as not installed.
    m_SystemsById.resize(std::max(m_SystemsById.size(), id + 1));
    return *(m_SystemsById[id] = m_Systems.emplace_back(std::move(system)).get());
}

void World::Schedule(Phase phase, std::function<void()> task)
{
    m_Tasks[static_cast<int>(phase)].push_back(std::move(task));
}

void World::LoadScene(std::string name, LoadSceneMode mode)
{
    m_RequestedScenes.emplace_back(std::move(name), mode);
}

void World::LoadRequestedScenes()
{
    // The list is emptied before the loop, so a scene requested by a hook during loading waits for
    // the next frame.
    for (const auto& request : std::exchange(m_RequestedScenes, {}))
        Guard("LoadScene", [&] { LoadSceneNow(request.first, request.second); });
}

void World::LoadSceneNow(const std::string& name, LoadSceneMode mode)
{
    if (!m_SceneSource)
        throw Fault("there is no scene {}", name);
    const WorkScope work(WorkKind::SceneLoad, name);
    // Read first: a scene that turns out to be broken must not have cost the present one.
    const std::vector<Ref<SceneObject>> roots = m_SceneSource(name);
    if (mode != LoadSceneMode::Additive) {
        // The new roots are still dormant and so not among those destroyed here. The name is set
        // before they wake, so their hooks see the new active scene.
        DestroyRoots(false);
        m_ActiveScene = {name};
    }
    SceneObject::Wake(roots);
    sceneLoaded.Invoke({name}, mode);
}

void World::DestroyRoots(bool keptToo)
{
    // Works on a copy, as destroying a root changes the live list. GetRoot is asked again because
    // a hook may meanwhile have moved this one under a kept object, which then spares it.
    for (Transform* root : std::vector(m_Roots)) {
        if (keptToo || !root->GetRoot().GetSceneObject().m_Kept)
            root->GetSceneObject().DestroyNow();
    }
}

std::vector<SceneObject*> World::GetAllObjects(Inactive inactive) const
{
    std::vector<SceneObject*> objects;
    for (const Transform* root : m_Roots) {
        // An inactive root is skipped with everything below it, since nothing under it can be
        // active in the hierarchy.
        if (inactive == Inactive::Include || root->GetSceneObject().IsActiveInHierarchy())
            root->GetSceneObject().AppendSubtree(inactive, objects);
    }
    return objects;
}

} // namespace engine
