#pragma once

#include "engine/scene/Entity.h"
#include "engine/scene/Routine.h"

#include <string_view>

namespace engine {

class SceneObject;
class Transform;

/// One aspect of a scene object. Made by SceneObject::AddComponent, and it ends with its object at the latest.
class Component : public Entity {
public:
    /// For the engine's own components that others look for in their OnCreate, such as cameras and colliders: these
    /// are created and enabled before the rest of a tree that wakes.
    static constexpr bool kWakesFirst = false;

    SceneObject& GetSceneObject() const { return *m_Owner; }
    /// The object's. Kept here as well, since what is drawn asks for it each frame and the object is elsewhere.
    Transform& GetTransform() const { return *m_Transform; }
    /// The object's.
    const std::string& GetName() const override;
    void SetName(std::string name) override;

    /// Of this component's object; defined in SceneObject.h.
    template<class T>
    Ref<T> GetComponent() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    /// True from OnEnable to OnDisable.
    bool IsActiveAndEnabled() const { return m_Running; }
    /// False before OnCreate, and so always on a template.
    bool IsCreated() const { return m_Created; }

    /// Runs the routine up to its first wait before returning. It ends when the component is destroyed or its object
    /// becomes inactive, but not when the component is only disabled. A fault in it is logged and ends it. On an
    /// inactive object an error is logged and the result is empty.
    Ref<RunningRoutine> StartRoutine(const Routine& routine);
    void StopRoutine(const Ref<RunningRoutine>& routine);
    void StopAllRoutines();

    /// Calls a described method after `delay` seconds of game time, in a later frame at the earliest, whether or not
    /// the component is then enabled or active. Raises at once when there is no such method.
    void Invoke(std::string_view method, float delay);
    /// Cancels every delayed call when no method is named.
    void CancelInvoke(std::string_view method = {});
    bool IsInvoking(std::string_view method = {}) const;

    void DestroyNow() override;

    // The hooks. A fault in one is logged and the frame goes on. A component costs nothing in a phase whose hook it
    // does not override.

    /// Once, when its object is first active, with the stored fields in place; also on a disabled component.
    /// In a tree that wakes together, every OnCreate comes before the first OnEnable.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first OnFrame.
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnDisable() {}
    /// Only after an OnCreate. Refs to this component and to everything destroyed along with it still hold.
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    /// A designer has changed a value. Only edit aids and Engine.Validate call it.
    virtual void OnValidate() {}
    virtual void OnDrawGizmos() {}

    // These three reach disabled components and those on inactive objects too, from OnCreate on.

    /// A child was added, removed, or moved among its siblings.
    virtual void OnChildrenChanged() {}
    /// This object or one above it has a new parent.
    virtual void OnParentChanged() {}
    /// The world matrix has gone stale. It is not called again until someone has read that, and it is called in the
    /// middle of the change: only take a note here.
    virtual void OnTransformChanged() {}

    // These two also come before OnCreate, and on templates: they are for a component that places its object. They may
    // move transforms, but neither change the tree nor call scripts.

    /// It has joined its object; the stored fields are not in place yet.
    virtual void OnAttached() {}
    /// This very object has a new parent.
    virtual void OnReparented(bool /*worldPositionStays*/) {}

    template<class T>
    void Constructed()
    {
        // Taking the address gives a member of Component only where nothing overrides it.
        using Plain = void (Component::*)();
        m_WakesFirst = T::kWakesFirst;
        m_HasStart = !requires
        {
            requires std::same_as<decltype(&T::OnStart), Plain>;
        };
        m_HasFixedStep = !requires
        {
            requires std::same_as<decltype(&T::OnFixedStep), Plain>;
        };
        m_HasFrame = !requires
        {
            requires std::same_as<decltype(&T::OnFrame), Plain>;
        };
        m_HasTransformChanged = !requires
        {
            requires std::same_as<decltype(&T::OnTransformChanged), Plain>;
        };
    }

    /// Runs `hook` and logs a fault in it under the component's name, as in "Door (Host.Lamp) OnFrame: ...", or after a
    /// script error.
    template<class Hook>
    void Guarded(std::string_view hookName, Hook&& hook)
    {
        try {
            hook();
        } catch (const std::exception& fault) {
            LogHookFault(hookName, fault);
        }
    }

private:
    friend class RunningRoutine;
    friend class SceneObject;
    friend class Scheduler;
    friend class Transform;
    friend class World;
    friend void Describe(Type<Component>&);

    void LogHookFault(std::string_view hookName, const std::exception& fault) const;
    void Create();
    /// Sends OnEnable or OnDisable if the component's and the object's state call for it.
    void UpdateRunning();
    void Start();
    bool HasStarted() const { return m_Started || !m_HasStart; }
    void RunOnDestroy();

    SceneObject* m_Owner = nullptr;
    Transform* m_Transform = nullptr; // The owner's, which it keeps for its life.
    int m_RoutineEpoch = 0;           // Routines started under an earlier value have been stopped.
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Running = false;
    bool m_Started = false;
    bool m_Dying = false;
    bool m_OnDestroySent = false;
    bool m_WakesFirst = false;
    bool m_HasStart = false;
    bool m_HasFixedStep = false;
    bool m_HasFrame = false;
    bool m_HasTransformChanged = false;
};

} // namespace engine
