#pragma once

#include "engine/ui/Handlers.h"
#include "engine/ui/UIElement.h"

namespace engine {

class Graphic;

/// A control: a press selects it, and it tints its target graphic, if it has one, while it is held or out of use.
/// A subclass that overrides one of its hooks or handlers calls the one here too.
class Selectable : public UIElement, public PointerDownHandler, public PointerUpHandler, public SelectHandler {
public:
    /// Active, enabled and interactable, and no canvas group above says otherwise.
    bool IsUsable() const;

    /// Makes it the event system's selected object.
    void Select();

    void OnFrame() override;
    void OnDisable() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    /// Off for a control that shows its state by other means.
    bool tintsTarget = true;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

protected:
    /// Whether the control should answer that pointer: it is usable, and the button is the left one.
    bool Accepts(const PointerEvent& event) const;

private:
    friend void Describe(Type<Selectable>&);

    void ClearTint();

    Ref<Graphic> m_Tinted;
    bool m_Held = false;
};

} // namespace engine
