/*
 * Registers the hit and the pointer's state with reflection, under the names of their fields. What
 * identifies the pointer or assigns its press to objects is read-only there, while positions and
 * movements can be written.
 */
#include "engine/ui/PointerEvent.h"

#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Describe(Type<UIHit>& type)
{
    type.Summary("A graphic under a screen point.");
    type.Field("sceneObject", &UIHit::sceneObject);
    type.Field("camera", &UIHit::camera);
    type.Field("worldPosition", &UIHit::worldPosition);
}

void Describe(Type<PointerEvent>& type)
{
    type.Summary("The state of one pointer, a finger or a mouse button, as the UI's handlers receive it.");
    type.Constructor<>();
    type.Field("pointerId", &PointerEvent::pointerId).ReadOnly();
    type.Field("button", &PointerEvent::button).ReadOnly();
    type.Field("position", &PointerEvent::position);
    type.Field("delta", &PointerEvent::delta);
    type.Field("pressPosition", &PointerEvent::pressPosition);
    type.Field("scrollDelta", &PointerEvent::scrollDelta);
    type.Field("hit", &PointerEvent::hit).ReadOnly();
    // PointerRouter keeps this from the press on, so a drag can go on using the camera it began
    // with.
    type.Field("pressHit", &PointerEvent::pressHit).ReadOnly();
    type.Field("pressed", &PointerEvent::pressed).ReadOnly();
    type.Field("clicked", &PointerEvent::clicked).ReadOnly();
    type.Field("dragged", &PointerEvent::dragged).ReadOnly();
    type.Field("dragging", &PointerEvent::dragging).ReadOnly();
    // Each press sets it again before OnPotentialDrag, so clearing it lasts for one press.
    type.Field("useDragThreshold", &PointerEvent::useDragThreshold);
}

} // namespace engine
