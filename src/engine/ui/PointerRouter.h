/*
 * Keeps the event systems, the tracked pointers and the selection of one world, and routes input
 * to them once a frame. Pointers live in a map by number, from the first frame that reports them
 * to the one that does not.
 */
#pragma once

#include "engine/scene/World.h"
#include "engine/ui/PointerEvent.h"

#include <map>

namespace engine {

class EventSystem;

/// The state behind EventSystem, which is what everyone else uses.
class PointerRouter : public System {
public:
    explicit PointerRouter(World& world);

    void Add(EventSystem& system) { m_EventSystems.emplace_back(system); }
    void Remove(EventSystem& system) { std::erase(m_EventSystems, &system); }
    // The system added first is current, and when it is removed the next one takes over.
    Ref<EventSystem> GetCurrent() const { return m_EventSystems.empty() ? nullptr : m_EventSystems.front(); }

    bool IsOverUI(int pointerId) const;
    const Ref<SceneObject>& GetSelected() const { return m_Selected; }
    void SetSelected(const Ref<SceneObject>& object);

    void Shutdown() override;

private:
    struct Pointer {
        Ref<PointerEvent> event;
        /// The object under it and those above that, the nearest first.
        std::vector<Ref<SceneObject>> hovered;
        bool down = false;
        /// Whether the devices have reported it in this frame.
        bool present = false;
    };

    // Only a released press can end in a click or a drop.
    enum class Ending { Released, Cancelled };

    void RouteFrame();
    void RouteTouch(const Touch& touch);
    void RouteMouse();
    void RouteMouseButton(MouseButton button, const UIHit& hit);
    void RemoveAbsentPointers();

    UIHit FindHit(int pointerId, Vector2 position);
    Pointer& Track(int pointerId, Vector2 position, const UIHit& hit);
    static void Hover(Pointer& pointer, const Ref<SceneObject>& object);
    void Press(Pointer& pointer);
    void Drag(PointerEvent& event) const;
    static void EndPress(Pointer& pointer, Ending ending);

    std::vector<Ref<EventSystem>> m_EventSystems;
    std::map<int, Pointer> m_Pointers;
    // The numbers of the pointers that hit a graphic, gathered anew each frame.
    std::vector<int> m_OverUI;
    Ref<SceneObject> m_Selected;
    // Copied from the current event system in each frame, before any pointer is routed.
    float m_DragThreshold = 0;
    int m_SelectionDepth = 0;
};

} // namespace engine
