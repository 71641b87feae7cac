/*
 * Lays the faces of the papers out on a canvas and supplies the visible half of a page flip, whose
 * course CurlBook steers. UpdatePages rebuilds the resting spread from nothing: it hides the
 * faces, then shows and stacks those that GetStacks puts on either side. A tap or a drag becomes a
 * point in the space of the page root and starts a flip, and the overridden hooks then move one
 * paper's two faces, the mask and the shadows. The four shadow images are shared, so they wander
 * between faces, mask and page root instead of belonging to a page. OnCreate must have found the
 * children before any of this runs.
 */
#include "book/NewBookPro.h"

#include "audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace host::NewBook {
namespace {

/// The share of the way to the book's corner at which a tap picks the paper up.
constexpr float kTapReach = 0.98f;
constexpr float kTapSeconds = 1;
constexpr const char* kTurnPageSound = "Assets/HotUpdate/Res/Common/Audio/Common_TurnPage.mp3";

/// Makes it a child that lies on its own anchors, unturned.
void PutOnAnchors(Image& shadow, Transform& face)
{
    // The parent comes first, because the anchored position and the local angle set below are
    // measured against it.
    shadow.GetTransform().SetParent(face);
    shadow.GetUIRect().SetAnchoredPosition({});
    TurnTo(shadow.GetTransform(), 0);
}

// The position is in the world but the angle is relative to the parent, so a caller that wants a
// given angle on the screen must allow for the parent's own turn, as ShowFold does for the lifted
// face.
void Place(const Component& component, Vector3 position, float localDegrees)
{
    component.GetTransform().SetPosition(position);
    TurnTo(component.GetTransform(), localDegrees);
}

/// The ray's origin when the two are parallel.
Vector3 MeetPlane(const Ray& ray, Vector3 a, Vector3 b, Vector3 c)
{
    // Solves normal · (origin + t * direction - a) = 0 for t. With a plane through (0,0,0),
    // (1,0,0) and (0,1,0) the normal is (0,0,1); a ray from (0,0,-10) along (0,0,1) has facing 1
    // and t = 10, so it meets the plane at (0,0,0).
    const Vector3 normal = glm::cross(b - a, c - a);
    const float facing = glm::dot(normal, ray.direction);
    // The tolerance grows with the normal, so the size of the book does not decide what counts as
    // parallel. The comparison is strict: three points on one line give a zero normal, 0 > 0
    // fails, and the division by zero is avoided.
    const bool meets = std::abs(facing) > 1e-6f * glm::length(normal);
    return ray.GetPoint(meets ? glm::dot(normal, a - ray.origin) / facing : 0);
}

} // namespace

NewBookPro::NewBookPro() : CurlBook({.releaseSeconds = 0.4f, .tweenReach = 0.99f})
{
    // A new book already holds one paper, so the paper count starts at 1 and not at 0.
    papers.Add(New<Paper>());
}

void NewBookPro::OnCreate()
{
    // Stops the creation with the name of the missing child, so a wrongly built book fails here
    // and not at the first flip.
    const auto child = [&](std::string_view name) -> SceneObject& {
        const Ref<Transform> found = GetTransform().Find(name);
        if (!found)
            throw Fault("the book has no child \"{}\"", name);
        return found->GetSceneObject();
    };
    BookPanel = child("PageRoot").GetComponent<UIRect>();
    LeftPageTransform = child("LeftPage").GetComponent<UIRect>();
    RightPageTransform = child("RightPage").GetComponent<UIRect>();
    Shadow = child("ShadowR").GetComponent<Image>();
    ShadowLTR = child("ShadowL").GetComponent<Image>();
    LeftPageShadow = child("ShadowPageL").GetComponent<Image>();
    RightPageShadow = child("ShadowPageR").GetComponent<Image>();
    ClippingPlane = child("Mask").GetComponent<Image>();
    pageSt = child("PageStart");
    pageEd = child("PageEnd");
    defaultRightPage = child("DefaultRightPage");
}

void NewBookPro::OnStart()
{
    if (const Ref<Canvas> nearest = GetSceneObject().GetComponentInParent<Canvas>())
        canvas = nearest->GetRootCanvas();
    else
        LogError("Book Must be a child to canvas diectly or indirectly");
    UpdatePages();
    // SizeCurlObjects reads m_Curl.radius2, so the curl has to be computed from the page size
    // before it. A later change of the panel's size needs both calls again, in this order.
    CalcCurlCriticalPoints();
    SizeCurlObjects();
}

void NewBookPro::SizeCurlObjects()
{
    const Vector2 page = GetPageSize();
    // A page of 400 by 600 gets a mask of 1400 by 1800, far larger than the page, so that the mask
    // can slant with the fold and still cover the faces on its side.
    ClippingPlane->GetUIRect().SetSize({2 * page.x + page.y, 3 * page.y});

    // Long enough to lie along the fold at any slant.
    const float length = page.x / 2 + m_Curl.radius2;
    // The pivot is the point that ShowFold puts on the foot of the fold. Its height comes to
    // page.x / 2 above the shadow's lower end whatever the length is: 200 for a page 400 wide,
    // with radius2 left above it. A pivotX of 1 makes the shadow reach left from the fold, and 0
    // makes it reach right.
    const auto size = [&](Image& shadow, float pivotX) {
        shadow.GetUIRect().SetSize({page.x, length});
        shadow.GetUIRect().SetPivot({pivotX, page.x / 2 / length});
    };
    size(*Shadow, 1);
    size(*ShadowLTR, 0);
    size(*RightPageShadow, 0);
    size(*LeftPageShadow, 1);
}

Transform& NewBookPro::GetPageRoot() const
{
    return BookPanel->GetTransform();
}

Vector2 NewBookPro::GetPageSize() const
{
    // The panel spans both pages of a spread, so a panel of 800 by 600 gives a page of 400 by 600.
    return BookPanel->GetRect().Size() * Vector2(0.5f, 1);
}

void NewBookPro::UpdatePages()
{
    LogWarning("paper {}", currentPaper);
    const int count = papers.Count();
    // Starts from a clean state: whatever an earlier layout or flip did, each face is hidden and
    // hangs from the page root again. A paper may lack a face, and that one is skipped.
    for (int paper = 0; paper < count; ++paper) {
        for (const Ref<SceneObject>& face : {papers[paper]->Front, papers[paper]->Back}) {
            if (!face)
                continue;
            BookUtility::HidePage(*face);
            face->GetTransform().SetParent(GetPageRoot());
        }
    }
    LogWarning("papers {}", count);

    const auto [leftEnd, rightBegin] = GetStacks();
    const Ref<SceneObject> topLeft = leftEnd > 0 ? papers[leftEnd - 1]->Back : nullptr;
    const Ref<SceneObject> topRight = rightBegin < count ? papers[rightBegin]->Front : nullptr;
    // Sibling indices run through both stacks without a clash. With 5 papers, leftEnd 2 and
    // rightBegin 2 this is 6: the backs of papers 0 and 1 take 0 and 1, and the fronts of papers
    // 4, 3 and 2 take 2, 3 and 4. Later siblings are drawn on top, so the papers nearest the open
    // spread end up uppermost.
    const int aboveLeftStack = leftEnd + count - 1;
    if (hasTransparentPages) {
        for (int paper = 0; paper < leftEnd; ++paper)
            StackFace(papers[paper]->Back, *LeftPageTransform, paper);
        // Runs downward so that the indices are handed out in rising order, and a face put in
        // later does not shift those already placed.
        for (int paper = count - 1; paper >= rightBegin; --paper)
            StackFace(papers[paper]->Front, *RightPageTransform, aboveLeftStack - paper);
    } else {
        StackFace(topLeft, *LeftPageTransform, std::nullopt);
        if (topLeft)
            LogWarning("back {}", topLeft->GetName());
        StackFace(topRight, *RightPageTransform, aboveLeftStack - rightBegin);
    }

    LayPageShadow(*LeftPageShadow, topLeft);
    // With no paper left on the right the shadow falls on the default right page. The left side
    // has no such stand-by, so its shadow is hidden when no back lies there.
    LayPageShadow(*RightPageShadow, topRight ? topRight : defaultRightPage);
}

// Without a sibling index the face keeps its place among the siblings. An empty face is skipped,
// which lets UpdatePages pass a side that has no page.
void NewBookPro::StackFace(const Ref<SceneObject>& face, const UIRect& placement, std::optional<int> siblingIndex)
{
    if (!face)
        return;
    BookUtility::ShowPage(*face);
    if (siblingIndex)
        face->GetTransform().SetSiblingIndex(*siblingIndex);
    CopyTransform(placement.GetTransform(), face->GetTransform());
}

void NewBookPro::LayPageShadow(Image& shadow, const Ref<SceneObject>& face)
{
    const bool shown = enableShadowEffect && face;
    SetActive(shadow, shown);
    if (shown) {
        shadow.SetEnabled(true);
        PutOnAnchors(shadow, face->GetTransform());
    } else {
        // Takes the shadow off the face it lay on, so that it no longer shares what happens to
        // that face.
        shadow.GetTransform().SetParent(GetPageRoot());
    }
}

void NewBookPro::OnMouseDownRightPage()
{
    TapFlip(FlipMode::RightToLeft);
}

void NewBookPro::OnMouseDownLeftPage()
{
    // A book without placed pages ignores this tap.
    if (!curUnlockList.IsEmpty())
        TapFlip(FlipMode::LeftToRight);
}

void NewBookPro::OnMouseDragRightPage()
{
    if (!curUnlockList.IsEmpty() && AcceptsFlips())
        DragRightPageToPoint(GetPointer());
}

void NewBookPro::OnMouseDragLeftPage()
{
    if (AcceptsFlips())
        DragLeftPageToPoint(GetPointer());
}

// Acceptance is tested before BeginFlip, which may still refuse; either way there is then no tween
// and no sound. The starting point is the corner scaled toward the origin of the book's space: a
// corner at (400, -300) gives (392, -294).
void NewBookPro::TapFlip(FlipMode direction)
{
    if (!AcceptsFlips() || !BeginFlip(direction, m_Curl.GetStartCorner(direction) * kTapReach))
        return;
    // No pointer holds the paper after a tap; the tween alone carries it across.
    pageDragging = false;
    TweenForward(kTapSeconds);
    PlayAudio();
}

void NewBookPro::PlayAudio()
{
    if (const Ref<AudioManager> audio = AudioManager::GetInstance())
        audio->PlayEffect(kTurnPageSound, 0);
}

void NewBookPro::TakeFaces(int paper)
{
    // Left is the front and Right the back whichever way the paper turns, but their roles swap.
    // Forward, the front lies and the back is lifted; backward, the back lies and the front is
    // lifted.
    Left = *papers[paper]->Front->GetComponent<Image>();
    Right = *papers[paper]->Back->GetComponent<Image>();
}

void NewBookPro::LiftFaces()
{
    const bool forward = IsTurningForward();
    // The mask reaches from the fold to the left when turning forward and to the right when
    // turning back, which is the side where the turning paper is still to be seen.
    ClippingPlane->GetUIRect().SetPivot({forward ? 1 : 0, PageCurl::kMaskPivotY});
    // Turning back, the front is the face that moves, and it hangs from its loose corner.
    Left->GetUIRect().SetPivot({forward ? 0 : 1, 0});
    // Both faces start on the page that the paper is leaving.
    const Vector3 side = (forward ? RightPageTransform : LeftPageTransform)->GetTransform().GetPosition();
    for (const Ref<Image>& face : {Left, Right}) {
        BookUtility::ShowPage(face->GetSceneObject());
        Place(*face, side, 0);
    }
    if (!forward)
        SetActive(*Left, true);
    if (enableShadowEffect)
        SetActive(forward ? *Shadow : *ShadowLTR, true);
    SetActive(*ClippingPlane, true);
}

void NewBookPro::ShowFold()
{
    const bool forward = IsTurningForward();
    Transform& mask = ClippingPlane->GetTransform();
    Transform& lyingFace = (forward ? Left : Right)->GetTransform();
    Transform& liftedFace = (forward ? Right : Left)->GetTransform();
    Transform& curlShadow = (forward ? Shadow : ShadowLTR)->GetTransform();

    if (enableShadowEffect) {
        // For now the curl shadow rides on the mask, so placing the mask also lays the shadow
        // along the fold. At the end it is handed to the lifted face.
        PutAtOrigin(curlShadow, mask);
        Image& bindingShadow = forward ? *ShadowLTR : *Shadow;
        PutOnAnchors(bindingShadow, lyingFace);
        SetActive(bindingShadow, true);
    }

    // The mask takes its children along, so the lying face waits outside while it moves.
    liftedFace.SetParent(mask);
    lyingFace.SetParent(GetPageRoot());
    const Vector3 foot = GetPageRoot().TransformPoint(m_Fold.foot);
    // The mask is placed before the lifted face, since a face placed earlier would be carried off
    // by the mask's move.
    Place(mask, foot, m_Fold.maskAngle);
    // This one is the shadow on the page being uncovered; it shares the foot and the angle of the
    // fold.
    Place(forward ? *RightPageShadow : *LeftPageShadow, foot, m_Fold.maskAngle);
    // The face is a child of the mask, which is already turned by maskAngle, so only the
    // difference is set. With a mask at 25 degrees and a face wanted at 60, the local angle is 35.
    Place(liftedFace, GetPageRoot().TransformPoint(m_Fold.corner), m_Fold.faceAngle - m_Fold.maskAngle);
    lyingFace.SetParent(mask);
    // First among the mask's children means drawn first, so the lifted face covers the lying one.
    lyingFace.SetAsFirstSibling();
    curlShadow.SetParent(liftedFace);
}

void NewBookPro::DropFaces()
{
    // The faces leave the mask because HideMasks deactivates it, and children of an inactive
    // object are not shown.
    Left->GetTransform().SetParent(GetPageRoot());
    // Undoes the pivot of (1, 0) that LiftFaces gives the front when turning back.
    Left->GetUIRect().SetPivot({0, 0});
    Right->GetTransform().SetParent(GetPageRoot());
    SetActive(*Shadow, false);
    SetActive(*ShadowLTR, false);
}

void NewBookPro::HideMasks()
{
    SetActive(*ClippingPlane, false);
}

Vector3 NewBookPro::GetPointer() const
{
    return transformPointMousePosition(Input::GetMousePosition());
}

Vector3 NewBookPro::transformPoint(Vector3 global) const
{
    // Depth is dropped, so a point is always in the plane of the pages, even if the pointer's
    // world position lies before or behind it.
    return {Vector2(GetPageRoot().InverseTransformPoint(global)), 0};
}

Vector3 NewBookPro::transformPointMousePosition(Vector3 mouseScreenPos) const
{
    return transformPoint(FindPointerInWorld(mouseScreenPos));
}

// What counts as the pointer's place in the world depends on the canvas. A canvas drawn by a
// camera needs the point at its plane distance; an overlay canvas, or a camera canvas without a
// camera, takes screen coordinates as they are; a canvas in the world needs a ray from the main
// camera.
Vector3 NewBookPro::FindPointerInWorld(Vector3 screen) const
{
    const Canvas::RenderMode renderMode = canvas->GetRenderMode();
    if (renderMode == Canvas::RenderMode::ScreenSpaceCamera && canvas->GetWorldCamera())
        return canvas->GetWorldCamera()->ScreenToWorldPoint({screen.x, screen.y, canvas->GetPlaneDistance()});
    if (renderMode != Canvas::RenderMode::WorldSpace)
        return screen;
    const Transform& book = GetTransform();
    // The plane is spanned by three points of m_Curl, so the curl must have been computed before a
    // pointer is looked up here.
    return MeetPlane(Camera::GetMain()->ScreenPointToRay(screen), book.TransformPoint(m_Curl.ebr),
                     book.TransformPoint(m_Curl.ebl), book.TransformPoint(m_Curl.st));
}

void Describe(Type<NewBookPro>& type)
{
    type.Summary("The comic book on a canvas, whose pages are placed as they unlock.");
    using Book = NewBookPro;
    Type<Book::Page> page = type.Nested<Book::Page>("Page");
    page.Summary("The record of one unlocked page.");
    page.Constructor<>();
    page.Field("chapterId", &Book::Page::chapterId);
    page.Field("index", &Book::Page::index);
    page.Field("unlockParts", &Book::Page::unlockParts);

    type.Base<CurlBook>();
    type.Field("config", &Book::config);
    type.Field("currentChapter", &Book::currentChapter);
    type.Field("papers", &Book::papers);
    type.Field("enableShadowEffect", &Book::enableShadowEffect);
    type.Field("hasTransparentPages", &Book::hasTransparentPages);
    type.Field("rightImg", &Book::rightImg);
    type.Field("leftImg", &Book::leftImg);
    type.Field("wipeMaskTex", &Book::wipeMaskTex);
    type.Field("wipeTime", &Book::wipeTime);
    type.Field("dataDir", &Book::dataDir);
    type.Field("dataName", &Book::dataName);
    type.Field("onStartFlip", &Book::onStartFlip);
    type.Field("onEndFlip", &Book::onEndFlip);
    type.Field("OnShowPage", &Book::OnShowPage);
    // These three hold progress, which has its own file, so they are kept out of the book's stored
    // fields.
    type.Field("unlockPageDic", &Book::unlockPageDic).NotStored();
    type.Field("curUnlockList", &Book::curUnlockList).NotStored();
    type.Field("needShowPagesDic", &Book::needShowPagesDic).NotStored();

    // For references that the book fills in itself, in OnCreate, OnStart or TakeFaces. A stored or
    // assigned value would only compete with those.
    const auto found = [&](std::string_view name, auto field) { type.Field(name, field).NotStored().ReadOnly(); };
    found("canvas", &Book::canvas);
    found("BookPanel", &Book::BookPanel);
    found("LeftPageTransform", &Book::LeftPageTransform);
    found("RightPageTransform", &Book::RightPageTransform);
    found("ClippingPlane", &Book::ClippingPlane);
    found("Shadow", &Book::Shadow);
    found("ShadowLTR", &Book::ShadowLTR);
    found("LeftPageShadow", &Book::LeftPageShadow);
    found("RightPageShadow", &Book::RightPageShadow);
    found("pageSt", &Book::pageSt);
    found("pageEd", &Book::pageEd);
    found("defaultRightPage", &Book::defaultRightPage);
    found("Left", &Book::Left);
    found("Right", &Book::Right);
    // The two corners are as old as the last CalcCurlCriticalPoints, while Height is measured from
    // the panel at each read.
    type.Property("EndBottomLeft", [](const Book& book) { return book.m_Curl.ebl; });
    type.Property("EndBottomRight", [](const Book& book) { return book.m_Curl.ebr; });
    type.Property("Height", [](const Book& book) { return book.GetPageSize().y; });

    type.Method("Init", &Book::Init);
    type.Method("ChangeChapter", &Book::ChangeChapter);
    type.Method("ClearAllPage", &Book::ClearAllPage);
    type.Method("ShowTemplateByData", &Book::ShowTemplateByData);
    type.Method("ShowPage", &Book::ShowPage);
    type.Method("AddPageToBooks", &Book::AddPageToBooks);
    // Both overloads go under one name, and Taking picks each by its parameter list: page and part
    // as numbers here, as names in the next.
    type.Method("UnlockPagePart", Taking<int, int, int, bool>(&Book::UnlockPagePart));
    type.Method("UnlockPagePart",
                Taking<int, std::string_view, const std::optional<std::string>&, bool>(&Book::UnlockPagePart));
    type.Method("UnlockPagePartInternal", &Book::UnlockPagePartInternal);
    type.Method("GetDirPath", &Book::GetDirPath);
    type.Method("GetFilePath", &Book::GetFilePath);
    type.Method("GetGoByChapterIdAndPageIndex", &Book::GetGoByChapterIdAndPageIndex);
    type.Method("GetNeedUnlockPagesConfig", &Book::GetNeedUnlockPagesConfig);
    type.Method("GetPartConfig", &Book::GetPartConfig);
    type.Method("GetPageConfig", &Book::GetPageConfig);
    type.Method("GetPageIndexByPageName", &Book::GetPageIndexByPageName);
    type.Method("GetPuzzleCaseId", &Book::GetPuzzleCaseId);
    type.Method("GerBookConfigAllPageCount", &Book::GerBookConfigAllPageCount);
    type.Method("GetPaperIndexByPage", &Book::GetPaperIndexByPage);
    type.Method("GetCurrentPaperIndexByPage", &Book::GetCurrentPaperIndexByPage);

    type.Method("OnMouseDownRightPage", &Book::OnMouseDownRightPage);
    type.Method("OnMouseDownLeftPage", &Book::OnMouseDownLeftPage);
    type.Method("OnMouseDragRightPage", &Book::OnMouseDragRightPage);
    type.Method("OnMouseDragLeftPage", &Book::OnMouseDragLeftPage);
    type.Method("TweenForward", &Book::TweenForward);
    type.Method("TweenBack", &Book::TweenBack);
    type.Method("transformPoint", &Book::transformPoint);
    type.Method("transformPointMousePosition", &Book::transformPointMousePosition);
}

} // namespace host::NewBook
