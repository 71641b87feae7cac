/*
 * Checks how UI rectangles are placed, from single anchors up to whole canvases. Most tests build
 * a few nested rectangles, change a parent, an anchor or the screen, and compare world edges with
 * numbers worked out by hand. Rectangle changes have to show at once, without a frame, while
 * canvas scaling and rebuilt meshes wait for a step. Rectangles made with an area are anchored to
 * the lower left corner of their parent and have their pivot in the middle, which the expected
 * numbers depend on.
 */
#include "engine/scene/Instantiate.h"
#include "engine/scene/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RebuildQueues.h"
#include "engine/ui/Slider.h"
#include "support/scene_text/SceneText.h"
#include "support/ui/UITest.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

/// In the world, which for an overlay is the screen: left, bottom, right, top.
Vector4 Edges(const Component& component)
{
    // Corner 0 is the lower left and corner 2 the upper right, so two of the four are enough as
    // long as the rectangle is not rotated.
    const std::array<Vector3, 4> corners = component.GetComponent<UIRect>()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

class UILayout : public UITest {
protected:
    /// Fills its parent but for a margin of 10.
    UIRect& SpawnInset(const Component& parent)
    {
        UIRect& rect = Spawn<UIRect>("Inset", parent.GetTransform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetOffsetMin({10, 10});
        rect.SetOffsetMax({-10, -10});
        return rect;
    }
};

TEST_F(UILayout, RectanglesFollowTheirParentsAtOnceEvenWhileInactive)
{
    UIRect& panel = SpawnRect("Panel", {0, 0, 60, 60});
    panel.GetSceneObject().SetActive(false);
    UIRect& inset = SpawnInset(panel);
    UIRect& badge = SpawnRect("Badge", {-5, -5, 10, 10}, inset);
    // The badge's middle lies on its anchor, at an anchored position of zero. Moving the anchor
    // keeps that zero, so the badge jumps to the upper right corner of the inset.
    badge.SetAnchorMin({1, 1});
    badge.SetAnchorMax({1, 1});
    EXPECT_THAT(Edges(inset), Near(Vector4(10, 10, 50, 50)));

    // The anchored position stays at (30, 30) and now marks the lower left corner. With the new
    // size the panel spans 30 to 70 and 30 to 100, and the inset lies 10 inside that.
    panel.SetPivot({0, 0});
    panel.SetSizeDelta({40, 70});
    EXPECT_THAT(Edges(inset), Near(Vector4(40, 40, 60, 90)));
    EXPECT_THAT(badge.GetTransform().GetPosition(), Near(Vector3(60, 90, 0)));

    // Removes the UIRect component alone, not its object. The badge then has no parent rectangle
    // to be anchored in and falls back to the parent's origin.
    DestroyImmediate(inset);
    EXPECT_THAT(badge.GetTransform().GetLocalPosition(), Near(Vector3()));
}

TEST_F(UILayout, TheTransformAndTheAnchoredPositionMoveEachOther)
{
    UIRect& panel = SpawnRect("Panel", {0, 0, 1000, 1000});
    UIRect& rect = SpawnRect("Rect", {}, panel);
    // The local position is measured from the panel's middle, about -499.9, where floats lie some
    // 0.00003 apart. Getting exactly 0.1 back requires the anchored position to be stored, not
    // worked out from the transform.
    rect.SetAnchoredPosition3D({0.1f, 0.2f, 3});
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2(0.1f, 0.2f)) << "exactly";

    rect.GetTransform().SetPosition({30, 40, 3});
    EXPECT_THAT(rect.GetAnchoredPosition3D(), Near(Vector3(30, 40, 3)));
    panel.SetOffsetMin({10, 0});
    EXPECT_THAT(rect.GetTransform().GetPosition(), Near(Vector3(40, 40, 3)));
    EXPECT_THAT([&] { rect.SetSizeDelta({NAN, 0}); }, Raises("finite"));
}

TEST_F(UILayout, ANewParentKeepsEitherThePlaceOrTheAnchoring)
{
    UIRect& small = SpawnRect("Small", {0, 0, 40, 40});
    UIRect& large = SpawnRect("Large", {20, 30, 80, 60});
    // Changing the pivot moves the rectangle, so the offsets are set again to bring it back to 20
    // to 100 and 30 to 90. The odd pivot exposes code that mistakes the parent's pivot for its
    // middle or corner.
    large.SetPivot({1, 0.35f});
    large.SetOffsetMin({20, 30});
    large.SetOffsetMax({100, 90});
    UIRect& stays = SpawnInset(small);
    UIRect& moves = SpawnInset(small);
    const auto copyOf = [&](bool worldPositionStays) {
        return Edges(Instantiate(stays.GetSceneObject(), large.GetTransform(), worldPositionStays).GetTransform());
    };
    // A copy keeps the world place of its pivot, (20, 20), but not its size: its offsets now apply
    // to the large parent, which makes it 80 - 20 = 60 by 60 - 20 = 40 around that point.
    EXPECT_THAT(copyOf(true), Near(Vector4(-10, 0, 50, 40))) << "about the same pivot";
    EXPECT_THAT(copyOf(false), Near(Vector4(30, 40, 90, 80)));
    const SceneObject& placed = Instantiate(stays.GetSceneObject(), {7, 8, 0}, Quaternion(), large.GetTransform());
    EXPECT_THAT(placed.GetTransform().GetPosition(), Near(Vector3(7, 8, 0)));

    // Unlike the copy, an existing rectangle that is moved with its world position kept also keeps
    // its size.
    stays.GetTransform().SetParent(large.GetTransform(), true);
    moves.GetTransform().SetParent(large.GetTransform(), false);
    EXPECT_THAT(Edges(stays), Near(Vector4(10, 10, 30, 30)));
    EXPECT_THAT(Edges(moves), Near(Vector4(30, 40, 90, 80)));
}

TEST_F(UILayout, AFileMayGiveEitherPositionAndItsFieldsInAnyOrder)
{
    // The upper right anchor lies at (100, 50) from the panel's middle. "Anchored" takes x and y
    // from its anchored position and z from its position, giving (90, 30, 4); "Local" keeps its
    // position; "Neither" lands on the anchor. The slider's value comes before its maximum and
    // must not be cut down to the default one.
    LoadObjectText(R"({"name": "Panel", "components": [{"type": "UIRect", "sizeDelta": [200, 100]}], "children": [
        {"name": "Anchored", "position": [0, 0, 4], "components": [
            {"type": "UIRect", "anchoredPosition": [-10, -20], "anchorMin": [1, 1], "anchorMax": [1, 1]}]},
        {"name": "Local", "position": [30, 20, 0], "active": false, "components": [
            {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1]}]},
        {"name": "Neither", "components": [{"type": "Slider", "value": 5, "maxValue": 10},
            {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1]}]}]})");
    SceneObject& panel = *SceneObject::Find("Panel");
    const auto places = [](const SceneObject& root) {
        std::vector<Vector3> found;
        for (const Transform* child : root.GetTransform().GetChildren())
            found.push_back(child->GetLocalPosition());
        return found;
    };
    EXPECT_THAT(places(panel), ElementsAre(Vector3(90, 30, 4), Vector3(30, 20, 0), Vector3(100, 50, 0)));
    EXPECT_EQ(panel.GetComponentInChildren<Slider>()->GetValue(), 5);

    SceneObject& dormant = CopyDormant(panel);
    EXPECT_EQ(places(dormant), places(panel));
    // Widening by 20 moves the right anchors by 10, so all three children shift by 10, including
    // the inactive one and those of the dormant copy.
    for (const SceneObject* root : {&panel, &dormant}) {
        root->GetComponent<UIRect>()->SetSizeDelta({220, 100});
        EXPECT_THAT(places(*root), ElementsAre(Vector3(100, 30, 4), Vector3(40, 20, 0), Vector3(110, 50, 0)));
    }
}

TEST_F(UILayout, ListenersWiredInAFileWorkOnACopy)
{
    LoadObjectText(R"({"name": "Popup", "components": [{"type": "GraphicRaycaster"}], "children": [
        {"name": "Area", "components": [{"type": "Image"}, {"type": "EventTrigger", "triggers": [
            {"kind": "PointerUp", "callback": [{"target": "..", "method": "SetActive", "argument": false}]}]}]}]})");
    SceneObject& original = *SceneObject::Find("Popup");
    const SceneObject& copy = Instantiate(original);
    // The tap lands on the copy. Its listener must have been pointed at the copy's own parent; had
    // it kept the original target, the original would be switched off instead.
    Pointer::Finger().Tap({50, 50});
    EXPECT_FALSE(copy.IsActiveSelf());
    EXPECT_TRUE(original.IsActiveSelf());
}

TEST_F(UILayout, ACanvasIsFittedBeforeAnyOnCreateAndFollowsTheScreen)
{
    struct Measurer : Component {
        void OnCreate() override { size = SceneObject::Find("Scaled")->GetComponent<UIRect>()->GetRect().Size(); }
        Vector2 size;
    };
    // The measurer is in the first root, so its OnCreate runs when the second root has not had its
    // turn. It must still find the canvas fitted: 100 pixels over a reference width of 400 make a
    // factor of 0.25, hence 400 by 400 units.
    const std::vector<Ref<SceneObject>> roots{SceneObject::CreateDormant("First"),
                                              SceneObject::CreateDormant("Scaled")};
    const Measurer& measurer = roots[0]->AddComponent<Measurer>();
    CanvasScaler& scaler = roots[1]->AddComponent<CanvasScaler>();
    scaler.referenceResolution = {400, 100};
    SceneObject::Wake(roots);
    EXPECT_THAT(measurer.size, Near(Vector2(400, 400)));

    using enum CanvasScaler::ScreenMatchMode;
    const UIRect& inset = SpawnInset(scaler);
    GetSystem<Screen>().size = {200, 200};
    scaler.matchWidthOrHeight = 0.5f;
    // Width asks for 200 / 400 = 0.5 and height for 200 / 100 = 2. Matched halfway they give 1,
    // the geometric mean and not 1.25; Expand takes the smaller and Shrink the larger.
    for (const auto& [mode, factor] : {std::pair(MatchWidthOrHeight, 1.0f), {Expand, 0.5f}, {Shrink, 2.0f}}) {
        scaler.screenMatchMode = mode;
        Step();
        EXPECT_THAT(Edges(inset), Near(Vector4(10 * factor, 10 * factor, 200 - 10 * factor, 200 - 10 * factor)));
    }
    // A reference of zero cannot be divided by, so the last factor, 2, stays.
    scaler.referenceResolution = {};
    Step();
    EXPECT_EQ(scaler.GetComponent<Canvas>()->GetScaleFactor(), 2);
}

TEST_F(UILayout, AViewMadeOutsideTheCanvasGetsItsOwnLayoutBackInside)
{
    canvas->SetScaleFactor(2);
    UIRect& original = SpawnInset(*canvas);
    AddBeside<Canvas>(original);
    // Without a parent the copied canvas is a root and fills the screen. Its own anchors and
    // offsets must survive that, for back inside it has its margin of 10 units again, 20 pixels at
    // this scale.
    Transform& view = Instantiate(original.GetSceneObject()).GetTransform();
    EXPECT_THAT(Edges(view), Near(Vector4(0, 0, 100, 100)));
    view.SetParent(canvas->GetTransform(), false);
    EXPECT_THAT(Edges(view), Near(Vector4(20, 20, 80, 80)));
    EXPECT_EQ(view.GetComponent<Canvas>()->GetScaleFactor(), 2);
}

TEST_F(UILayout, ScreenPointsConvertThroughAnyCamera)
{
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    camera->GetTransform().SetEulerAngles({20, 30, 40});
    UIRect& rect = SpawnRect("Rect", {20, 40, 60, 20});
    rect.GetTransform().SetLocalEulerAngles({0, 0, 90});
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        Step();
        // The rectangle's middle is (50, 50) and it is turned by a quarter, so the offset (5, 25)
        // on screen becomes (25, -5) in its own axes. The point (75, 55) would be inside without
        // the turn, but not with it.
        EXPECT_THAT(*rect.ScreenToLocalPoint({55, 75}, camera), Near(Vector2(25, -5), 0.01f));
        EXPECT_THAT(UIRect::WorldToScreenPoint(*rect.ScreenToWorldPoint({55, 75}, camera), camera),
                    Near(Vector2(55, 75), 0.01f));
        EXPECT_TRUE(rect.ContainsScreenPoint({55, 75}, camera));
        EXPECT_FALSE(rect.ContainsScreenPoint({75, 55}, camera));
    }
    // Puts the canvas behind the camera, where the ray through a screen point does not meet it, so
    // there is no result.
    canvas->SetPlaneDistance(-5);
    EXPECT_FALSE(rect.ScreenToLocalPoint({50, 50}, camera));
}

TEST_F(UILayout, ChangesWaitInTheRebuildQueuesOnceEach)
{
    Slider& slider = AddBeside<Slider>(SpawnRect("Slider", {0, 0, 80, 10}));
    Image& fill = SpawnImage("Fill", {}, kWhite, slider);
    Image& doomed = SpawnImage("Doomed", {});
    slider.fillRect = fill.GetUIRect();
    Step();

    const RebuildQueues& queues = GetSystem<RebuildQueues>();
    // Two changes to one image must queue it once. Setting the colour it already has, or just
    // moving it, leaves the fill out of the graphic queue.
    doomed.SetColor(kRed);
    doomed.GetUIRect().SetSizeDelta({5, 5});
    fill.SetColor(kWhite);
    fill.GetUIRect().SetAnchoredPosition({0, 1});
    slider.SetValue(0.5f);
    EXPECT_THAT(queues.GetGraphicQueue(), ElementsAre(&doomed));
    EXPECT_THAT(queues.GetLayoutQueue(), ElementsAre(&slider));

    // Destroyed while still queued, the image must be skipped by the next rebuild.
    DestroyImmediate(doomed);
    Step();
    // Half of 80 makes the fill 40 wide, so its right edge is 20 from the middle. Layout runs
    // before graphics, or this mesh would be a frame late.
    EXPECT_EQ(fill.GetMesh().GetVertices()[2].position.x, 20) << "in the same frame as the layout";
    EXPECT_TRUE(queues.GetGraphicQueue().empty() && queues.GetLayoutQueue().empty());
}

} // namespace
