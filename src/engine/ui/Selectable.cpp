/*
 * Turns a control's held and usable state into a tint on its target graphic. The pointer handlers
 * change just the held flag and the selection; OnFrame reads the state and sets the color, so a
 * changed field shows at the next frame. The graphic tinted last is remembered, so that it can go
 * back to white when the target changes or the control is disabled.
 */
#include "engine/ui/Selectable.h"

#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsUsable() const
{
    return IsActiveAndEnabled() && interactable && CanvasGroup::Effect::On(GetSceneObject()).interactable;
}

bool Selectable::Accepts(const PointerEvent& event) const
{
    return event.button == MouseButton::Left && IsUsable();
}

void Selectable::Select()
{
    if (const Ref<EventSystem> events = EventSystem::GetCurrent())
        events->SetSelected(GetSceneObject());
}

void Selectable::OnFrame()
{
    // With tintsTarget off there is no target, so a graphic tinted earlier is set back to white
    // below.
    const Ref<Graphic> target = tintsTarget ? targetGraphic : nullptr;
    if (m_Tinted != target)
        ClearTint();
    m_Tinted = target;
    if (m_Tinted)
        m_Tinted->SetTint(!IsUsable() ? disabledColor : m_Held ? pressedColor : Color::White());
}

void Selectable::OnDisable()
{
    m_Held = false;
    ClearTint();
}

void Selectable::OnPointerDown(PointerEvent& event)
{
    if (!Accepts(event))
        return;
    m_Held = true;
    Select();
}

void Selectable::OnPointerUp(PointerEvent& event)
{
    // This does not ask Accepts, so a control that went out of use while held still lets go.
    if (event.button == MouseButton::Left)
        m_Held = false;
}

void Selectable::ClearTint()
{
    if (const Ref<Graphic> tinted = std::exchange(m_Tinted, nullptr))
        tinted->SetTint(Color::White());
}

void Describe(Type<Selectable>& type)
{
    type.Summary("The base of the UI controls: a press selects one, and it tints its graphic.");
    type.Base<UIElement>();
    type.Field("interactable", &Selectable::interactable);
    type.Field("targetGraphic", &Selectable::targetGraphic);
    type.Field("tintsTarget", &Selectable::tintsTarget);
    type.Field("pressedColor", &Selectable::pressedColor);
    type.Field("disabledColor", &Selectable::disabledColor);
    type.Method("IsUsable", &Selectable::IsUsable);
    type.Method("Select", &Selectable::Select);
}

} // namespace engine
