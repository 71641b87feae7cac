/*
 * Moves UI objects with routines that interpolate frame by frame from the state found at their
 * start, then set the exact target. One component scales its object on pointer down and up. The
 * other slides two buttons in opposite directions and swaps their sprites once the slide time is
 * over, with two flags that refuse a second switch in between.
 */
#include "input_ui/ButtonMotions.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace host {
namespace {

Routine Slide(Ref<Button> button, float distance, float duration)
{
    const Vector2 start = button->GetUIRect().GetAnchoredPosition();
    const Vector2 target = start + Vector2(distance, 0);
    float elapsed = 0;
    while (elapsed < duration) {
        button->GetUIRect().SetAnchoredPosition(Lerp(start, target, elapsed / duration));
        elapsed += Time::Delta();
        co_await NextFrame{};
    }
    // The loop stops short of the target, since it writes before it adds the frame's time. A
    // duration of zero skips it and jumps straight here.
    button->GetUIRect().SetAnchoredPosition(target);
}

} // namespace

void ButtonScaler::OnPointerDown(PointerEvent&)
{
    // An object without a Button is scaled too; one whose button is not interactable is not.
    const Ref<Button> button = GetComponent<Button>();
    if (!button || button->interactable)
        StartScaling(pressedScale);
}

void ButtonScaler::StartScaling(Vector3 target)
{
    // A release may come during the shrink, and two routines would then both write the scale. The
    // new one starts from the scale reached so far, but still takes the full duration.
    StopAllRoutines();
    StartRoutine(ScaleTo(target, fixedDuration));
}

Routine ButtonScaler::ScaleTo(Vector3 target, float duration)
{
    const Vector3 start = GetTransform().GetLocalScale();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::Delta();
        GetTransform().SetLocalScale(Lerp(start, target, elapsed / duration));
        co_await NextFrame{};
    }
    GetTransform().SetLocalScale(target);
}

void Describe(Type<ButtonScaler>& type)
{
    type.Summary("Scales its object while a pointer holds it.");
    type.Base<Component>();
    type.Field("pressedScale", &ButtonScaler::pressedScale);
    type.Field("fixedDuration", &ButtonScaler::fixedDuration);
}

void TabButtonController::SetActiveButton(const Ref<Button>& button)
{
    if (!isAnimating && buttonsInteractable && button != activeButton)
        StartRoutine(SwitchTo(*button));
}

void TabButtonController::OnStart()
{
    // Slides nothing, so the pen must already stand in its slid-out place; the first switch moves
    // it back by moveDistance.
    ShowActive(btnPen);
    btnPen->onClick.AddListener(*this, &TabButtonController::ChoosePen);
    btnEraser->onClick.AddListener(*this, &TabButtonController::ChooseEraser);
}

Routine TabButtonController::SwitchTo(Ref<Button> button)
{
    isAnimating = true;
    buttonsInteractable = false;
    // The distances are relative to where the buttons stand: at 10, the old tab goes 10 to the
    // right and the new one 10 to the left. Overlapping switches would start from halfway
    // positions and leave the tabs displaced, hence the flags.
    StartRoutine(Slide(activeButton, moveDistance, animationDuration));
    StartRoutine(Slide(button, -moveDistance, animationDuration));
    co_await Seconds{animationDuration};
    ShowActive(button);
    isAnimating = false;
    buttonsInteractable = true;
}

void TabButtonController::ShowActive(const Ref<Button>& button)
{
    activeButton = button;
    // Whatever is not btnPen counts as the eraser.
    const bool pen = button == btnPen;
    btnPen->GetImage()->SetSprite(pen ? penActive : penInactive);
    btnEraser->GetImage()->SetSprite(pen ? eraserInactive : eraserActive);
}

void Describe(Type<TabButtonController>& type)
{
    type.Summary("Two tool tabs, of which the active one is slid out.");
    using Tabs = TabButtonController;
    type.Base<Component>();
    type.Field("btnPen", &Tabs::btnPen);
    type.Field("btnEraser", &Tabs::btnEraser);
    type.Field("penActive", &Tabs::penActive);
    type.Field("penInactive", &Tabs::penInactive);
    type.Field("eraserActive", &Tabs::eraserActive);
    type.Field("eraserInactive", &Tabs::eraserInactive);
    type.Field("moveDistance", &Tabs::moveDistance);
    type.Field("animationDuration", &Tabs::animationDuration);
    type.Field("activeButton", &Tabs::activeButton).NotStored().ReadOnly();
    type.Field("isAnimating", &Tabs::isAnimating).NotStored().ReadOnly();
    type.Field("buttonsInteractable", &Tabs::buttonsInteractable).NotStored();
    type.Method("SetActiveButton", &Tabs::SetActiveButton);
}

} // namespace host
