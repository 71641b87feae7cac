/*
 * Animates a button's scale from pointer events, with every scale derived from the one found at
 * creation. The down callback starts the shrink; the up and exit callbacks set flags, which the
 * frame update turns into the bounce. A release that comes when no tween is pending resets at once
 * instead. ResetAnim is the common way back to rest: it stops both tweens, restores the scale and
 * clears the flags that would refuse the next press.
 */
#include "input_ui/ButtonAnim.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "input_ui/EventTriggerListener.h"
#include "kits/tween/TransformTweens.h"
#include "kits/tween/UITweens.h"

namespace host {
namespace {

// One scale tween. The factor is relative to the original scale, and the length is steps times
// m_StepInterval.
struct Swing {
    float factor;
    int steps;
};

constexpr Swing kPress{0.85f, 4};
// Adds up to 27 steps, 0.9 seconds at the default interval. The last factor must be 1, so that the
// bounce ends at the original scale.
constexpr Swing kBounce[] = {{1.12f, 2}, {0.9f, 4}, {1.05f, 4}, {0.95f, 4}, {1.02f, 4}, {0.95f, 3}, {1, 6}};

/// For a slot of the listener, which may outlive the animation.
auto Calling(ButtonAnim& animation, std::invocable<ButtonAnim&> auto action)
{
    // The argument is ignored, which lets one wrapper fit slots that pass an object and slots that
    // pass an event.
    return [held = Ref<ButtonAnim>(animation), action](const auto&) {
        if (held)
            std::invoke(action, *held);
    };
}

} // namespace

void ButtonAnim::HandleButtonDown()
{
    m_DownTween = TweenScale(kPress.factor, kPress.steps).OnComplete([self = Ref<ButtonAnim>(this)] {
        if (!self)
            return;
        self->m_DownFinished = true;
        if (self->m_IsUp)
            self->HandleButtonUp();
    });
    m_DownFinished = false;
}

void ButtonAnim::HandleButtonUp()
{
    // Set before the press is killed: if that completes it, its callback may call this method
    // again, and must return here. It also keeps OnFrame from starting the bounce anew in each
    // frame.
    if (std::exchange(m_HasButtonUp, true))
        return;
    UITweens::KillMotion(m_UIRect->GetSceneObject(), true);
    // The bounce starts from the fully pressed scale, even when the press was cut short.
    m_UIRect->GetTransform().SetLocalScale(GetScale(kPress.factor));

    m_UpAnimSeq = Tweens::NewSequence();
    m_UpAnimSeq->SetTarget(this);
    for (const Swing& swing : kBounce)
        m_UpAnimSeq->Append(TweenScale(swing.factor, swing.steps));
    m_UpAnimSeq->AppendCallback([this] {
        // Emptied first, or ResetAnim would kill the sequence from within its own callback. After
        // a mere exit the flags stay up until the release.
        m_UpAnimSeq = nullptr;
        if (m_IsUp)
            ResetAnim();
    });
}

void ButtonAnim::ResetAnim()
{
    // Left running, the press would shrink the button again, and for good.
    if (const Ref<Tween> press = std::exchange(m_DownTween, nullptr))
        press->Kill();
    if (const Ref<Sequence> bounce = std::exchange(m_UpAnimSeq, nullptr))
        bounce->Kill(true);
    if (m_UIRect)
        m_UIRect->GetTransform().SetLocalScale(m_OriginLocalScale);
    m_DownFinished = true;
    m_IsDown = m_IsUp = m_IsExit = m_HasButtonUp = false;
}

void ButtonAnim::OnCreate()
{
    if (const Ref<Button> button = GetComponent<Button>())
        button->tintsTarget = false;
    m_UIRect = root ? root->GetComponent<UIRect>() : GetComponent<UIRect>();
    m_OriginLocalScale = m_UIRect->GetTransform().GetLocalScale();
}

void ButtonAnim::OnEnable()
{
    if (const Ref<Animator> animator = GetComponent<Animator>())
        animator->SetEnabled(false);
}

void ButtonAnim::OnStart()
{
    EventTriggerListener& listener = EventTriggerListener::Get(GetSceneObject());
    if (!listener.onPointClicked)
        listener.onPointClicked = Calling(*this, [](ButtonAnim& self) { self.onClicked.CallIfSet(); });
    listener.onDown = Calling(*this, &ButtonAnim::NoteDown);
    listener.onExit = Calling(*this, &ButtonAnim::NoteExit);
    listener.onUp = Calling(*this, &ButtonAnim::NoteUp);
}

void ButtonAnim::OnFrame()
{
    if (m_IsUp || m_IsExit)
        HandleButtonUp();
}

void ButtonAnim::NoteDown()
{
    const Ref<Button> button = GetComponent<Button>();
    if (button && !(button->IsEnabled() && button->interactable))
        return;
    // m_IsDown lasts until ResetAnim, so a press during the bounce is ignored.
    if ((m_LimitCb && m_LimitCb()) || m_IsDown)
        return;
    HandleButtonDown();
    m_IsDown = true;
}

void ButtonAnim::NoteExit()
{
    if (m_IsDown)
        m_IsExit = true;
}

void ButtonAnim::NoteUp()
{
    m_IsUp = true;
    // m_DownFinished is true at rest, so the release of a refused press also resets here, and
    // OnFrame finds no m_IsUp to bounce for.
    if (!m_UpAnimSeq && m_DownFinished)
        ResetAnim();
}

Vector3 ButtonAnim::GetScale(float factor) const
{
    // Scales the deviation from 1, not the factor: 0.85 at a rate of 2 gives 1 + 2 * -0.15 = 0.7.
    return m_OriginLocalScale * (1 + m_EffectRate * (factor - 1));
}

Tween& ButtonAnim::TweenScale(float factor, int steps) const
{
    return TransformTweens::Scale(m_UIRect->GetTransform(), GetScale(factor),
                                  m_StepInterval * static_cast<float>(steps));
}

void Describe(Type<ButtonAnim>& type)
{
    type.Summary("Shrinks a button while it is held, and makes it bounce when it is let go.");
    type.Base<Component>();
    type.Field("m_StepInterval", &ButtonAnim::m_StepInterval);
    type.Field("m_EffectRate", &ButtonAnim::m_EffectRate);
    type.Field("onClicked", &ButtonAnim::onClicked);
    type.Field("root", &ButtonAnim::root);
    type.Method("SetClicked", &ButtonAnim::SetClicked);
    type.Method("RegistLimitedCb", &ButtonAnim::RegistLimitedCb);
    type.Method("HandleButtonDown", &ButtonAnim::HandleButtonDown);
    type.Method("HandleButtonUp", &ButtonAnim::HandleButtonUp);
    type.Method("ResetAnim", &ButtonAnim::ResetAnim);
}

} // namespace host
