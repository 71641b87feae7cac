#pragma once

#include "support/Host.h"

namespace engine {
class Sequence;
class Tween;
class UIRect;
} // namespace engine

namespace host {

/// Shrinks a button while it is held. A quick release, or a pointer that slides off, makes it bounce; a release after
/// it has finished shrinking snaps it back. It takes over the down, up and exit slots of the EventTriggerListener.
class ButtonAnim final : public Component {
public:
    /// True keeps a press from being animated.
    using ButtonAnimLimitCb = Callback<bool()>;

    void SetClicked(Callback<void()> callback) { onClicked = std::move(callback); }
    void RegistLimitedCb(ButtonAnimLimitCb callback) { m_LimitCb = std::move(callback); }

    void HandleButtonDown();
    void HandleButtonUp();
    void ResetAnim();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override { ResetAnim(); }

    /// Not called if the listener had an `onPointClicked` of its own when this started.
    Callback<void()> onClicked;
    /// What is scaled. Without one, its own object.
    Ref<SceneObject> root;
    float m_StepInterval = 1.0f / 30;
    /// 0 leaves the scale alone, and 2 doubles every swing.
    float m_EffectRate = 1;

private:
    friend void Describe(Type<ButtonAnim>&);

    void NoteDown();
    void NoteExit();
    void NoteUp();
    Vector3 GetScale(float factor) const;
    Tween& TweenScale(float factor, int steps) const;

    Ref<UIRect> m_UIRect;
    Vector3 m_OriginLocalScale;
    ButtonAnimLimitCb m_LimitCb;
    Ref<Tween> m_DownTween;
    Ref<Sequence> m_UpAnimSeq;
    bool m_DownFinished = true;
    bool m_IsDown = false;
    bool m_IsUp = false;
    bool m_IsExit = false;
    bool m_HasButtonUp = false;
};

} // namespace host
