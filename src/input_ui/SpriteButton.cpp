/*
 * Turns pointer events on a world sprite into a changed look and a click. OnCreate attaches the
 * button's own handlers to its public pointer events, and these handlers keep isOver and isPressed
 * and pass the look to Show and ShowScale. Depending on Transition, the sprite is swapped at once
 * or routines fade the colour and shrink the object. A release soon enough after the press raises
 * the click, after which a cooldown holds back further ones.
 */
#include "input_ui/SpriteButton.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIRect.h"
#include "input_ui/InputDetect.h"

namespace host {
namespace {

bool IsPressUnderWay()
{
    // Without a dispatcher, no press counts as under way.
    const Ref<InputDetect> dispatcher = InputDetect::GetInstance();
    return dispatcher && dispatcher->IsPressed();
}

} // namespace

void SpriteButton::OnCreate()
{
    OnPointerEnter.AddListener(*this, &SpriteButton::HandlePointerEnter);
    OnPointerExit.AddListener(*this, &SpriteButton::HandlePointerExit);
    OnPointerDown.AddListener(*this, &SpriteButton::HandlePointerDown);
    OnPointerUp.AddListener(*this, &SpriteButton::HandlePointerUp);

    const bool changesLook =
        Transition == TransitionType::ColorTransition || Transition == TransitionType::SpriteTransition;
    // Only logged, as FindRenderer looks again at each change of look and a renderer may still be
    // added.
    if (changesLook && !FindRenderer())
        LogError("{} has no sprite renderer to show its transition", ToString());
    ShowNormalAtOnce();
    if (!NotAutoMatch)
        MatchColliderAndSprite();
    // The scale at creation is the one that each release returns to. A scale given to the object
    // later is not taken over here.
    originalScale = GetTransform().GetLocalScale();
    pressedScale = originalScale * PressedScale;
}

void SpriteButton::OnDestroy()
{
    // This call leaves OnClick alone, so that is cleared separately.
    RemoveAllListeners();
    OnClick.RemoveAllListeners();
}

void SpriteButton::MatchColliderAndSprite()
{
    // A button may lack the components that this needs. The Fault then ends as a warning with the
    // object's name, and creation goes on.
    try {
        const Vector2 size = GetComponent<SpriteRenderer>() ? GetSpriteSize() : GetComponent<UIRect>()->GetSizeDelta();
        GetComponent<BoxCollider2D>()->SetSize(size);
    } catch (const Fault&) {
        WriteLog(LogLevel::Warning, GetName());
    }
}

// Also drops the button's own handlers from OnCreate, after which pointer events no longer change
// its look or lead to a click. Listeners of OnClick stay.
void SpriteButton::RemoveAllListeners()
{
    for (const auto* event : {&OnPointerEnter, &OnPointerExit, &OnPointerDown, &OnPointerUp})
        event->RemoveAllListeners();
}

void SpriteButton::HandlePointerEnter(const ButtonEvent&)
{
    if (!buttonEnabled)
        return;
    // Noted even during a press, when the look stays as it is, because HandlePointerUp chooses the
    // next look by it.
    isOver = true;
    if (!IsPressUnderWay())
        Show(MouseOverSprite, MouseOverColor);
}

void SpriteButton::HandlePointerExit(const ButtonEvent&)
{
    if (!buttonEnabled)
        return;
    isOver = false;
    // A pressed button keeps its pressed look when the pointer leaves it. The release then finds
    // isOver false and shows the normal look.
    if (!isPressed && !IsPressUnderWay() && GetSceneObject().IsActiveInHierarchy())
        Show(NormalSprite, NormalColor);
}

void SpriteButton::HandlePointerDown(const ButtonEvent&)
{
    if (!buttonEnabled)
        return;
    isPressed = true;
    pressedTime = Time::Now();
    // Show has to come before ShowScale, here and on release: with a colour transition it stops
    // all routines, and would end a scale change that had just started.
    Show(MousePressedSprite, MousePressedColor);
    ShowScale(true);
}

void SpriteButton::HandlePointerUp(const ButtonEvent&)
{
    if (!buttonEnabled)
        return;
    isPressed = false;
    Show(isOver ? MouseOverSprite : NormalSprite, isOver ? MouseOverColor : NormalColor);
    ShowScale(false);

    // With a shortTime of 0.5, a press at 10.0 released at 10.3 is a click, while a release at
    // 10.8 only restores the look.
    if (!clickCoolDown && Time::Now() - pressedTime <= shortTime) {
        clickCoolDown = true;
        // Found by its name, so this text has to match the entry in Describe.
        Invoke("ResetButtonState", cooldownTime);
        ClickSelf(); // Last, as a listener may destroy the button.
    }
}

// Not only at creation: a script sets the transition after it has added the button.
bool SpriteButton::FindRenderer()
{
    // Only a successful search is kept; after a failed one, the next call searches again.
    if (!spriteRenderer)
        spriteRenderer = GetComponent<SpriteRenderer>();
    return static_cast<bool>(spriteRenderer);
}

// Sets the look without a fade, so that a new button does not start with a visible change.
void SpriteButton::ShowNormalAtOnce()
{
    if (Transition == TransitionType::SpriteTransition && FindRenderer())
        spriteRenderer->sprite = NormalSprite;
    else if (Transition == TransitionType::ColorTransition && FindRenderer())
        spriteRenderer->color = NormalColor;
}

void SpriteButton::Show(const Ref<Sprite>& sprite, Color color)
{
    if (Transition == TransitionType::SpriteTransition && FindRenderer()) {
        spriteRenderer->sprite = sprite;
    } else if (Transition == TransitionType::ColorTransition) {
        // An earlier fade would otherwise go on writing its own colour against the new one.
        StopAllRoutines();
        if (GetSceneObject().IsActiveInHierarchy() && FindRenderer())
            StartRoutine(ChangeColorCR(color));
    }
}

void SpriteButton::ShowScale(bool press)
{
    // Shrinking belongs to the colour transition; the other kinds leave the scale alone.
    if (Transition != TransitionType::ColorTransition)
        return;
    if (GetSceneObject().IsActiveInHierarchy())
        StartRoutine(ChangeScaleCR(press));
    else // Hidden during its press: it must not come back shrunken.
        GetTransform().SetLocalScale(originalScale);
}

Routine SpriteButton::ChangeColorCR(Color targetColor)
{
    // Starts from the colour shown now, so a fade that was cut short continues without a jump.
    const Color start = spriteRenderer->color;
    // With a duration of 0 the loop is skipped, which also avoids the division by it, and the
    // colour is set at once.
    for (const float began = Time::Now(); Time::Now() - began < TransitionDuration;) {
        spriteRenderer->color = Lerp(start, targetColor, (Time::Now() - began) / TransitionDuration);
        co_await FixedStep{};
    }
    // The last step of the loop falls short of the full duration, so the exact target is set here.
    spriteRenderer->color = targetColor;
}

Routine SpriteButton::ChangeScaleCR(bool press)
{
    const Vector3 start = GetTransform().GetLocalScale();
    const Vector3 end = press ? pressedScale : originalScale;
    // The way still to go, measured on x and positive in both directions. It shortens the time in
    // proportion: from 1 to 0.9 in 0.2 seconds, a release at 0.95 has half the way to return and
    // takes 0.1 seconds.
    const float travel = press ? start.x - end.x : end.x - start.x;
    // Not a number when the two scales are the same, which ends the change at once.
    const float duration = TransitionDuration * travel / (originalScale.x - pressedScale.x);
    for (const float began = Time::Now(); Time::Now() - began < duration;) {
        GetTransform().SetLocalScale(Lerp(start, end, (Time::Now() - began) / duration));
        co_await FixedStep{};
    }
    GetTransform().SetLocalScale(end);
}

void Describe(Type<SpriteButton>& type)
{
    type.Summary("A button of world sprites, which changes its look while pressed and raises OnClick.");
    using Transition = SpriteButton::TransitionType;
    type.Base<SpriteComponent>();
    type.Enum<Transition>("TransitionType",
                          {{"None", Transition::None},
                           {"ColorTransition", Transition::ColorTransition},
                           {"SpriteTransition", Transition::SpriteTransition},
                           {"Animation", Transition::Animation}},
                          "How a sprite button shows that it is pressed.");
    auto event = type.Nested<SpriteButton::ButtonEvent>("ButtonEvent");
    event.Summary("What a sprite button's events hand their listeners.");
    // The default lets a caller create the event without naming a button.
    event.Constructor([](const Ref<Transform>& button) { return SpriteButton::ButtonEvent{button}; }).Defaults(nullptr);
    event.Field("interactedTransform", &SpriteButton::ButtonEvent::interactedTransform);

    type.Field("OnClick", &SpriteButton::OnClick);
    type.Field("OnPointerEnter", &SpriteButton::OnPointerEnter);
    type.Field("OnPointerExit", &SpriteButton::OnPointerExit);
    type.Field("OnPointerDown", &SpriteButton::OnPointerDown);
    type.Field("OnPointerUp", &SpriteButton::OnPointerUp);
    type.Field("Transition", &SpriteButton::Transition);
    type.Field("TransitionDuration", &SpriteButton::TransitionDuration);
    type.Field("NormalColor", &SpriteButton::NormalColor);
    type.Field("MouseOverColor", &SpriteButton::MouseOverColor);
    type.Field("MousePressedColor", &SpriteButton::MousePressedColor);
    type.Field("NormalSprite", &SpriteButton::NormalSprite);
    type.Field("MouseOverSprite", &SpriteButton::MouseOverSprite);
    type.Field("MousePressedSprite", &SpriteButton::MousePressedSprite);
    // OnCreate multiplies this into pressedScale, which is what the scale change uses, so it has
    // to be set before creation.
    type.Field("PressedScale", &SpriteButton::PressedScale);
    type.Field("NotAutoMatch", &SpriteButton::NotAutoMatch);
    type.Field("cooldownTime", &SpriteButton::cooldownTime);
    type.Field("shortTime", &SpriteButton::shortTime);
    type.Field("buttonEnabled", &SpriteButton::buttonEnabled);

    type.Property("Enabled", &SpriteButton::Enabled);
    type.Method("EnableButton", &SpriteButton::EnableButton);
    type.Method("DisableButton", &SpriteButton::DisableButton);
    type.Method("MatchColliderAndSprite", &SpriteButton::MatchColliderAndSprite);
    type.Method("RemoveAllListeners", &SpriteButton::RemoveAllListeners);
    type.Method("GetClickEvent", &SpriteButton::GetClickEvent);
    type.Method("CreateInternalClass", &SpriteButton::CreateInternalClass);
    type.Method("ClickSelf", &SpriteButton::ClickSelf);
    // Registered although it is private, because HandlePointerUp schedules it by name.
    type.Method("ResetButtonState", &SpriteButton::ResetButtonState).Private();
}

} // namespace host
