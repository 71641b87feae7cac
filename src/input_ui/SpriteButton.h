#pragma once

#include "input_ui/SpriteComponent.h"

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace host {

/// InputDetect raises the four pointer events. The button listens to them itself, to change its look and raise OnClick.
class SpriteButton : public SpriteComponent {
public:
    struct ButtonEvent {
        Ref<Transform> interactedTransform;
    };

    /// None and Animation leave the look alone.
    enum class TransitionType { None, ColorTransition, SpriteTransition, Animation };

    bool Enabled() const { return buttonEnabled; }
    void EnableButton() { buttonEnabled = true; }
    void DisableButton() { buttonEnabled = false; }

    /// Sizes the 2D box collider to the sprite, or else to the UI rectangle. A failure is only a warning.
    void MatchColliderAndSprite();
    /// Of the four pointer events, the button's own included: from then on only ClickSelf raises OnClick.
    void RemoveAllListeners();

    ButtonEvent GetClickEvent() const { return {GetTransform()}; }
    ButtonEvent CreateInternalClass() const { return GetClickEvent(); }
    /// Even while disabled or cooling down.
    void ClickSelf() { OnClick.Invoke(GetClickEvent()); }

    void OnCreate() override;
    void OnEnable() override { ShowNormalAtOnce(); }
    void OnDestroy() override;

    Event<ButtonEvent> OnClick;
    Event<ButtonEvent> OnPointerEnter;
    Event<ButtonEvent> OnPointerExit;
    Event<ButtonEvent> OnPointerDown;
    Event<ButtonEvent> OnPointerUp;

    TransitionType Transition = TransitionType::None;
    float TransitionDuration = 0.2f;
    Color NormalColor = Color::White();
    Color MouseOverColor{0.9f, 0.9f, 0.9f, 1};
    Color MousePressedColor{0.6f, 0.6f, 0.6f, 1};
    Ref<Sprite> NormalSprite;
    Ref<Sprite> MouseOverSprite;
    Ref<Sprite> MousePressedSprite;
    /// For ColorTransition, and read when the button is created.
    float PressedScale = 0.9f;
    bool NotAutoMatch = false;

    /// The shortest time between two clicks.
    float cooldownTime = 0.1f;
    /// The longest press that is a click.
    float shortTime = 0.3f;

private:
    friend void Describe(Type<SpriteButton>&);

    void HandlePointerEnter(const ButtonEvent&);
    void HandlePointerExit(const ButtonEvent&);
    void HandlePointerDown(const ButtonEvent&);
    void HandlePointerUp(const ButtonEvent&);
    void ResetButtonState() { clickCoolDown = false; }

    bool FindRenderer();
    void ShowNormalAtOnce();
    void Show(const Ref<Sprite>& sprite, Color color);
    void ShowScale(bool press);
    Routine ChangeColorCR(Color targetColor);
    Routine ChangeScaleCR(bool press);

    Ref<SpriteRenderer> spriteRenderer;
    Vector3 originalScale;
    Vector3 pressedScale;
    float pressedTime = 0;
    bool clickCoolDown = false;
    bool buttonEnabled = true;
    bool isPressed = false;
    bool isOver = false;
};

} // namespace host
