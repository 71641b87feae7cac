/*
 * Checks how pages turn: first the geometry of the fold, then a book of interface elements, then
 * one of sprites. In BookFlip, Hold and LetGo move a simulated pointer and also call the book's
 * handlers directly, while drags in SpriteBook reach the book through the pointer and the
 * InputDetect dispatcher. BookFlip records the book's events: a completed turn gives start, flip
 * and end, and a page that falls back gives none. The drawing tests hold a corner still and sample
 * colours on both sides of the known fold line.
 */
#include "BookTest.h"
#include "audio/AudioManager.h"
#include "book/BookProSprite.h"
#include "book/SwitchImageButton.h"
#include "engine/assets/BundleData.h"
#include "engine/assets/PackageFiles.h"
#include "engine/physics/Types.h"
#include "engine/sound/Types.h"
#include "host/ResourceManager.h"
#include "input_ui/InputDetect.h"
#include "input_ui/Types.h"
#include "support/sound/Sound.h"

namespace test {
namespace {

constexpr Vector3 kMirror{-1, 1, 1};

TEST(PageCurl, FoldsAlikeInBothDirections)
{
    // The page is 3 wide and 4 high, with the binding at x = 0 and y from -2 to 2. The fold is the
    // perpendicular bisector between the corner's resting place (3, -2) and its new one. For (2,
    // -1) the midpoint is (2.5, -1.5), and the line meets the bottom edge at (2, -2). The face
    // turns by twice the mask's angle.
    const struct {
        const char* what;
        Vector3 follow;
        Fold forward;
    } cases[] = {
        {"a diagonal fold", {2, -1, 0}, {{2, -1, 0}, {2, -2, 0}, -45, -90}},
        {"held by the binding's bottom", {0, 50, 0}, {{0, 1, 0}, {0, -2, 0}, -45, -90}},
        {"held by the binding's top", {0, -50, 0}, {{0, -3, 0}, {4 / 3.0f, -2, 0}, 18.435f, 36.87f}},
        {"along the bottom edge", {1, -2, 0}, {{1, -2, 0}, {2, -2, 0}, 0, 0}},
        {"a hair above it", {1, -1.9999f, 0}, {{1, -1.9999f, 0}, {2, -2, 0}, 0, 0}},
        {"not lifted at all", {3, -2, 0}, {{3, -2, 0}, {3, -2, 0}, 0, 0}},
    };
    // Paper does not stretch, so the corner stays within 3 of the binding's bottom (0, -2) and
    // within the diagonal, 5, of its top (0, 2). Pulled towards (0, 50) it stops at (0, 1); pulled
    // towards (0, -50) it stops at (0, -3).
    const PageCurl curl({3, 4});
    for (const auto& [what, follow, expected] : cases) {
        for (const FlipMode mode : {FlipMode::RightToLeft, FlipMode::LeftToRight}) {
            const Vector3 side = mode == FlipMode::RightToLeft ? Vector3(1) : kMirror;
            SCOPED_TRACE(fmt::format("{}, side {}", what, side.x));
            const Fold fold = curl.FoldTo(follow * side, mode);
            EXPECT_THAT(fold.corner, Near(expected.corner * side));
            EXPECT_THAT(fold.foot, Near(expected.foot * side));
            EXPECT_NEAR(DeltaAngle(fold.maskAngle, expected.maskAngle * side.x), 0, 0.01f);
            EXPECT_NEAR(DeltaAngle(fold.faceAngle, expected.faceAngle * side.x), 0, 0.01f);
        }
    }

    // The midpoint is (2.5, 1.5), and the line through it would reach the height of the bottom
    // edge at x = -22, far beyond the binding, so the foot is held at the binding.
    Vector3 foot;
    curl.FindFoldLine({2, 5, 0}, curl.ebr, foot);
    EXPECT_EQ(foot, curl.sb);
}

/// Open on the second of three spreads: blue and yellow, after red and green and before cyan and magenta.
struct BookFlip : BookTest {
    BookFlip()
    {
        // Red is on the back of paper 0, green and blue are on paper 1, yellow and cyan on paper
        // 2, and magenta is on the front of paper 3. Blue and yellow face each other while paper 2
        // is current.
        AddChapter(0, std::vector(6, std::vector<int>()));
        for (int page = 0; page < 6; ++page)
            book->AddPageToBooks(0, page);
        book->ShowPage(0, 2, false);
        // The listeners are added after the setup, so events holds just what a test causes.
        book->onStartFlip.AddListener([this] { events.push_back("start"); });
        book->OnFlip.AddListener([this] { events.push_back("flip"); });
        book->onEndFlip.AddListener([this] { events.push_back("end"); });
    }

    /// Takes the page on that side by its corner, and holds it until it has caught up with the pointer.
    void Hold(Side side, Vector2 to)
    {
        // This is 2 pixels inside the outer bottom corner of the page, which lies 60 out and 40
        // down.
        mouse.Press(OnScreen({side == Side::Left ? -58 : 58, -38}));
        side == Side::Left ? book->OnMouseDragLeftPage() : book->OnMouseDragRightPage();
        mouse.Move(OnScreen(to));
        world.Step(0.1);
    }

    void LetGo()
    {
        mouse.Release();
        book->OnMouseRelease();
        StepSeconds(0.45);
    }

    Pointer mouse = Pointer::Mouse();
    std::vector<std::string> events;
};

// The corner is held at (10, 10), so the fold runs from (10, -40) to (60, 10).
TEST_F(BookFlip, DrawsTheCurlForward)
{
    OpenWindow();
    Hold(Side::Right, {10, 10});
    EXPECT_THAT(ColorAt(-30, 0), IsColor(kBlue));
    EXPECT_THAT(ColorAt(-3, 0), IsColor(Shaded(kBlue)));
    EXPECT_THAT(ColorAt(3, 30), IsColor(Shaded(kYellow)));
    // The lifted triangle ends at y = 10, so this point still shows the page lying there, while
    // (14, 6) shows the lifted face.
    EXPECT_THAT(ColorAt(30, 14), IsColor(kYellow));
    EXPECT_THAT(ColorAt(14, 6), IsColor(kCyan));
    // The fold is the line y = x - 50. At x = 33 it is at -17, so this point is 4 above it and
    // about 2.8 pixels away, within the 6 pixels of shadow. The next point is as far away on the
    // other side.
    EXPECT_THAT(ColorAt(33, -13), IsColor(Shaded(kCyan)));
    EXPECT_THAT(ColorAt(37, -17), IsColor(Shaded(kMagenta)));
    EXPECT_THAT(ColorAt(50, -30), IsColor(kMagenta));
    EXPECT_THAT(ColorAt(66, 12), IsColor(kBlack));
}

TEST_F(BookFlip, DrawsTheCurlBack)
{
    OpenWindow();
    // This lifts paper 1, so its front, green, shows on the fold, and red from paper 0 is
    // uncovered beneath.
    Hold(Side::Left, {-10, 10});
    EXPECT_THAT(ColorAt(30, 0), IsColor(kYellow));
    EXPECT_THAT(ColorAt(-3, 30), IsColor(Shaded(kBlue)));
    EXPECT_THAT(ColorAt(-30, 14), IsColor(kBlue));
    EXPECT_THAT(ColorAt(-14, 6), IsColor(kGreen));
    EXPECT_THAT(ColorAt(-33, -13), IsColor(Shaded(kGreen)));
    EXPECT_THAT(ColorAt(-37, -17), IsColor(Shaded(kRed)));
    EXPECT_THAT(ColorAt(-50, -30), IsColor(kRed));
    EXPECT_THAT(ColorAt(-66, 12), IsColor(kBlack));
}

TEST_F(BookFlip, DrawsNoShadowsWhenTheyAreOff)
{
    OpenWindow();
    book->enableShadowEffect = false;
    Hold(Side::Right, {10, 10});
    EXPECT_THAT(ColorAt(-3, 0), IsColor(kBlue));
    EXPECT_THAT(ColorAt(3, 30), IsColor(kYellow));
    EXPECT_THAT(ColorAt(33, -13), IsColor(kCyan));
    EXPECT_THAT(ColorAt(37, -17), IsColor(kMagenta));
}

TEST_F(BookFlip, AReleasedPageFallsToTheNearerSide)
{
    // The drags run in turn on one book, each from the spread that the one before left. The side
    // of the binding at x = 0 decides: released at 5, a right page falls back, and at -5 it turns.
    // The third drag finds no page after the last spread.
    const struct {
        Side side;
        float x;
        int spread;
        bool turns;
    } drags[] = {{Side::Right, 5, 2, false},
                 {Side::Right, -5, 3, true},
                 {Side::Right, -5, 3, false},
                 {Side::Left, -5, 3, false},
                 {Side::Left, 5, 2, true}};
    for (const auto& [side, x, spread, turns] : drags) {
        Hold(side, {x, 0});
        LetGo();
        EXPECT_EQ(book->currentPaper, spread);
        EXPECT_EQ(std::exchange(events, {}).size(), turns ? 3u : 0u);
    }
}

TEST_F(BookFlip, APageThatFellBackLiesWhereItDid)
{
    // This lifts paper 1, whose front is the right page once paper 1 is current. Its bottom left
    // corner must be back at the foot of the binding, (0, -40) in the book and (80, 40) on the
    // screen.
    Hold(Side::Left, {-30, 0});
    LetGo();
    book->SetCurrentPaper(1);
    EXPECT_THAT(book->papers[1]->Front->GetComponent<UIRect>()->GetWorldCorners()[0], Near(Vector3(80, 40, 0), 0.01f));
}

TEST_F(BookFlip, ATapTurnsOnePageInASecond)
{
    book->OnMouseDownLeftPage();
    StepSeconds(0.9);
    // The page is still turning at 0.9 seconds, so both the tap and the drag are refused.
    book->OnMouseDownLeftPage();
    book->OnMouseDragRightPage();
    EXPECT_THAT(events, ElementsAre("start"));
    StepSeconds(0.15);
    EXPECT_THAT(events, ElementsAre("start", "flip", "end"));
    EXPECT_EQ(book->currentPaper, 1);
    EXPECT_FALSE(Child("Mask").IsActiveSelf());

    // Paper 1 is current, so this limit leaves nothing to turn back to. The forward tap is then
    // stopped by interactable.
    book->StartFlippingPaper = 1;
    book->OnMouseDownLeftPage();
    book->interactable = false;
    book->OnMouseDownRightPage();
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(BookFlip, OnlyOnePaperTurnsAtATime)
{
    book->SetCurrentPaper(1);
    Hold(Side::Right, {30, 0});
    book->OnMouseDragRightPage();
    book->OnMouseDownRightPage();
    LetGo();
    // No page is held any more, so these calls have nothing to act on and must leave the spread as
    // it is.
    book->Flip();
    book->TweenBack(0);
    Step(2);
    EXPECT_EQ(book->currentPaper, 1);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(BookFlip, AListenerMayDestroyTheBook)
{
    // The book is destroyed inside its own event. The turn must notice this when the listeners
    // return, so neither flip nor end follows.
    book->onStartFlip.AddListener([this] { DestroyImmediate(book->GetSceneObject()); });
    book->OnMouseDownRightPage();
    Step(2);
    EXPECT_THAT(events, ElementsAre("start"));
}

TEST_F(BookFlip, ABookWithoutPagesTurnsItsCover)
{
    for (const bool transparent : {true, false}) {
        SpawnBook();
        book->hasTransparentPages = transparent;
        book->OnMouseDownRightPage();
        StepSeconds(1.05);
        EXPECT_EQ(book->currentPaper, 1);
        EXPECT_EQ(Child("PageRoot/Inside").GetComponent<CanvasGroup>()->GetAlpha(), 1);
        EXPECT_TRUE(Child("DefaultRightPage/ShadowPageR").IsActiveSelf());
    }
}

TEST_F(BookFlip, OnlyATapSoundsThePage)
{
    RegisterSoundTypes(registry);
    const std::string sound = "Assets/HotUpdate/Res/Common/Audio/Common_TurnPage.mp3";
    folder.Write("package/AssetBundle/common",
                 GetBundlePrefix("common") +
                     WriteBundleData("common", {{sound, ReadFile(SourceFolder() / "game" / sound)}}, {}));
    Spawn<ResourceManager>().LoadAssetBundleInPackage("common");
    Spawn<AudioManager>();
    const auto loudest = [&] {
        float level = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            level = std::max(level, std::abs(GetMixedLevel()));
        }
        return level;
    };

    Hold(Side::Right, {-30, 0});
    book->OnMouseRelease();
    // Besides listening, these thirty frames let the dragged page come to rest. A tap during its
    // turn would be refused and make no sound.
    EXPECT_LT(loudest(), 0.001f);
    book->OnMouseDownLeftPage();
    EXPECT_GT(loudest(), 0.01f);
}

TEST_F(BookFlip, FindsThePointerOnEveryKindOfCanvas)
{
    const auto pointer = [&] { return book->transformPointMousePosition({112, 96, 0}); };
    EXPECT_THAT(pointer(), Near(Vector3(32, 16, 0)));

    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    camera->orthographic = false;
    Step();
    EXPECT_THAT(pointer(), Near(Vector3(32, 16, 0), 0.01f));

    camera->orthographic = true;
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    Transform& plane = canvas->GetTransform();
    plane.SetPosition({});
    plane.SetLocalScale(Vector3(1));
    plane.SetEulerAngles({0, 60, 0});
    // In the world a unit covers 16 pixels here, so the point is 2 across and 1 up as the camera
    // sees it. Turned by 60 degrees, the plane looks half as wide, since cos 60 = 0.5, so 2 across
    // is 4 along it.
    EXPECT_THAT(pointer(), Near(Vector3(4, 1, 0), 0.01f));
    plane.SetEulerAngles({0, 90, 0});
    // Seen edge on, the plane is parallel to the view ray and gives no usable crossing. Its x axis
    // now runs along the view, so the expected x is a depth and not the 2 units across.
    EXPECT_THAT(pointer(), Near(Vector3(9.7f, 1, 0), 0.01f));
}

TEST_F(BookFlip, AButtonFadesAtItsEndOfTheBook)
{
    const auto spawn = [&](SwitchImageButton::Direction direction) -> SwitchImageButton& {
        auto& button = Spawn<SwitchImageButton>();
        button.newBookPro = book;
        button.direction = direction;
        return button;
    };
    const auto alpha = [](const Component& button) { return button.GetComponent<Image>()->GetColor().a; };
    // This makes the current spread the first one allowed, which puts the left button at its end
    // of the book.
    book->StartFlippingPaper = 2;
    SwitchImageButton& left = spawn(SwitchImageButton::Direction::Left);
    SwitchImageButton& right = spawn(SwitchImageButton::Direction::Right);
    Step(5);
    EXPECT_LT(alpha(left), 1);
    EXPECT_EQ(alpha(right), 1);

    left.SetImageFade(1, 0.05f);
    book->OnMouseDownRightPage();
    StepSeconds(1.4);
    EXPECT_EQ(alpha(left), 1);
    EXPECT_EQ(alpha(right), 0);
}

/// Three papers of 3 by 4 units: red and green, blue and yellow, cyan and magenta.
struct SpriteBook : UITest {
    SpriteBook() : UITest({200, 200})
    {
        RegisterPhysicsTypes(registry);
        RegisterInputUITypes(registry);
        RegisterBookTypes(registry);
        auto& dispatcher = Spawn<InputDetect>();
        dispatcher.layerMask = kAllLayers;
        dispatcher.penetrateObject = false;

        book = LoadObjectText(ReadFile(SourceFolder() / "tests/book/SpriteBook.json"))
                   .GetComponent<CustomSprite::BookProSprite>();
        for (int face = 0; face < 6; ++face)
            Renderer(book->BookPanel->GetChild(face)).sprite = SolidSprite(kPageColors[face], {3, 4});
        for (const auto& spot : {book->DragSpotL, book->DragSpotR})
            Renderer(spot).sprite = SolidSprite(Color::Clear(), {1, 4});
        // At 10 / 3 pixels per unit the 10 by 40 texture measures 3 by 12 units: as wide as a
        // page, with a dark strip 0.3 wide.
        for (const auto& shadow : {book->Shadow, book->LeftPageShadow})
            Renderer(shadow).sprite = ShadowSprite(Side::Right, 10 / 3.0f);
        for (const auto& shadow : {book->ShadowLTR, book->RightPageShadow})
            Renderer(shadow).sprite = ShadowSprite(Side::Left, 10 / 3.0f);
        for (const auto& mask : book->GetSceneObject().GetComponentsInChildren<SpriteMask>())
            mask->sprite = SolidSprite(kWhite, mask->GetName().starts_with("Clip") ? Vector2(10, 12) : Vector2(3, 4));
        book->leftPageMaskSp = book->rightPageMaskSp = SolidSprite(kWhite, {3, 4});
        Step();
    }

    static SpriteRenderer& Renderer(const Ref<Transform>& of) { return *of->GetComponent<SpriteRenderer>(); }

    void Hold(float fromX, Vector2 to)
    {
        mouse.Press(camera->WorldToScreenPoint({fromX, -1.8f, 0}));
        mouse.Move(camera->WorldToScreenPoint({to, 0}));
        world.Step(0.1);
    }

    int Drag(float fromX, float toX)
    {
        Hold(fromX, {toX, 0});
        mouse.Release();
        StepSeconds(0.35);
        return book->currentPaper;
    }

    Ref<CustomSprite::BookProSprite> book;
    Pointer mouse = Pointer::Mouse();
};

TEST_F(SpriteBook, StartsOnTheFirstSpreadAboveItsBackground)
{
    const auto order = [](const Ref<Transform>& of) { return of->GetComponent<Sortable>()->GetSortingOrder(); };
    // The orders run from back to front: the later right page, at 12, lies under the current one,
    // at 13, and the masks come above maxOrder.
    EXPECT_THAT((std::vector{order(book->papers[0]->Back), order(book->papers[2]->Front), order(book->papers[1]->Front),
                             book->maxOrder, order(book->ClippingPlane2), order(book->LeftShadowMask),
                             order(book->ClippingPlane), order(book->ShadowMask)}),
                ElementsAre(11, 12, 13, 17, 19, 20, 21, 22));
    EXPECT_TRUE(Renderer(book->papers[0]->Back).flipX);
    EXPECT_FALSE(Renderer(book->papers[1]->Front).flipX);
}

TEST_F(SpriteBook, TurnsByDragsThatStartOnItsSpots)
{
    int flips = 0;
    book->OnFlip.AddListener([&] { ++flips; });
    // A spot is 1 unit wide. A drag from x = 1 misses it and takes no page, while one from 2.5
    // starts on it.
    EXPECT_EQ(Drag(1, -2), 1);
    EXPECT_EQ(Drag(2.5f, 1), 1);
    EXPECT_EQ(Drag(-2.5f, 1), 0);
    EXPECT_EQ(Drag(-2.5f, 1), 0);
    for (const int spread : {1, 2, 3, 3})
        EXPECT_EQ(Drag(2.5f, -1), spread);
    EXPECT_EQ(flips, 4);
    EXPECT_FALSE(book->RightPageShadow->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(book->GetTransform().GetPosition(), Vector3());
}

// The corner is held at (0.5, 0.5), so the fold runs from (0.5, -2) to (3, 0.5).
TEST_F(SpriteBook, DrawsTheCurlInBothDirections)
{
    // The first curl lifts the paper with blue on its front and yellow on its back, and uncovers
    // cyan. The second lifts the same paper from the other side, so the two colours swap and green
    // is uncovered.
    const struct {
        float side;
        Color lying, lifted, uncovered, opposite;
    } curls[] = {{1, kBlue, kYellow, kCyan, kGreen}, {-1, kYellow, kBlue, kGreen, kCyan}};
    OpenWindow();
    for (const auto& [side, lying, lifted, uncovered, opposite] : curls) {
        SCOPED_TRACE(side);
        const auto at = [&, side = side](float x, float y) { return PixelAt({side * x, y}); };
        Hold(side * 2.5f, {side * 0.5f, 0.5f});
        EXPECT_THAT(at(-1.5f, 0), IsColor(opposite));
        EXPECT_THAT(at(0.15f, 1.5f), IsColor(Shaded(lying)));
        EXPECT_THAT(at(1.5f, 0.7f), IsColor(lying));
        EXPECT_THAT(at(0.7f, 0.3f), IsColor(lifted));
        // The fold is the line y = x - 2.5. At x = 1.65 it is at -0.85, so this point is 0.2 above
        // it and about 0.14 away, within the 0.3 of shadow. The next point is as far away below
        // the fold.
        EXPECT_THAT(at(1.65f, -0.65f), IsColor(Shaded(lifted)));
        EXPECT_THAT(at(1.85f, -0.85f), IsColor(Shaded(uncovered)));
        EXPECT_THAT(at(2.5f, -1.5f), IsColor(uncovered));
        EXPECT_THAT(at(3.3f, 0.3f), IsColor(kBlack));
        // This completes the first turn while the page is still held. The second curl needs it, as
        // it starts one spread further, at yellow and cyan.
        book->Flip();
        mouse.Release();
    }
}

} // namespace
} // namespace test
