#pragma once

#include "book/BookParts.h"
#include "book/CurlBook.h"
#include "input_ui/SpriteDragger.h"

namespace engine {
class Sprite;
}

namespace host::CustomSprite {

/// A book of world sprites with a fixed set of papers, turned through the sprite dragger on its object. The book's
/// space is the world: its binding stands on the origin. docs/book.md describes the objects that it needs.
class BookProSprite final : public CurlBook {
public:
    BookProSprite() : CurlBook({.releaseSeconds = 0.3f, .tweenReach = 0.98f}) {}

    void UpdatePages() override;
    void AddEvent();
    void OnStartDrag(const SpriteDragger::DragEvent& event);
    void OnDragEnd(const SpriteDragger::DragEvent&) { OnMouseRelease(); }
    void OnMouseDragLeftPage(Vector3 worldPos);
    void OnMouseDragRightPage(Vector3 worldPos);
    void TweenForward() { CurlBook::TweenForward(m_Timing.releaseSeconds); }
    void TweenBack() { CurlBook::TweenBack(m_Timing.releaseSeconds); }

    void OnStart() override;
    void OnDrawGizmos() override;

    List<Ref<Paper>> papers;
    Ref<Transform> BookPanel, LeftPageTransform, RightPageTransform;
    Ref<Transform> ClippingPlane, ClippingPlane2, ShadowMask;
    Ref<Transform> LeftShadowMask, RightShadowMask, LeftShadowMask2, RightShadowMask2;
    Ref<Transform> Shadow, ShadowLTR, LeftPageShadow, RightPageShadow;
    Ref<Transform> DragSpotL, DragSpotR;
    Ref<Sprite> leftPageMaskSp, rightPageMaskSp;
    int baseOrder = 0;
    int maxOrder = 0;

private:
    friend void Describe(Type<BookProSprite>&);

    void SortMasks();
    void StackPaper(int paper, bool onTheLeft, int level);

    int GetPaperCount() const override { return papers.Count(); }
    Vector2 GetPageSize() const override;
    Vector3 GetPointer() const override;
    void TakeFaces(int paper) override;
    void LiftFaces() override;
    void ShowFold() override;
    void DropFaces() override;
    void HideMasks() override;

    Ref<Transform> Left, Right; // The front and the back of the paper that turns.
};

} // namespace host::CustomSprite
