/*
 * Plays the opening and closing of a view as tween sequences over two canvas groups and the scale
 * of the content. Open and CloseInFixedTime both fetch the groups, restore the original scale, and
 * let BeginAction stop a running opening and start a new sequence. The steps are then appended,
 * and a final callback sets isActionFinished, which IsViewActionFinished reads. Only an opening is
 * kept in m_Sequence, so StopAnim has no hold on a closing.
 */
#include "input_ui/ViewAction.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Type.h"
#include "engine/ui/CanvasGroup.h"
#include "kits/tween/TransformTweens.h"
#include "kits/tween/UITweens.h"

namespace host {

void ViewAction::Open()
{
    m_Closed = false;
    TakeGroupsAndResetScale();
    m_G->interactable = true;
    m_G->blocksRaycasts = true;
    m_G->ignoreParentGroups = false;
    if (!isPlayOpenAnim)
        return;

    m_Bg->SetAlpha(0);
    m_G->SetAlpha(0);
    Sequence& opening = BeginAction();
    // Joined tweens start together with the step before them, and the next step waits for the
    // longest. The background's fade thus stretches this step to 0.2 s, and the whole opening
    // takes 0.2 + 0.1 + 2/15, about 0.43 s.
    AppendSquash(opening, {0.9f, 1.2f}, 0.1f)
        .Join(UITweens::Fade(*m_G, 0.5f, 0.1f))
        .Join(UITweens::Fade(*m_Bg, 1, 0.2f));
    AppendSquash(opening, {1.1f, 0.9f}, 0.1f).Join(UITweens::Fade(*m_G, 1, 0.1f));
    AppendSquash(opening, {0.97f, 1.03f}, 1.0f / 15);
    AppendSquash(opening, {1, 1}, 1.0f / 15);
    opening.AppendCallback([this] {
        isActionFinished = true;
        StopAnim();
    });
    m_Sequence = opening;
}

void ViewAction::CloseInFixedTime(float duration, Callback<void()> callback)
{
    // Keeps OnStart from opening a view that was closed before it started.
    m_Closed = true;
    TakeGroupsAndResetScale();
    // An opening may have been cut off halfway, so both fades are made to start from full.
    m_Bg->SetAlpha(1);
    m_G->SetAlpha(1);

    // For 1/6 s a fifth is 1/30 s: the squash takes 0.1 s, the background's fade 0.167 s, and the
    // last step adds 0.067 s, about 0.233 s in all.
    const float fifth = duration / 5;
    Sequence& closing = BeginAction();
    AppendSquash(closing, {0.9f, 1.05f}, 3 * fifth).Join(UITweens::Fade(*m_Bg, 0, duration));
    if (hasAnim)
        closing.Join(UITweens::Fade(*m_G, 0, 2 * fifth)).AppendInterval(2 * fifth);
    else
        AppendSquash(closing, {1.2f, 0.9f}, 2 * fifth).Join(UITweens::Fade(*m_G, 0, 2 * fifth));
    closing.AppendCallback([this, callback] {
        // Set before the callback, which therefore finds the flag already up. The callback may be
        // empty.
        isActionFinished = true;
        UITweens::KillMotion(GetContent());
        callback.CallIfSet();
    });
}

bool ViewAction::IsViewActionFinished() const
{
    // If hasAnim is set but there is no animator, the flag alone decides.
    const Ref<Animator> animator = hasAnim ? GetComponent<Animator>() : nullptr;
    return isActionFinished && (!animator || animator->GetCurrentState().normalizedTime >= 1);
}

void ViewAction::StopAnim()
{
    // The member is emptied before the kill, so that a second call finds nothing to stop.
    if (const Ref<Sequence> opening = std::exchange(m_Sequence, nullptr))
        opening->Kill();
}

void ViewAction::OnStart()
{
    if (!m_Closed)
        Open();
}

void ViewAction::TakeGroupsAndResetScale()
{
    m_Bg = GetSceneObject().GetOrAddComponent<CanvasGroup>();
    m_G = GetContent().GetOrAddComponent<CanvasGroup>();
    Transform& content = GetContent().GetTransform();
    // Recorded the first time only. Later the content may be caught in the middle of a squash, and
    // that scale would become the new original.
    if (!m_OriginRootScale)
        m_OriginRootScale = content.GetLocalScale();
    content.SetLocalScale(*m_OriginRootScale);
}

Sequence& ViewAction::BeginAction()
{
    StopAnim();
    isActionFinished = false;
    Sequence& sequence = Tweens::NewSequence();
    sequence.SetTarget(this);
    return sequence;
}

Sequence& ViewAction::AppendSquash(Sequence& sequence, Vector2 factors, float duration) const
{
    // An interval of the same length keeps the timing and gives the joined fades a step to start
    // with.
    if (hasAnim)
        return sequence.AppendInterval(duration);
    // The factors apply to the original scale, not the current one, so the steps do not pile up
    // and {1, 1} ends exactly where it began. An original of (2, 2, 1) with {0.9, 1.2} gives (1.8,
    // 2.4, 1).
    const Vector3 scale = *m_OriginRootScale * Vector3(factors, 1);
    return sequence.Append(TransformTweens::Scale(GetContent().GetTransform(), scale, duration));
}

void Describe(Type<ViewAction>& type)
{
    type.Summary("Opens and closes a view with a fade, a squash and a stretch.");
    type.Base<Component>();
    type.Field("isPlayOpenAnim", &ViewAction::isPlayOpenAnim);
    type.Field("hasAnim", &ViewAction::hasAnim);
    type.Field("isActionFinished", &ViewAction::isActionFinished);
    type.Field("root", &ViewAction::root);
    type.Method("Open", &ViewAction::Open);
    type.Method("Close", &ViewAction::Close);
    type.Method("CloseInFixedTime", &ViewAction::CloseInFixedTime);
    type.Method("IsViewActionFinished", &ViewAction::IsViewActionFinished);
    type.Method("StopAnim", &ViewAction::StopAnim);
}

} // namespace host
