/*
 * Runs a component through its life and passes its routines and delayed calls to the world's
 * scheduler. UpdateRunning is the centre: when the component's flags or its object's activity
 * change what should run, it enters the component in the world's rosters or takes it out, then
 * sends OnEnable or OnDisable. Creation, start and destruction each set their flag before they
 * call a hook, so a hook may call back into these methods without being sent twice.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Searches.h"
#include "engine/scene/World.h"

namespace engine {

const std::string& Component::GetName() const
{
    return m_Owner->GetName();
}

void Component::SetName(std::string name)
{
    m_Owner->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    UpdateRunning();
}

Ref<RunningRoutine> Component::StartRoutine(const Routine& routine)
{
    // Only the object's activity counts here, not m_Enabled: a disabled component on an active
    // object can still start a routine. A refusal is logged and gives null, which StopRoutine
    // accepts.
    if (m_Dying || !m_Owner->IsActiveInHierarchy()) {
        LogError("{} cannot start a routine: its object is inactive", ToString());
        return nullptr;
    }
    return World::Current().m_Scheduler->Start(*this, routine);
}

void Component::StopRoutine(const Ref<RunningRoutine>& routine)
{
    if (routine)
        Scheduler::Stop(*routine);
}

void Component::StopAllRoutines()
{
    // No routine is visited. Raising the count, say from 3 to 4, sets those begun under 3 apart
    // from any begun later.
    ++m_RoutineEpoch;
}

void Component::Invoke(std::string_view method, float delay)
{
    // Looked up now, so that a misspelt name raises at the caller and not once the delay has
    // passed.
    if (!GetType().FindMethod(method))
        throw Fault("{} has no method {}", GetType().name, method);
    World::Current().m_Scheduler->AddCall(*this, method, delay);
}

void Component::CancelInvoke(std::string_view method)
{
    World::Current().m_Scheduler->CancelCalls(*this, method);
}

bool Component::IsInvoking(std::string_view method) const
{
    return World::Current().m_Scheduler->HasCall(*this, method);
}

void Component::LogHookFault(std::string_view hookName, const std::exception& fault) const
{
    LogFault(fmt::format("{} {}", ToString(), hookName), fault);
}

// On an inactive object this leaves m_Created unset, so a later call can still create the
// component.
void Component::Create()
{
    if (m_Created || m_Dying || !m_Owner->IsActiveInHierarchy())
        return;
    m_Created = true;
    Guarded("OnCreate", [this] { OnCreate(); });
}

void Component::UpdateRunning()
{
    const bool running = m_Created && m_Enabled && !m_Dying && m_Owner->IsActiveInHierarchy();
    if (running == m_Running)
        return;
    // Stored before the rosters and hooks, so that an OnEnable that disables its own component
    // finds m_Running true and gets its OnDisable at once, within OnEnable.
    m_Running = running;

    World& world = World::Current();
    const auto update = [&](Roster<Component>& roster, bool hasHook) {
        if (hasHook)
            running ? roster.Add(*this) : roster.Remove(*this);
    };
    // A component disabled before its start leaves this roster and returns when enabled. Once
    // started it is not entered again, so OnStart is not repeated.
    update(world.m_Starting, m_HasStart && !m_Started);
    update(world.m_FixedSteppers, m_HasFixedStep);
    update(world.m_Framers, m_HasFrame);

    if (running)
        Guarded("OnEnable", [this] { OnEnable(); });
    else
        Guarded("OnDisable", [this] { OnDisable(); });
}

void Component::Start()
{
    m_Started = true;
    World::Current().m_Starting.Remove(*this);
    Guarded("OnStart", [this] { OnStart(); });
}

void Component::RunOnDestroy()
{
    if (m_Created && !std::exchange(m_OnDestroySent, true))
        Guarded("OnDestroy", [this] { OnDestroy(); });
}

void Component::DestroyNow()
{
    // Setting m_Dying first makes UpdateRunning see a component that must stop, and turns away a
    // second call made from OnDisable or OnDestroy.
    if (std::exchange(m_Dying, true))
        return;
    // OnDisable comes before OnDestroy, and both run while the object still lists the component.
    UpdateRunning();
    RunOnDestroy();
    std::erase(m_Owner->m_Components, Ref<Component>(this));
    m_Transform->m_Listeners -= m_HasTransformChanged;
    MarkDestroyed();
}

void Describe(Type<Component>& type)
{
    type.Summary("One aspect of a scene object, which ends with its object at the latest.");
    type.Base<Entity>();
    type.Property("sceneObject", &Component::GetSceneObject);
    type.Property("transform", &Component::GetTransform);
    type.Property("enabled", &Component::IsEnabled, &Component::SetEnabled).Stored();
    type.Property("isActiveAndEnabled", &Component::IsActiveAndEnabled);
    type.Method("StartRoutine", &Component::StartRoutine);
    type.Method("StopRoutine", &Component::StopRoutine);
    type.Method("StopAllRoutines", &Component::StopAllRoutines);
    type.Method("Invoke", [](Component& self, std::string_view name, float delay) {
        // A delay must not be a script's way to a private method.
        if (const Method* method = self.GetType().FindMethod(name); method && !method->Find({}, Caller::Script))
            throw Fault("{} has no public method {} without arguments", self.GetType().name, name);
        // An unknown name passes the check above and raises in Component::Invoke, with its own
        // message.
        self.Invoke(name, delay);
    });
    type.Method("CancelInvoke", &Component::CancelInvoke).Defaults("");
    type.Method("IsInvoking", &Component::IsInvoking).Defaults("");
    DescribeSearches(type);
}

} // namespace engine
