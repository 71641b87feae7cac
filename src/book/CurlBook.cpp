/*
 * Runs the flip of one paper at a time for both kinds of book and leaves the drawing to virtual
 * hooks. BeginFlip picks the paper, OnFrame lets its corner follow the pointer, and ReleasePage
 * tweens it to one side, where Land settles currentPaper and has the pages redrawn. m_Turning
 * lasts for the whole flip, pageDragging just until the release. m_FlipNumber ties a tween to the
 * flip that started it.
 */
#include "book/CurlBook.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Time.h"
#include "puzzle/motion/CustomTween.h"

namespace host {
namespace {

/// The share of its distance to the pointer that the corner makes up, for each second of a frame.
constexpr float kFollowRate = 10;

/// One that is no number would stay in the follow point for the rest of the drag.
Vector3 Finite(Vector3 point)
{
    if (!IsFinite(point))
        throw Fault("a page cannot follow the point {}", ToText(point));
    return point;
}

} // namespace

void CurlBook::SetCurrentPaper(int paper)
{
    if (paper == currentPaper)
        return;
    currentPaper = ClampSpread(paper);
    OnCurrentPaperSet();
    UpdatePages();
}

int CurlBook::ClampSpread(int spread) const
{
    // Not std::clamp, which is undefined when the lower bound exceeds the upper. With a start of 5
    // and an end of 3, a spread of 4 gives 5 and a spread of 6 gives 3.
    return spread < StartFlippingPaper ? StartFlippingPaper : std::min(spread, EndFlippingPaper);
}

CurlBook::Stacks CurlBook::GetStacks() const
{
    const int spread = std::clamp(currentPaper, 0, GetPaperCount());
    // A dragged paper counts in currentPaper but lies in neither stack: a currentPaper of 4 gives
    // 3 and 4, which leaves out paper 3.
    return {std::max(pageDragging ? spread - 1 : spread, 0), spread};
}

bool CurlBook::BeginFlip(FlipMode direction, Vector3 point)
{
    const bool forward = direction == FlipMode::RightToLeft;
    if (m_Turning || (forward ? currentPaper >= EndFlippingPaper : currentPaper <= StartFlippingPaper))
        return false;
    // From a currentPaper of 3, forward turns paper 3 and backward turns paper 2.
    const int paper = forward ? currentPaper : currentPaper - 1;
    if (paper < 0 || paper >= GetPaperCount())
        return false;

    // Checked before any state changes, so a Fault leaves the book as it was.
    f = Finite(point);
    TakeFaces(paper);
    ++m_FlipNumber;
    m_Turning = pageDragging = true;
    mode = direction;
    currentPaper = paper + 1;
    // Reads pageDragging through GetStacks, so the flags come first. LiftFaces has to come after,
    // since the sprite book's UpdatePages hides the turning faces too.
    UpdatePages();
    LiftFaces();
    CurlTo(f, direction);
    return true;
}

void CurlBook::OnFrame()
{
    if (pageDragging && interactable)
        UpdateBook();
}

void CurlBook::UpdateBook()
{
    // A frame of 0.02 seconds closes a fifth of the remaining distance.
    CurlTo(Lerp(f, GetPointer(), Time::Delta() * kFollowRate), mode);
}

void CurlBook::CurlTo(Vector3 follow, FlipMode direction)
{
    if (!m_Turning)
        return;
    f = Finite(follow);
    mode = direction;
    m_Fold = m_Curl.FoldTo(f, mode);
    ShowFold();
}

Vector3 CurlBook::Calc_C_Position(Vector3 followLocation)
{
    // Moves the stored follow point as well, though nothing is redrawn.
    f = Finite(followLocation);
    return m_Curl.Reach(f);
}

void CurlBook::OnMouseRelease()
{
    if (interactable)
        ReleasePage();
}

void CurlBook::ReleasePage()
{
    // Clearing the flag here makes a second release do nothing. The side is then chosen by the
    // corner as last folded, not by the pointer.
    if (!std::exchange(pageDragging, false))
        return;
    if (m_Curl.FallsBack(m_Fold.corner, mode))
        TweenBack(m_Timing.releaseSeconds);
    else
        TweenForward(m_Timing.releaseSeconds);
}

void CurlBook::TweenForward(float duration)
{
    if (m_Turning)
        OnTweenForwardStart();
    TweenTo(m_Curl.GetEndCorner(mode), duration, &CurlBook::FinishForward);
}

void CurlBook::TweenBack(float duration)
{
    TweenTo(m_Curl.GetStartCorner(mode), duration, &CurlBook::FinishBack);
}

void CurlBook::TweenTo(Vector3 bookCorner, float duration, void (CurlBook::*finish)())
{
    if (!m_Turning || IsDestroyed())
        return;
    tweening = true;
    // BeginFlip and AbandonFlip raise the number, so the callbacks of an older tween do nothing
    // instead of moving the next paper.
    const auto isCurrent = [book = Ref<CurlBook>(this), flip = m_FlipNumber] {
        return book && book->m_FlipNumber == flip;
    };
    // With a tweenReach of 0.98, a corner at x 5 is approached to 4.9, so the tween stops just
    // short of it.
    CustomTween::ValueTo(
        GetSceneObject(), f, bookCorner * m_Timing.tweenReach, duration,
        [this, isCurrent](Vector3 follow) {
            if (isCurrent())
                TweenUpdate(follow);
        },
        [this, isCurrent, finish] {
            if (isCurrent())
                (this->*finish)();
        });
}

void CurlBook::FinishForward()
{
    Flip();
    tweening = false;
    OnTweenForwardEnd();
}

void CurlBook::FinishBack()
{
    tweening = false;
    // A Flip called during the tween has already landed the paper without raising the flip number,
    // so this callback still runs.
    if (m_Turning)
        Land(IsTurningForward());
}

void CurlBook::Flip()
{
    if (!m_Turning)
        return;
    Land(!IsTurningForward());
    HideMasks();
    OnFlip.Invoke();
}

// After a forward start from 3, currentPaper is 4 during the flip; it stays 4 on the left and goes
// back to 3 on the right. After a backward start from 3 it stays 3, and becomes 2 on the right.
void CurlBook::Land(bool onTheRight)
{
    // Cleared first, because UpdatePages would otherwise leave a paper out of both stacks.
    m_Turning = pageDragging = false;
    // While a paper turns, either way, it counts as lying on the left.
    if (onTheRight && currentPaper > StartFlippingPaper)
        --currentPaper;
    DropFaces();
    UpdatePages();
}

// Ends the flip without landing the paper: nothing is laid out again and currentPaper keeps its
// value from the flip, so both are left to the caller.
void CurlBook::AbandonFlip()
{
    if (!m_Turning)
        return;
    ++m_FlipNumber;
    m_Turning = pageDragging = tweening = false;
    DropFaces();
    HideMasks();
}

void CopyTransform(const Transform& from, Transform& to)
{
    to.SetPosition(from.GetPosition());
    to.SetRotation(from.GetRotation());
    // The scale is local, unlike the position and rotation, so sizes match only if the parents are
    // scaled alike.
    to.SetLocalScale(from.GetLocalScale());
}

void TurnTo(Transform& transform, float localDegrees)
{
    transform.SetLocalEulerAngles({0, 0, localDegrees});
}

void PutAtOrigin(Transform& child, Transform& parent)
{
    child.SetParent(parent);
    child.SetLocalPosition({});
    TurnTo(child, 0);
}

void SetActive(const Component& component, bool active)
{
    component.GetSceneObject().SetActive(active);
}

void Describe(Type<CurlBook>& type)
{
    type.Summary("What the UI book and the sprite book share: the spread shown, and the flip of a paper.");
    type.Base<Component>();
    type.Field("interactable", &CurlBook::interactable);
    type.Field("currentPaper", &CurlBook::currentPaper);
    type.Field("StartFlippingPaper", &CurlBook::StartFlippingPaper);
    type.Field("EndFlippingPaper", &CurlBook::EndFlippingPaper);
    type.Field("OnFlip", &CurlBook::OnFlip);
    type.Property("CurrentPaper", &CurlBook::GetCurrentPaper, &CurlBook::SetCurrentPaper);

    // State of the flip in progress, which can be read through reflection but is neither stored
    // nor set there.
    type.Field("mode", &CurlBook::mode).NotStored().ReadOnly();
    type.Field("pageDragging", &CurlBook::pageDragging).NotStored().ReadOnly();
    type.Field("tweening", &CurlBook::tweening).NotStored().ReadOnly();
    type.Field("f", &CurlBook::f).NotStored().ReadOnly();
    type.Property("c", [](const CurlBook& book) { return book.m_Fold.corner; });
    type.Property("sb", [](const CurlBook& book) { return book.m_Curl.sb; });
    type.Property("st", [](const CurlBook& book) { return book.m_Curl.st; });
    type.Property("ebl", [](const CurlBook& book) { return book.m_Curl.ebl; });
    type.Property("ebr", [](const CurlBook& book) { return book.m_Curl.ebr; });
    type.Property("radius1", [](const CurlBook& book) { return book.m_Curl.radius1; });
    type.Property("radius2", [](const CurlBook& book) { return book.m_Curl.radius2; });

    type.Method("UpdatePages", &CurlBook::UpdatePages);
    type.Method("DragRightPageToPoint", &CurlBook::DragRightPageToPoint);
    type.Method("DragLeftPageToPoint", &CurlBook::DragLeftPageToPoint);
    type.Method("UpdateBook", &CurlBook::UpdateBook);
    type.Method("UpdateBookRTLToPoint", &CurlBook::UpdateBookRTLToPoint);
    type.Method("UpdateBookLTRToPoint", &CurlBook::UpdateBookLTRToPoint);
    type.Method("TweenUpdate", &CurlBook::TweenUpdate);
    type.Method("OnMouseRelease", &CurlBook::OnMouseRelease);
    type.Method("ReleasePage", &CurlBook::ReleasePage);
    type.Method("Flip", &CurlBook::Flip);

    type.Method("CalcCurlCriticalPoints", &CurlBook::CalcCurlCriticalPoints);
    type.Method("Calc_C_Position", &CurlBook::Calc_C_Position);
    type.Method("Calc_T0_T1_Angle", [](const CurlBook& book, Vector3 c, Vector3 bookCorner, Vector3& t1) {
        return book.m_Curl.FindFoldLine(c, bookCorner, t1);
    });
    type.Method("normalizeT1X", [](const CurlBook&, float t1, Vector3 corner, Vector3 sb) {
        return PageCurl::StopAtBinding(t1, corner, sb);
    });
}

} // namespace host
