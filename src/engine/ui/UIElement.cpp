/*
 * Finds an element's rectangle and queues its layout.
 */
#include "engine/ui/UIElement.h"

#include "engine/reflect/Type.h"
#include "engine/ui/RebuildQueues.h"
#include "engine/ui/UIRect.h"

namespace engine {

UIRect& UIElement::GetUIRect() const
{
    return *GetComponent<UIRect>();
}

void UIElement::SetLayoutDirty()
{
    // A request from an inactive element is dropped, not kept, so one that needs layout asks again
    // when enabled, as Slider does.
    if (IsActiveAndEnabled())
        GetSystem<RebuildQueues>().QueueLayout(*this);
}

void Describe(Type<UIElement>& type)
{
    type.Summary("A component that works on its object's UI rectangle.");
    type.Base<Component>();
    type.Requires<UIRect>();
    type.Property("uiRect", &UIElement::GetUIRect);
}

} // namespace engine
