/*
 * Checks the components that place and scale sprites and UI against a screen whose size the test
 * sets. The fixture opens a screen of 200 by 100 pixels, which makes 10 pixels a unit, and Resize
 * changes it for tests that need other shapes. Most tests build a component from scene text or
 * beside a sprite, let it act, by a direct call or by stepping the world, and compare positions
 * and scales worked out by hand.
 */
#include "engine/scene/Screen.h"
#include "engine/ui/EventTrigger.h"
#include "input_ui/ScreenBG.h"
#include "input_ui/ScreenFitting.h"
#include "input_ui/ScreenInfo.h"
#include "input_ui/SpriteGrid.h"
#include "support/scene_text/SceneText.h"
#include "support/sprites/SpriteTest.h"

using namespace host;
using namespace test;

namespace {

/// The screen is 20 by 10 units.
class Layout : public SpriteTest {
protected:
    Layout() : SpriteTest({200, 100}) {}

    /// With a spacing of 1, and `fields` as a scene would give them.
    SpriteGrid& MakeGrid(std::string_view fields, const std::vector<Vector2>& sizes)
    {
        // The fields are spliced in after a comma, so they must be one or more complete JSON
        // members. Doubled braces are literal ones for fmt.
        SceneObject& grid = LoadObjectText(fmt::format(
            R"({{"position": [1, 2, 3], "components": [{{"type": "SpriteGrid", "SpacingX": 1, "SpacingY": 1, {}}}]}})",
            fields));
        for (const Vector2& size : sizes)
            SpawnSprite(kWhite, {}, size).GetTransform().SetParent(grid.GetTransform());
        return *grid.GetComponent<SpriteGrid>();
    }

    static std::string Offsets(const SpriteGrid& grid)
    {
        std::string text;
        for (const Transform* child : grid.GetTransform().GetChildren()) {
            // Rounding to hundredths hides float noise, and adding 0 turns a negative zero into a
            // plain one: -0.001 would otherwise be printed as "-0".
            const Vector2 offset = glm::round(Vector2(child->GetLocalPosition()) * 100.0f) / 100.0f + 0.0f;
            text += fmt::format("({},{})", offset.x, offset.y);
        }
        return text;
    }

    void Resize(Vector2Int size)
    {
        // Components take up a new size when the world steps, so the step belongs to the change.
        world.Get<Screen>().size = size;
        Step();
    }
};

TEST_F(Layout, AGridPlacesUnequalChildren)
{
    // The children measure 2x2, 4x2 and 2x4. In a row they span 2+1+4+1+2 = 10, so the first
    // begins at -5 with its centre at -4. With two columns, the rows are 2 and 4 high and span 7
    // with the spacing, which puts their centres at 2.5 and -1.5. A count of -2 still wraps after
    // two children, and 0 keeps them in one row.
    const std::pair<const char*, const char*> cases[] = {
        {R"("Layout": "Horizontal")", "(-4,0)(-1,0)(4,0)"},
        {R"("Layout": "Horizontal", "Align": "TopLeft", "Reverse": true)", "(9,-2)(4,-2)(1,-2)"},
        {R"("Layout": "Horizontal", "Align": "BottomRight")", "(-9,2)(-4,2)(-1,2)"},
        {R"("Layout": "Horizontal", "Align": "MidRight", "Reverse": true)", "(-1,0)(-4,0)(-9,0)"},
        {R"("Layout": "Vertical", "Reverse": true)", "(0,4)(0,1)(0,-2)"},
        {R"("Layout": "Vertical", "Align": "BottomLeft")", "(2,1)(2,4)(2,7)"},
        {R"("ColumnCount": 2)", "(-2.5,2.5)(2.5,2.5)(-2.5,-1.5)"},
        {R"("ColumnCount": -2, "Align": "BottomRight")", "(-1,1)(-6,1)(-1,5)"},
        {R"("ColumnCount": 0, "Align": "TopLeft")", "(1,-2)(6,-2)(9,-2)"},
        {R"("FirstSet": "Column", "RowCount": 2)", "(-1.5,0.5)(-1.5,-2.5)(2.5,0.5)"},
        {R"("FirstSet": "Column", "RowCount": 2, "Align": "TopRight")", "(-2,-2)(-2,-5)(-6,-2)"},
    };
    for (const auto& [fields, expected] : cases)
        EXPECT_EQ(Offsets(MakeGrid(fields, {{2, 2}, {4, 2}, {2, 4}})), expected) << fields;
}

TEST_F(Layout, AGridFollowsItsChildrenAndItsParent)
{
    SpriteGrid& grid = MakeGrid(R"("Layout": "Horizontal", "Align": "MidLeft")", {{2, 2}, {2, 2}, {2, 2}});
    Transform& transform = grid.GetTransform();
    transform.GetChild(1).GetSceneObject().SetActive(false);
    grid.UpdateLayout();
    // The inactive child keeps its old place at 4 and takes up no room, so the third moves into
    // the same place.
    EXPECT_EQ(Offsets(grid), "(1,0)(4,0)(4,0)");
    // The grid itself stands at z 3; laying out must not pull the children to its depth.
    EXPECT_EQ(transform.GetChild(0).GetPosition().z, 0);

    grid.SpacingX = 2;
    // While a child without a sprite is present, the others stay where they were despite the new
    // spacing. Once it is gone, the spacing of 2 takes effect: 1+1+2+1 = 5.
    SceneObject& bare = SceneObject::Create("No sprite", transform);
    EXPECT_EQ(Offsets(grid), "(1,0)(4,0)(4,0)(0,0)");
    bare.DestroyNow();
    EXPECT_EQ(Offsets(grid), "(1,0)(4,0)(5,0)");
    grid.AutoLayout = false;
    transform.GetChild(0).GetSceneObject().DestroyNow();
    EXPECT_EQ(Offsets(grid), "(4,0)(5,0)");

    // Each new parent multiplies the spacing by its scale, and leaving the parent does not undo
    // it: (2, 1) becomes (1, 2) and then (0.5, 4).
    for (int i = 0; i < 2; ++i)
        transform.SetParent(LoadObjectText(R"({"scale": [0.5, 2]})").GetTransform());
    transform.SetParent(nullptr);
    EXPECT_EQ(Vector2(grid.SpacingX, grid.SpacingY), Vector2(0.5f, 4));
}

TEST_F(Layout, ASpriteIsPinnedToAPointOfTheScreen)
{
    SpriteLayout& layout = AddBeside<SpriteLayout>(SpawnSprite(kWhite, {}, {4, 2}));
    layout.pivot = {0, 1};
    layout.alignmentToScreen = SpriteAlignment::TopLeft;
    layout.distanceToScreenAnchor = {10, -20};
    layout.editByPixel = true;
    layout.ApplyLayout();
    // The corner is at (-10, 5), and 10 and -20 pixels are 1 and -2 units, which leads to (-9, 3).
    // The pivot puts the sprite's top left there, so its centre is 2 to the right and 1 below.
    EXPECT_THAT(layout.GetTransform().GetPosition(), Near(Vector3(-7, 2, 0)));
    EXPECT_EQ(ScreenInfo::ScreenBottomRightPoint(), Vector2(10, -5));
    EXPECT_EQ(ScreenInfo::GetAnchorPosition(SpriteAlignment::Custom), Vector2());
    // A value outside the enumeration gives the zero vector, as Custom does.
    EXPECT_EQ(ScreenInfo::GetAnchorPosition(static_cast<SpriteAlignment>(-1)), Vector2());
}

TEST_F(Layout, ABackgroundFitsAgainWhenEnabledAgain)
{
    ScreenBG& background = AddBeside<ScreenBG>(SpawnSprite(kWhite, {3, 3, 3}, {8, 2}));
    EXPECT_EQ(background.GetTransform().GetPosition(), Vector3());
    // The width decides: 20 / 8 = 2.5. The second round shows that fitting starts from the
    // unscaled size; measured at its scaled width of 20, the sprite would get a scale of 1.
    for (int i = 0; i < 2; ++i) {
        EXPECT_THAT(background.GetTransform().GetLocalScale(), Near(Vector3(2.5f, 2.5f, 1)));
        background.SetEnabled(false);
        background.SetEnabled(true);
    }
}

TEST_F(Layout, ABackgroundPansOnlyWhileItCoversTheScreen)
{
    // A width of 25 leaves (25 - 20) / 2 = 2.5 units to pan on either side, which fitting to the
    // screen's width would use up. A height of 8 does not cover 10, so the vertical part of the
    // drag has no effect.
    ScreenBG& background = Spawn<ScreenBG>("Background", [](ScreenBG& made) {
        AddBeside<SpriteRenderer>(made).sprite = SolidSprite(kWhite, {25, 8});
        made.autoFullScreen = false;
    });
    auto& trigger = AddBeside<EventTrigger>(SpawnImage("Pad", {0, 0, 200, 100}));
    for (const auto& [kind, method] : {std::pair(EventTrigger::Kind::PointerDown, "RecordStartPosition"),
                                       {EventTrigger::Kind::Drag, "MoveSprite"}}) {
        const auto entry = New<EventTrigger::Entry>();
        entry->kind = kind;
        // The method is given by its name as text, so a renamed method shows up when the test
        // runs, not when it is compiled.
        entry->callback.Untyped().Wire({background, method, {}});
        trigger.triggers.Add(entry);
    }
    Drag({1, 0}, {5, 2});
    EXPECT_THAT(background.GetTransform().GetPosition(), Near(Vector3(2, 0, 0)));
}

TEST_F(Layout, DesignsAreFittedToTheScreen)
{
    // The second number matches the width over 2400: 1440 / 2400 = 0.6. The third matches the
    // aspect ratio over 16:9, at most 1: 720 / 1600 = 0.45, and 0.45 / (16 / 9) = 0.253125.
    const std::tuple<Vector2Int, float, float, bool, float> cases[] = {{{2400, 1080}, 1, 1, false, 60},
                                                                       {{1440, 1080}, 0.6f, 0.75f, true, 60},
                                                                       {{720, 1600}, 0.3f, 0.253125f, true, 75}};
    for (const auto& [screen, recovery, comic, bars, fieldOfView] : cases) {
        Resize(screen);
        UIRecovery& fitted = Spawn<UIRecovery>();
        float scaleWhenFinished = 0;
        // The scale is noted inside the event, which proves that it was set before listeners were
        // told. It stays 0 if the event does not come.
        fitted.fitFinish.AddListener([&] { scaleWhenFinished = fitted.GetTransform().GetLocalScale().x; });
        Camera& adjusted = Spawn<Camera>();
        AddBeside<CameraAdjust>(adjusted);
        Step();
        EXPECT_FLOAT_EQ(scaleWhenFinished, recovery);
        EXPECT_FLOAT_EQ(adjusted.fieldOfView, fieldOfView);
        EXPECT_FLOAT_EQ(Spawn<ComicResolution>().GetTransform().GetLocalScale().x, comic);

        const SceneObject& edge = LoadObjectText(R"({"components": [{"type": "CGBlackEdge"}], "children": [
            {"name": "Top", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Bottom", "components": [{"type": "SpriteRenderer"}]}]})");
        const Transform& bottom = edge.GetTransform().GetChild(1);
        EXPECT_EQ(bottom.GetSceneObject().IsActiveSelf(), bars);
        if (screen.x == 1440) {
            // At 16:9, a width of 1440 needs a height of 810, so 270 pixels are left over and each
            // bar gets 135. At 108 pixels a unit that is 1.25, and a bar at the lower edge has its
            // centre at -5 + 0.625.
            EXPECT_THAT(bottom.GetComponent<SpriteRenderer>()->GetSize(), Near(Vector2(1440, 135) / 108.0f));
            EXPECT_THAT(bottom.GetPosition(), Near(Vector3(0, -4.375f, 0)));
        }
    }
}

TEST_F(Layout, EdgeBarsCountInTheCanvasUnits)
{
    canvas->SetScaleFactor(2);
    Resize({200, 101});
    const auto yOf = [](std::string_view fields) {
        const std::string text = fmt::format(R"({{"position": [0, 7], "components": [{{{}}}]}})", fields);
        return LoadObjectText(text).GetTransform().GetLocalPosition().y;
    };
    // The height of 101 pixels is 50.5 canvas units and half of it 25.25. The expected 20 is 25 -
    // 5, so the fraction is dropped.
    EXPECT_EQ(yOf(R"("type": "TopUI", "autoCalc": true, "offset": 5)"), 20);
    EXPECT_EQ(yOf(R"("type": "BottomUI", "autoCalc": true, "offset": 5)"), -20);
    EXPECT_EQ(yOf(R"("type": "TopUI")"), 7);
    // The canvas is found by its name: under another one, the position of 7 from the scene stays.
    canvas->SetName("Other");
    EXPECT_EQ(yOf(R"("type": "TopUI", "autoCalc": true)"), 7);
}

TEST_F(Layout, AScaleFollowsAWidth)
{
    UIRect& rect = SpawnRect("Panel", {0, 0, 4240, 10});
    WidthDrivenScaler& scaler = AddBeside<WidthDrivenScaler>(rect);
    Step();
    // A width of 4240 giving 2 means that the reference width is 2120 by default.
    EXPECT_EQ(rect.GetTransform().GetLocalScale(), Vector3(2, 2, 1));
    rect.SetSize({10000, 10});
    scaler.useClamp = true;
    scaler.uniformScale = false;
    scaler.yMultiplier = 2;
    Step();
    // 10000 / 2120 is about 4.7, which the clamp held at 3, and y is twice that. A reference width
    // of 0 must leave this scale alone instead of dividing by it; the clamp is off so that it
    // cannot hide such a result.
    scaler.referenceWidth = 0;
    scaler.useClamp = false;
    Step();
    EXPECT_EQ(rect.GetTransform().GetLocalScale(), Vector3(3, 6, 1));
}

} // namespace
