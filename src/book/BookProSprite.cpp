/*
 * Draws a book of world sprites and supplies the steps of a flip that CurlBook runs. OnStart
 * derives the sorting orders, lays out the papers and listens to the dragger; a drag that starts
 * on one of the two spots can begin a flip. CurlBook then calls TakeFaces, UpdatePages and
 * LiftFaces in that order, ShowFold whenever the fold moves, and DropFaces when the paper lands.
 * These steps share the faces Left and Right, and the orders from baseOrder up must be known
 * before anything is stacked.
 */
#include "book/BookProSprite.h"

#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ExtensionMethod.h"

namespace host::CustomSprite {
namespace {

SpriteRenderer& RendererOf(const Transform& transform)
{
    return *transform.GetComponent<SpriteRenderer>();
}

void ConfineToMasks(const Transform& transform)
{
    RendererOf(transform).maskInteraction = MaskInteraction::VisibleInsideMask;
}

/// Saturates, since the background's order may be anything.
int OrderAbove(int order, double steps)
{
    // The sum is a double, so an order near the top of int cannot overflow before ToInt converts
    // it.
    return ToInt(order + steps);
}

/// `Shape` is the sprite renderer or the sprite mask whose `pivot` comes to lie on `point`.
template<class Shape>
void Place(Transform& transform, float localDegrees, Vector2 point, Vector2 pivot)
{
    // Turned first, because turning afterwards could swing the pivot off the point.
    TurnTo(transform, localDegrees);
    ExtensionMethod::SetPositionWithPivot(*transform.GetComponent<Shape>(), point, pivot);
}

bool Covers(const Bounds& bounds, Vector2 point)
{
    // Depth is ignored and the edge counts as inside: with centre (2, 0) and extents (1, 3), the
    // point (3, -3) is covered and (3.5, 0) is not.
    return glm::all(glm::lessThanEqual(glm::abs(point - Vector2(bounds.center)), Vector2(bounds.Extents())));
}

} // namespace

void BookProSprite::OnStart()
{
    const int background = RendererOf(*BookPanel->GetParent()->Find("BG")).GetSortingOrder();
    // A background at 4 and 10 papers give a baseOrder of 5 and a maxOrder of 25. The stacks use
    // at most one level per paper, here 5 to 14, and so stay below maxOrder.
    baseOrder = OrderAbove(background, 1);
    maxOrder = OrderAbove(baseOrder, 2.0 * papers.Count());
    // Replaces whatever the scene stored: the book opens with its first paper already turned to
    // the left.
    currentPaper = 1;
    EndFlippingPaper = papers.Count();
    UpdatePages();
    CalcCurlCriticalPoints();
    SortMasks();
    for (const Ref<Transform>& shadow : {LeftPageShadow, RightPageShadow, Shadow, ShadowLTR})
        ConfineToMasks(*shadow);
    AddEvent();
    LogWarning("curPaper {}", currentPaper);
}

// Must run after maxOrder is set. With a maxOrder of 25 the masks come to 27, 28, 29 and 30, above
// the stacked pages and above a face lifted to maxOrder. Each mask needs a sorting group.
void BookProSprite::SortMasks()
{
    const auto sort = [&](const Ref<Transform>& mask, int aboveThePages) {
        mask->GetComponent<SortingGroup>()->SetSortingOrder(OrderAbove(maxOrder, aboveThePages));
    };
    sort(ClippingPlane2, 2);
    for (const Ref<Transform>& mask : {RightShadowMask, RightShadowMask2, LeftShadowMask, LeftShadowMask2})
        sort(mask, 3);
    sort(ClippingPlane, 4);
    sort(ShadowMask, 5);
}

void BookProSprite::AddEvent()
{
    SpriteDragger& dragger = *GetComponent<SpriteDragger>();
    dragger.OnStartDrag.AddListener(*this, &BookProSprite::OnStartDrag);
    dragger.OnEndDrag.AddListener(*this, &BookProSprite::OnDragEnd);
    dragger.DisableDragger();
}

// Measures the first front, so the book needs at least one paper, whose size stands for the
// others.
Vector2 BookProSprite::GetPageSize() const
{
    return RendererOf(*papers[0]->Front).GetBounds().size;
}

Vector3 BookProSprite::GetPointer() const
{
    return {Vector2(Camera::GetMain()->ScreenToWorldPoint(Input::GetMousePosition())), 0};
}

// Resets each face before stacking, so that no parent, mask setting or order is left over from the
// last flip. A paper that is being dragged is in neither stack and stays hidden until LiftFaces
// shows it.
void BookProSprite::UpdatePages()
{
    const int count = papers.Count();
    for (int paper = 0; paper < count; ++paper) {
        for (const Ref<Transform>& face : {papers[paper]->Front, papers[paper]->Back}) {
            BookUtility::HidePage(face->GetSceneObject());
            face->SetParent(*BookPanel);
            RendererOf(*face).maskInteraction = MaskInteraction::None;
            RendererOf(*face).SetSortingOrder(baseOrder);
        }
    }

    const auto [leftEnd, rightBegin] = GetStacks();
    for (int paper = 0; paper < leftEnd; ++paper)
        StackPaper(paper, true, paper);
    // Counts down because the first paper on the right must end up on top. With 10 papers, a
    // leftEnd of 3 and a rightBegin of 4, the left takes levels 0 to 2, paper 9 gets level 3 and
    // paper 4 gets level 8.
    for (int paper = count - 1; paper >= rightBegin; --paper)
        StackPaper(paper, false, leftEnd + count - 1 - paper);

    // ShowFold moves and turns a page shadow during a flip, so a shadow with a stack beneath it is
    // put back on its mask's origin.
    SetActive(*LeftPageShadow, leftEnd > 0);
    if (leftEnd > 0)
        PutAtOrigin(*LeftPageShadow, *LeftShadowMask);
    else
        LeftPageShadow->SetParent(*BookPanel);
    SetActive(*RightPageShadow, rightBegin < count);
    if (rightBegin < count)
        PutAtOrigin(*RightPageShadow, *RightShadowMask);
}

void BookProSprite::StackPaper(int paper, bool onTheLeft, int level)
{
    Transform& front = *papers[paper]->Front;
    Transform& back = *papers[paper]->Back;
    RendererOf(front).flipX = RendererOf(back).flipX = onTheLeft;

    Transform& face = onTheLeft ? back : front;
    BookUtility::ShowPage(face.GetSceneObject());
    RendererOf(face).SetSortingOrder(OrderAbove(baseOrder, level));
    face.SetSiblingIndex(level);
    CopyTransform(onTheLeft ? *LeftPageTransform : *RightPageTransform, face);
}

void BookProSprite::OnStartDrag(const SpriteDragger::DragEvent& event)
{
    const Vector3 point(Vector2(event.WorldMousePosition), 0);
    if (Covers(RendererOf(*DragSpotL).GetBounds(), point))
        OnMouseDragLeftPage(point);
    const Bounds right = RendererOf(*DragSpotR).GetBounds();
    LogWarning("spr Center: {}, Extents: {} pos {}", ToText(right.center), ToText(right.Extents()), ToText(point));
    if (Covers(right, point))
        OnMouseDragRightPage(point);
}

void BookProSprite::OnMouseDragLeftPage(Vector3 worldPos)
{
    if (AcceptsFlips())
        DragLeftPageToPoint(worldPos);
}

void BookProSprite::OnMouseDragRightPage(Vector3 worldPos)
{
    if (AcceptsFlips())
        DragRightPageToPoint(worldPos);
}

void BookProSprite::TakeFaces(int paper)
{
    Left = *papers[paper]->Front;
    Right = *papers[paper]->Back;
}

// Must follow UpdatePages, which has hidden both faces of the turning paper. They are shown again
// here and laid on the side that the paper leaves.
void BookProSprite::LiftFaces()
{
    const bool forward = IsTurningForward();
    const Vector3 side = (forward ? RightPageTransform : LeftPageTransform)->GetPosition();
    for (const Ref<Transform>& face : {Left, Right}) {
        BookUtility::ShowPage(face->GetSceneObject());
        face->SetPosition(side);
        TurnTo(*face, 0);
    }
    RendererOf(*Left).flipX = false;
    RendererOf(*Right).flipX = true;
    if (!forward)
        SetActive(*Left, true);
    for (const Ref<Transform>& shown : {forward ? Shadow : ShadowLTR, ClippingPlane, ClippingPlane2})
        SetActive(*shown, true);
}

void BookProSprite::ShowFold()
{
    const bool forward = IsTurningForward();
    Transform& lyingFace = forward ? *Left : *Right;
    Transform& liftedFace = forward ? *Right : *Left;
    Transform& curlShadow = forward ? *Shadow : *ShadowLTR;

    Transform& bindingShadow = forward ? *ShadowLTR : *Shadow;
    // Taking the lying face as parent first puts the shadow on that face's origin; the shadow mask
    // takes it over afterwards.
    PutAtOrigin(bindingShadow, lyingFace);
    bindingShadow.SetParent(forward ? *RightShadowMask2 : *LeftShadowMask2);
    SetActive(bindingShadow, true);

    // A mask takes its children along, so the lying face and the curl shadow wait elsewhere while theirs move.
    PutAtOrigin(curlShadow, *ClippingPlane);
    liftedFace.SetParent(*ClippingPlane);
    lyingFace.SetParent(*BookPanel);

    // The side of a mask, and of the lifted face, that is toward the fold.
    const float inner = forward ? 1 : 0;
    const auto& [corner, foot, maskAngle, faceAngle] = m_Fold;
    Place<SpriteMask>(*ClippingPlane, maskAngle, foot, {inner, PageCurl::kMaskPivotY});
    Place<SpriteMask>(*ClippingPlane2, maskAngle, foot, {inner, PageCurl::kMaskPivotY});
    Place<SpriteRenderer>(curlShadow, 0, foot, {inner, PageCurl::kMaskPivotY});
    // Held by the edge opposite to the masks' inner one: in a forward turn the masks use pivot x 1
    // and this shadow 0, so they extend to opposite sides of the foot.
    Place<SpriteRenderer>(forward ? *RightPageShadow : *LeftPageShadow, maskAngle, foot,
                          {1 - inner, PageCurl::kMaskPivotY});
    // The face is a child of ClippingPlane, which is already turned by maskAngle, so its local
    // angle is the difference: a face at 70 under a mask at 30 gets 40.
    Place<SpriteRenderer>(liftedFace, faceAngle - maskAngle, corner, {1 - inner, 0});
    ShadowMask->GetComponent<SpriteMask>()->sprite = forward ? leftPageMaskSp : rightPageMaskSp;
    Place<SpriteMask>(*ShadowMask, faceAngle, corner, {1 - inner, 0});

    // Waits until the mask is in its final place, or the face would be carried along with it.
    lyingFace.SetParent(*ClippingPlane2);
    lyingFace.SetAsFirstSibling();
    curlShadow.SetParent(*ShadowMask);
    ConfineToMasks(lyingFace);
    ConfineToMasks(liftedFace);
    if (forward)
        RendererOf(liftedFace).SetSortingOrder(maxOrder);
}

// Frees the faces before HideMasks runs, so that neither is left under a mask that is switched
// off. AbandonFlip depends on this, as it does not call UpdatePages, which would also move them.
void BookProSprite::DropFaces()
{
    Left->SetParent(*BookPanel);
    Right->SetParent(*BookPanel);
    SetActive(*Shadow, false);
    SetActive(*ShadowLTR, false);
}

void BookProSprite::HideMasks()
{
    SetActive(*ClippingPlane, false);
    SetActive(*ClippingPlane2, false);
}

void BookProSprite::OnDrawGizmos()
{
    constexpr float kRadius = 0.2f;
    // Cyan marks the foot of the fold, red the corner of the lifted page.
    Gizmos::SetColor({0, 1, 1, 1});
    Gizmos::DrawSphere(m_Fold.foot, kRadius);
    Gizmos::SetColor({1, 0, 0, 1});
    Gizmos::DrawSphere(m_Fold.corner, kRadius);
}

void Describe(Type<BookProSprite>& type)
{
    type.Summary("A book of world sprites, turned through the sprite dragger on its object.");
    using Book = BookProSprite;
    type.Base<CurlBook>();
    type.Field("papers", &Book::papers);
    type.Field("BookPanel", &Book::BookPanel);
    type.Field("LeftPageTransform", &Book::LeftPageTransform);
    type.Field("RightPageTransform", &Book::RightPageTransform);
    type.Field("ClippingPlane", &Book::ClippingPlane);
    type.Field("ClippingPlane2", &Book::ClippingPlane2);
    type.Field("ShadowMask", &Book::ShadowMask);
    type.Field("LeftShadowMask", &Book::LeftShadowMask);
    type.Field("RightShadowMask", &Book::RightShadowMask);
    type.Field("LeftShadowMask2", &Book::LeftShadowMask2);
    type.Field("RightShadowMask2", &Book::RightShadowMask2);
    type.Field("Shadow", &Book::Shadow);
    type.Field("ShadowLTR", &Book::ShadowLTR);
    type.Field("LeftPageShadow", &Book::LeftPageShadow);
    type.Field("RightPageShadow", &Book::RightPageShadow);
    type.Field("DragSpotL", &Book::DragSpotL);
    type.Field("DragSpotR", &Book::DragSpotR);
    type.Field("leftPageMaskSp", &Book::leftPageMaskSp);
    type.Field("rightPageMaskSp", &Book::rightPageMaskSp);
    type.Field("baseOrder", &Book::baseOrder);
    type.Field("maxOrder", &Book::maxOrder);
    type.Field("Left", &Book::Left).NotStored().ReadOnly();
    type.Field("Right", &Book::Right).NotStored().ReadOnly();
    type.Property("PageWidth", [](const Book& book) { return book.GetPageSize().x; });
    type.Property("PageHeight", [](const Book& book) { return book.GetPageSize().y; });

    type.Method("AddEvent", &Book::AddEvent);
    type.Method("OnStartDrag", &Book::OnStartDrag);
    type.Method("OnDragEnd", &Book::OnDragEnd);
    type.Method("OnMouseDragLeftPage", &Book::OnMouseDragLeftPage);
    type.Method("OnMouseDragRightPage", &Book::OnMouseDragRightPage);
    // Bound to the versions without a duration, which hide those of CurlBook and pass its
    // releaseSeconds, 0.3 for this book.
    type.Method("TweenForward", &Book::TweenForward);
    type.Method("TweenBack", &Book::TweenBack);
}

} // namespace host::CustomSprite
