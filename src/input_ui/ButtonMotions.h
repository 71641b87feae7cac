#pragma once

#include "engine/ui/Handlers.h"
#include "support/Host.h"

namespace engine {
class Button;
class Sprite;
} // namespace engine

namespace host {

/// Scales its object while a pointer holds it.
class ButtonScaler final : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    void OnStart() override { originalScale = GetTransform().GetLocalScale(); }
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent&) override { StartScaling(originalScale); }

    /// A local scale, not a factor.
    Vector3 pressedScale{0.9f, 0.9f, 0.9f};
    float fixedDuration = 0.08f;

private:
    friend void Describe(Type<ButtonScaler>&);

    void StartScaling(Vector3 target);
    Routine ScaleTo(Vector3 target, float duration);

    Vector3 originalScale;
};

/// Two tool tabs, of which the active one is slid out to the left. It begins with the pen.
class TabButtonController final : public Component {
public:
    /// Ignored for the active one, and during a switch.
    void SetActiveButton(const Ref<Button>& button);

    void OnStart() override;

    Ref<Button> btnPen;
    Ref<Button> btnEraser;
    Ref<Sprite> penActive;
    Ref<Sprite> penInactive;
    Ref<Sprite> eraserActive;
    Ref<Sprite> eraserInactive;
    /// In UI units.
    float moveDistance = 10;
    float animationDuration = 0.5f;

private:
    friend void Describe(Type<TabButtonController>&);

    void ChoosePen() { SetActiveButton(btnPen); }
    void ChooseEraser() { SetActiveButton(btnEraser); }
    Routine SwitchTo(Ref<Button> button);
    void ShowActive(const Ref<Button>& button);

    Ref<Button> activeButton;
    bool isAnimating = false;
    bool buttonsInteractable = true;
};

} // namespace host
