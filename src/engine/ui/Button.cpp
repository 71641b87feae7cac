/*
 * Raises onClick for the pointer clicks that Accepts lets through, and describes the button to the
 * type registry.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace engine {

Ref<Image> Button::GetImage() const
{
    const Ref<Image> target = targetGraphic.As<Image>();
    // Still null when the object has no Image either, so callers must check.
    return target ? target : GetComponent<Image>();
}

void Button::OnPointerClick(PointerEvent& event)
{
    if (Accepts(event))
        onClick.Invoke();
}

void Describe(Type<Button>& type)
{
    type.Summary("A control that raises onClick when it is pressed and released.");
    type.Base<Selectable>();
    type.Property("image", &Button::GetImage);
    type.Field("onClick", &Button::onClick);
}

} // namespace engine
