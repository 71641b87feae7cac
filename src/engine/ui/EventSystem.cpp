/*
 * A thin front for PointerRouter, which answers for the current event system, the selection and
 * what each pointer is over. The component adds itself to the router when enabled and removes
 * itself when disabled, and keeps only its drag threshold. Since the router is shared, a query
 * gives the same answer whichever instance it is made on.
 */
#include "engine/ui/EventSystem.h"

#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerRouter.h"

namespace engine {

Ref<EventSystem> EventSystem::GetCurrent()
{
    return GetSystem<PointerRouter>().GetCurrent();
}

bool EventSystem::IsPointerOverUI(int pointerId) const
{
    return GetSystem<PointerRouter>().IsOverUI(pointerId);
}

std::vector<UIHit> EventSystem::RaycastAll(Vector2 screenPoint) const
{
    // Casts anew at the moment of the call, so it can disagree with IsPointerOverUI, which tells
    // of the time when the events were sent.
    return GraphicRaycaster::RaycastAll(screenPoint);
}

Ref<SceneObject> EventSystem::GetSelected() const
{
    return GetSystem<PointerRouter>().GetSelected();
}

void EventSystem::SetSelected(const Ref<SceneObject>& object)
{
    GetSystem<PointerRouter>().SetSelected(object);
}

void EventSystem::OnEnable()
{
    GetSystem<PointerRouter>().Add(*this);
}

void EventSystem::OnDisable()
{
    GetSystem<PointerRouter>().Remove(*this);
}

void Describe(Type<EventSystem>& type)
{
    type.Summary("Turns the mouse and the fingers into the UI's pointer events, each frame.");
    type.Base<Component>();
    type.OnePerObject();
    type.StaticProperty("current", &EventSystem::GetCurrent);
    type.Field("dragThreshold", &EventSystem::dragThreshold);
    type.Property("selected", &EventSystem::GetSelected, &EventSystem::SetSelected);
    type.Method("IsPointerOverUI", &EventSystem::IsPointerOverUI).Defaults(PointerEvent::kMouse);
    type.Method("RaycastAll", &EventSystem::RaycastAll);
}

} // namespace engine
