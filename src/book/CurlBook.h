#pragma once

#include "book/PageCurl.h"

namespace host {

/// What the UI book and the sprite book share: the spread that is shown, and a flip from the lifting of a paper to its
/// landing. One paper turns at a time: meanwhile no other flip starts, and without one nothing curls, settles or lands.
///
/// Spread s shows the back of paper s - 1 and the front of paper s. Points are in the book's space.
class CurlBook : public Component {
public:
    int GetCurrentPaper() const { return currentPaper; }
    /// Held within the allowed spreads.
    void SetCurrentPaper(int paper);
    /// Lays out the papers for `currentPaper`.
    virtual void UpdatePages() = 0;
    void CalcCurlCriticalPoints() { m_Curl = PageCurl(GetPageSize()); }

    void DragRightPageToPoint(Vector3 point) { BeginFlip(FlipMode::RightToLeft, point); }
    void DragLeftPageToPoint(Vector3 point) { BeginFlip(FlipMode::LeftToRight, point); }
    /// Moves the corner a frame's way toward the pointer.
    void UpdateBook();
    void UpdateBookRTLToPoint(Vector3 followLocation) { CurlTo(followLocation, FlipMode::RightToLeft); }
    void UpdateBookLTRToPoint(Vector3 followLocation) { CurlTo(followLocation, FlipMode::LeftToRight); }
    void TweenUpdate(Vector3 follow) { CurlTo(follow, mode); }
    void OnMouseRelease();
    void ReleasePage();
    /// Lands the paper on the other side at once.
    void Flip();

    void OnFrame() override;

    bool interactable = true;
    int currentPaper = 0;
    int StartFlippingPaper = 0;
    int EndFlippingPaper = 1;
    Event<> OnFlip;

protected:
    struct Timing {
        float releaseSeconds;
        /// The share of the way to a book corner at which a tween ends.
        float tweenReach;
    };

    /// The papers before `leftEnd` lie on the left, and those from `rightBegin` on the right. One being dragged is in
    /// between. Both are from 0 to the paper count, whatever `currentPaper` is.
    struct Stacks {
        int leftEnd;
        int rightBegin;
    };

    explicit CurlBook(Timing timing) : m_Timing(timing) {}

    virtual int GetPaperCount() const = 0;
    virtual Vector2 GetPageSize() const = 0;
    virtual Vector3 GetPointer() const = 0;

    /// Raises when the paper lacks a face. Nothing else has changed by then.
    virtual void TakeFaces(int paper) = 0;
    virtual void LiftFaces() = 0;
    virtual void ShowFold() = 0;
    /// Takes the faces out of the masks and hides the curl shadows.
    virtual void DropFaces() = 0;
    virtual void HideMasks() = 0;

    virtual void OnCurrentPaperSet() {}
    virtual void OnTweenForwardStart() {}
    virtual void OnTweenForwardEnd() {}

    bool AcceptsFlips() const { return interactable && !tweening; }
    bool IsTurning() const { return m_Turning; }
    bool IsTurningForward() const { return mode == FlipMode::RightToLeft; }
    Stacks GetStacks() const;
    int ClampSpread(int spread) const;

    /// False when it is refused.
    bool BeginFlip(FlipMode direction, Vector3 point);
    void TweenForward(float duration);
    void TweenBack(float duration);
    /// Ends a flip where it is, without events and without a layout.
    void AbandonFlip();

    const Timing m_Timing;
    PageCurl m_Curl;
    Fold m_Fold;
    FlipMode mode = FlipMode::RightToLeft;
    bool pageDragging = false;
    bool tweening = false;

private:
    friend void Describe(Type<CurlBook>&);

    Vector3 Calc_C_Position(Vector3 followLocation);
    void CurlTo(Vector3 follow, FlipMode direction);
    void TweenTo(Vector3 bookCorner, float duration, void (CurlBook::*finish)());
    void FinishForward();
    void FinishBack();
    void Land(bool onTheRight);

    Vector3 f; // Where the corner is asked to go.
    bool m_Turning = false;
    unsigned m_FlipNumber = 0; // A tween that finds this changed belongs to a flip that is over.
};

// For the faces and the masks of both books.
void CopyTransform(const Transform& from, Transform& to);
void TurnTo(Transform& transform, float localDegrees);
/// Makes it a child at the parent's origin, unturned.
void PutAtOrigin(Transform& child, Transform& parent);
void SetActive(const Component& component, bool active);

} // namespace host
