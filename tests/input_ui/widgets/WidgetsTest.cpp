/*
 * Builds widgets from JSON text, drives them by touch, key and Lua script, and checks what they
 * show and which callbacks they make. The base fixture defines script helpers that log callbacks
 * as letters in a global string; derived fixtures load one particular scene and add ways to
 * measure it. Much of the checking is done by asserts inside the scripts. Time advances only
 * through stepping, with sixty frames to the second, so frame counts in the tests stand for exact
 * moments of an animation.
 */
#include "input_ui/Types.h"
#include "support/text/Fonts.h"
#include "support/ui_script/UIScriptTest.h"

#include <set>

namespace test {
namespace {

using namespace engine;

struct WidgetsTest : UIScriptTest {
    explicit WidgetsTest(Vector2Int screenSize = {100, 100}) : UIScriptTest({host::RegisterInputUITypes}, screenSize)
    {
        // note returns a function that logs its letter and hands back a chosen result, for
        // callbacks whose answer matters, such as a key handler that consumes the key. The letters
        // in calls thus give the order of the callbacks.
        Run(R"(calls = ""
               function note(letter, result) return function() calls = calls .. letter; return result end end
               function sprite(width, height) return Engine.Sprite.Create(Engine.Texture2D(width, height)) end)");
    }

    // Taking the string also empties it, so each check sees just what was logged since the last
    // one.
    std::string TakeCalls() { return Run("local taken = calls; calls = ''; return taken").AsString(); }

    Pointer finger = Pointer::Finger();
};

TEST_F(WidgetsTest, EachDialogOpensAboveThoseStillOpenAndTakesItsNodesAlong)
{
    const auto open = [&](std::string_view name, int extra) {
        SceneObject& dialog =
            LoadUI(fmt::format(R"({{"name": "{}", "components": [{{"type": "Image"}}, {{"type": "Button"}},
            {{"type": "UIDepth", "isUI": true, "isDialog": true, "extOrder": {}}}], "children": [
            {{"name": "Own", "components": [{{"type": "SpriteRenderer"}}, {{"type": "UIDepth"}}]}},
            {{"name": "Group", "components": [{{"type": "UIDepth", "order": 5, "isRecieveParent": true, "isIncludeChild": true}}],
              "children": [{{"name": "Hidden", "active": false, "components": [{{"type": "SpriteRenderer"}}]}}]}}]}})",
                               name, extra));
        Run(fmt::format("get('{0}', Engine.Button).onClick:AddListener(note('{0}'))", name));
        // Moves the new dialog behind its siblings in the hierarchy, so that if it still receives
        // the tap, this is due to its sorting order.
        dialog.GetTransform().SetAsFirstSibling();
        Step();
        return Ref<SceneObject>(dialog);
    };
    open("A", 0);
    const Ref<SceneObject> second = open("B", 7);
    // A stands at 2000, and B one step of 1000 higher plus its own 7, which makes 3007. The last
    // number repeats the most recent dialog's order.
    EXPECT_EQ(Run("return Host.UIDepth.Dump()").AsString(), "(2000,3007,3007)");
    finger.Tap({50, 50});
    EXPECT_EQ(TakeCalls(), "B");

    // Group adds its 5 to the dialog's 3007 and passes 3012 on to its child, even an inactive one,
    // while Own does not follow its dialog. Moving Group under A changes its own order to 2005 at
    // once, but the child keeps 3012 until SetParent is called with false.
    Run(R"(local group = get("B/Group", Host.UIDepth)
           local hidden = group.transform:GetChild(0).sceneObject:GetComponent(Engine.SpriteRenderer)
           assert(hidden.sortingOrder == 3012 and get("B/Own", Engine.SpriteRenderer).sortingOrder == 100)
           group:SetParent(get("A", Host.UIDepth))
           assert(group.m_RealOrder == 2005 and hidden.sortingOrder == 3012)
           group:SetParent(group.parent, false)
           assert(hidden.sortingOrder == 2005))");
    second->DestroyNow();
    // Any base plus the largest int would overflow. The order has to stop at that maximum instead
    // of wrapping round to a negative one that would put the dialog at the bottom.
    open("C", std::numeric_limits<int>::max());
    EXPECT_EQ(Run("return Host.UIDepth.Dump()").AsString(), "(2000,2147483647,2147483647)");
}

TEST_F(WidgetsTest, ASortingLayerTakesItsBaseOnceAndFromItsOwnLayerOnly)
{
    // World is on another layer than the canvas and so gets no base. The null among Spark's
    // renderers has to be skipped without harm.
    LoadUI(R"({"name": "View", "components": [{"type": "RenderDebug"},
        {"type": "Canvas", "overrideSorting": true, "sortingLayerName": "UI", "sortingOrder": 300}], "children": [
        {"name": "World", "components": [{"type": "UISortingLayer", "mSortingLayerID": "Default"}]},
        {"name": "Panel", "components": [{"type": "UISortingLayer", "mOrder": 10}], "children": [
          {"name": "Spark", "components": [{"type": "SpriteRenderer"},
                                           {"type": "UISortingLayer", "mOrder": 2, "mRenders": [null, "."]}]}]}]})");
    Step();
    // The base is the canvas's 300: Spark gets 302 and Panel 310, and Spark does not add Panel's
    // 10. Setting BaseOrder to 900 afterwards has no effect, as the later Order of 20 gives 320
    // and not 920. The added canvas stays at 0 until that Order is set.
    Run(R"(local panel, spark = get("Panel", Host.UISortingLayer), get("Spark", Engine.SpriteRenderer)
           assert(get("World", Host.UISortingLayer).BaseOrder == 0 and get("View", Host.RenderDebug).renders[0] == spark)
           assert(spark.sortingOrder == 302 and spark.sortingLayerName == "UI")
           panel.BaseOrder = 900
           assert(panel.Order == 310 and not panel.Valid)
           panel.AddCanvas = true
           assert(panel.Canvas.sortingOrder == 0 and get("Panel", Engine.GraphicRaycaster))
           panel.Order = 20
           assert(panel.Canvas.sortingOrder == 320 and panel.Canvas.sortingLayerName == "UI")
           panel.SortingLayerID = Host.ESortingLayer.Default
           assert(panel.Canvas.sortingLayerName == "Default"))");
}

struct ViewTest : WidgetsTest {
    ViewTest()
    {
        // Root starts at scale 2, not 1, so an animation that wrote absolute scales instead of
        // multiples of the original would be noticed.
        LoadUI(R"({"name": "View", "components": [{"type": "ViewAction", "root": "Root"}],
                   "children": [{"name": "Root", "scale": [2, 2]}]})");
        Run("view = get('View', Host.ViewAction)");
    }

    /// The content's scale in x and y, its alpha, and the background's.
    Vector4 Look()
    {
        return {Number("view.root.transform.localScale.x"), Number("view.root.transform.localScale.y"),
                Number("get('Root', Engine.CanvasGroup).alpha"), Number("get('View', Engine.CanvasGroup).alpha")};
    }
};

TEST_F(ViewTest, OpensAndClosesOnTime)
{
    // The content is stretched to 0.9 by 1.2 of its scale of 2 at frame 13, squeezed to 1.1 by 0.9
    // at frame 19, and at rest in frame 27. Frame 26 is checked too, so that finishing early fails
    // as well.
    Step(13);
    EXPECT_THAT(Look(), Near(Vector4(1.8f, 2.4f, 0.5f, 1)));
    Step(6);
    EXPECT_THAT(Look(), Near(Vector4(2.2f, 1.8f, 1, 1)));
    Step(7);
    EXPECT_FALSE(Holds("view:IsViewActionFinished()"));
    Step();
    EXPECT_TRUE(Holds("view:IsViewActionFinished()"));
    EXPECT_THAT(Look(), Near(Vector4(2, 2, 1, 1)));

    Run("view:CloseInFixedTime(0.5, note('c'))");
    // Thirty frames are the 0.5 seconds asked for. By then the background has faded out, but the
    // content is still moving and needs twelve more frames, and the callback waits for that last
    // one.
    Step(30);
    EXPECT_THAT(Look(), Near(Vector4(1.8f, 2.1f, 1, 0)));
    Step(11);
    EXPECT_EQ(TakeCalls(), "");
    Step();
    EXPECT_EQ(TakeCalls(), "c");
    EXPECT_THAT(Look(), Near(Vector4(2.4f, 1.8f, 0, 0)));
}

TEST_F(ViewTest, ACloseBeforeTheStartRunsAndLeavesTheViewClosed)
{
    // Called before the view has had its first frame, whose automatic opening must not bring a
    // closed view back.
    Run("view:Close(note('c'))");
    StepSeconds(1);
    EXPECT_EQ(TakeCalls(), "c");
    EXPECT_THAT(Look(), Near(Vector4(2.4f, 1.8f, 0, 0)));
}

TEST_F(ViewTest, AnOpenBeforeTheStartKeepsTheScaleAndACloseStopsAnOpening)
{
    Run("view:Open()");
    Step(3);
    // Three frames into the opening, so the two animations would fight over scale and alpha if the
    // close did not stop the first.
    Run("view:Close()");
    StepSeconds(1);
    EXPECT_THAT(Look(), Near(Vector4(2.4f, 1.8f, 0, 0)));
    // Without the opening animation the scale is back at 2 in the same call, with no frame
    // stepped. That 2 shows that the original scale was kept and not a value from halfway; the
    // alphas stay at 0.
    Run("view.isPlayOpenAnim = false; view:Open()");
    EXPECT_THAT(Look(), Near(Vector4(2, 2, 0, 0)));
}

TEST_F(ViewTest, WithAnAnimatorItOnlyFadesAndWaitsForThat)
{
    WriteResource("Slow.json", R"({"type": "AnimationClip", "length": 1})");
    WriteResource("View.json", R"({"type": "AnimatorController", "states": [{"name": "In", "clip": "Slow.json"}]})");
    // The controller's clip lasts one second, much longer than the fade, which keeps the two ends
    // apart.
    Run(R"(view.hasAnim = true
           view.sceneObject:AddComponent(Engine.Animator).controller = Engine.Resources.Load("View.json", Engine.AnimatorController))");
    Step(13);
    EXPECT_THAT(Look(), Near(Vector4(2, 2, 0.5f, 1)));
    Step(30);
    // After 43 frames the view's own fade is done, but the one-second clip is still running.
    // Thirty frames later the clip is over too.
    EXPECT_TRUE(Holds("view.isActionFinished and not view:IsViewActionFinished()"));
    Step(30);
    EXPECT_TRUE(Holds("view:IsViewActionFinished()"));
    Run("view:CloseInFixedTime(0.5)");
    Step(12);
    // Twelve of the thirty frames are gone, which leaves 0.6 of the time; the background's 0.36
    // fits the square of that. The scale remains untouched, being the animator's business.
    EXPECT_THAT(Look(), Near(Vector4(2, 2, 0, 0.36f)));
}

struct ButtonTest : WidgetsTest {
    ButtonTest()
    {
        LoadUI(R"({"name": "Ok", "scale": [2, 2], "components": [{"type": "UIRect", "sizeDelta": [20, 20]},
                   {"type": "Image"}, {"type": "Button", "targetGraphic": "."}]})");
        Run("button = get('Ok', Engine.Button)");
    }

    void AddAnim()
    {
        // The frame after adding the component lets it start before a test touches the button.
        Run("anim = button.sceneObject:AddComponent(Host.ButtonAnim); anim:SetClicked(note('c'))");
        Step();
    }

    // The button's resting scale is 2, so 1 means full size here.
    float Factor() { return static_cast<float>(Number("button.transform.localScale.x / 2")); }

    // Looks at each frame of the second, since the peak of a bounce falls between start and end
    // and could not be seen from either.
    float LargestFactorOverASecond()
    {
        float largest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            largest = std::max(largest, Factor());
        }
        return largest;
    }
};

TEST_F(ButtonTest, BouncesAfterATapOrASlideOffAndSnapsBackAfterAHold)
{
    AddAnim();
    // The bounce overshoots to 1.12 and then settles at exactly 1.
    finger.Tap({50, 50});
    EXPECT_NEAR(LargestFactorOverASecond(), 1.12f, 1e-3f);
    EXPECT_EQ(Factor(), 1);

    // Needed for reading pixels back below.
    OpenWindow();
    finger.Press({50, 50});
    Step(10);
    EXPECT_FLOAT_EQ(Factor(), 0.85f);
    EXPECT_THAT(Pixel(50, 50), IsColor(kWhite)) << "the button's own tint is off";
    // After a hold there is no bounce: the size jumps from 0.85 to 1 with the release. It still
    // counts as a click, which makes "cc" together with the tap.
    finger.Release();
    EXPECT_EQ(Factor(), 1);
    EXPECT_EQ(TakeCalls(), "cc");

    finger.Press({50, 50});
    // Sliding off while the finger is down sets off the bounce, but the release outside does not
    // click.
    finger.Move({5, 5});
    EXPECT_NEAR(LargestFactorOverASecond(), 1.12f, 1e-3f);
    finger.Release();
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(ButtonTest, APressIsNotAnimatedWhenLimitedUnusableOrWithoutStrength)
{
    AddAnim();
    // The scripts build on one another. The second lifts the limit before it locks the button, and
    // the third unlocks it before taking the strength away, so one cause at a time is at work.
    for (const char* script :
         {"anim:RegistLimitedCb(note('', true))", "anim:RegistLimitedCb(); button.interactable = false",
          "button.interactable = true; anim.m_EffectRate = 0"}) {
        Run(script);
        finger.Press({50, 50});
        Step(10);
        EXPECT_EQ(Factor(), 1) << script;
        finger.Release();
    }
}

TEST_F(ButtonTest, AButtonThatItsOwnClickHidesComesBackAtFullSize)
{
    AddAnim();
    // The object is inactive from the moment of the click, so no bounce frames can bring it back
    // to size; the scale has to be restored another way.
    Run("anim:SetClicked(function() anim.sceneObject:SetActive(false) end)");
    finger.Tap({50, 50});
    Step(20);
    EXPECT_EQ(Factor(), 1);
}

TEST_F(ButtonTest, TheScalerGoesBackEvenIfTheButtonWasLockedMeanwhile)
{
    Run("button.sceneObject:AddComponent(Host.ButtonScaler)");
    finger.Press({50, 50});
    // Caught in the first frame of shrinking, which shows that the scaler moves over time; six
    // frames later it has arrived at 0.45.
    EXPECT_THAT(Factor(), AllOf(testing::Gt(0.45f), testing::Lt(1)));
    Step(6);
    EXPECT_FLOAT_EQ(Factor(), 0.45f);
    Run("button.interactable = false");
    finger.Release();
    Step(6);
    // The locked button has grown back to full size, and pressing it does not shrink it again.
    finger.Press({50, 50});
    EXPECT_EQ(Factor(), 1);
}

TEST_F(WidgetsTest, TabsSwitchOnceAtATime)
{
    LoadUI(R"({"name": "Tabs", "components": [{"type": "UIRect"},
        {"type": "TabButtonController", "btnPen": "Pen", "btnEraser": "Eraser"}], "children": [
        {"name": "Pen", "components": [{"type": "UIRect", "anchoredPosition": [0, 60]}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Eraser", "components": [{"type": "UIRect", "anchoredPosition": [0, -60]}, {"type": "Image"}, {"type": "Button"}]}]})");
    Run(R"(tabs = get("Tabs", Host.TabButtonController)
           tabs.penActive, tabs.penInactive, tabs.eraserActive = sprite(1, 1), sprite(1, 1), sprite(1, 1))");
    // The second tap comes while the switch to Pen is still running. Pen shows its active sprite
    // even right after the third tap, and the Eraser takes over within the second that follows.
    finger.Tap({50, 90});
    finger.Tap({50, 10});
    Step(15);
    finger.Tap({50, 10});
    EXPECT_TRUE(Holds("tabs.btnPen.image.sprite == tabs.penActive"));
    StepSeconds(1);
    // The tab that lost moves 10 to the right of its place and the chosen one 10 to the left,
    // while their heights stay as loaded.
    Run(R"(assert(tabs.btnPen.image.sprite == tabs.penInactive and tabs.btnEraser.image.sprite == tabs.eraserActive)
           assert(get("Pen", Engine.UIRect).anchoredPosition == V2(10, 60))
           assert(get("Eraser", Engine.UIRect).anchoredPosition == V2(-10, -60)))");
}

struct NestedTest : WidgetsTest {
    /// A list that scrolls up and down, and in it a row with those components and something to scroll sideways.
    void Load(std::string_view row)
    {
        // The braces of the JSON are doubled because fmt would take single ones for placeholders;
        // the one real placeholder receives the row's component.
        LoadUI(fmt::format(R"({{"name": "List", "components": [{{"type": "ScrollView", "content": "Row",
            "horizontal": false, "movementType": "Unrestricted", "inertia": false}}], "children": [
            {{"name": "Row", "components": [{{"type": "Image"}}, {}],
              "children": [{{"name": "Items", "components": [{{"type": "UIRect"}}]}}]}}]}})",
                           row));
    }

    /// Which of the two a drag from the middle moves.
    std::string Drag(Vector2 by)
    {
        // Several small steps, because a scroll view must first recognise a drag before it moves
        // its content.
        finger.Drag({50, 50}, Vector2(50, 50) + by, 8);
        // Both positions are set back to zero, so that drags can follow one another in a test. The
        // assert catches a list that was handed the drag but not its end.
        return Run(R"(local moved = ""
                      for _, name in ipairs {"Row", "Items"} do
                          local rect = get(name, Engine.UIRect)
                          if rect.anchoredPosition ~= V2(0, 0) then moved = moved .. name end
                          rect.anchoredPosition = V2(0, 0)
                      end
                      assert(not get("List", Engine.ScrollView).dragging)
                      return moved)")
            .AsString();
    }
};

TEST_F(NestedTest, SteepDragsGoToTheViewAboveIfThereIsOne)
{
    Load(R"({"type": "NestedHorizontalScrollRect", "content": "Items", "vertical": false,
             "movementType": "Unrestricted", "inertia": false})");
    // Steep, but the row has not looked for a scroll view above it yet, so it keeps the drag and
    // moves its items by the sideways part.
    EXPECT_EQ(Drag({20, 40}), "Items");
    Run("get('Row', Host.NestedHorizontalScrollRect):FindParentScrollRect()");
    // 7 up for 40 sideways is about 10 degrees and stays with the row; 15 for 40 is about 21
    // degrees and already goes to the list. The line between them is thus far below the diagonal.
    EXPECT_EQ(Drag({-40, 7}), "Items");
    EXPECT_EQ(Drag({-40, -15}), "Row");
    EXPECT_EQ(Drag({0, 40}), "Row");
    EXPECT_EQ(Drag({40, 0}), "Items");
}

TEST_F(NestedTest, AButtonIsClickedOrHandsTheWholeDragOn)
{
    Load(R"({"type": "NestedUIButton"})");
    Run("row = get('Row', Host.NestedUIButton); row.onClick:AddListener(note('c'))");
    EXPECT_EQ(Drag({0, 40}), "");
    Run("row:FindParentScrollRect()");
    // With its parent known, the button passes the drag on in any direction and gives up the
    // click, which is why no "c" is logged.
    EXPECT_EQ(Drag({0, 40}), "Row");
    EXPECT_EQ(TakeCalls(), "");
    finger.Tap({50, 50});
    EXPECT_EQ(TakeCalls(), "c");

    finger.Press({50, 50});
    finger.Glide({50, 80});
    // A second finger that drags and lifts must not end the drag the first one is still making.
    Pointer::Finger(1).Drag({20, 60}, {20, 90});
    EXPECT_TRUE(Holds("get('List', Engine.ScrollView).dragging"));
    // A disabled button gets no further pointer events, so it has to end the list's drag itself,
    // or the list would go on waiting for a release.
    Run("row.sceneObject:SetActive(false)");
    EXPECT_FALSE(Holds("get('List', Engine.ScrollView).dragging"));
}

TEST_F(WidgetsTest, ImagesFollowTheirSprites)
{
    LoadUI(R"({"name": "Car", "components": [{"type": "MapVehicle", "dir": "RightUp"}], "children": [
        {"name": "img", "components": [{"type": "Image"}]},
        {"name": "Icon", "active": false, "components": [{"type": "UIRect", "sizeDelta": [300, 80]}, {"type": "Image"},
                                                         {"type": "ImageAdapter"}]}]})");
    // With nothing fixed the size stays. A fixed height of 80 turns 30 by 10 into 240 by 80; once
    // the width is fixed too, it leads, and 20 by 10 becomes 240 by 120. The limit of 200 then
    // caps the longer side: 40 by 10 gives 200 by 50. A nil sprite must not raise.
    Run(R"(car = get("Car", Host.MapVehicle)
           car.vehicleSprites = {sprite(1, 1), sprite(30, 20)}
           local icon = car.transform:Find("Icon").sceneObject
           local adapter = icon:GetComponent(Host.ImageAdapter)
           local function sizeFor(width, height)
               adapter:SetSprite(sprite(width, height))
               return icon:GetComponent(Engine.UIRect).sizeDelta
           end
           assert(sizeFor(20, 10) == V2(300, 80))
           adapter.isHeightFixed = true
           assert(sizeFor(30, 10) == V2(240, 80))
           adapter.isWidthFixed = true
           assert(sizeFor(20, 10) == V2(240, 120))
           adapter.limitPixel = 200
           assert(sizeFor(40, 10) == V2(200, 50) and sizeFor(10, 40) == V2(50, 200))
           adapter:SetSprite(nil))");
    // Each pass checks the direction set by the pass before it, starting with RightUp from the
    // scene. The smallest int is written as a subtraction because its digits alone do not fit an
    // int.
    for (const int next : {0, 4, -2147483647 - 1, 0}) {
        Step();
        EXPECT_TRUE(Holds("get('img', Engine.UIRect).sizeDelta == V2(30, 20)"));
        Run(fmt::format("car.dir = {}", next));
    }
}

TEST_F(WidgetsTest, TextsFollowTheSliderAndTheThickness)
{
    UseDefaultFont();
    LoadUI(R"({"name": "Bar", "components": [{"type": "Slider", "value": 0.999}, {"type": "UIText"},
        {"type": "SliderTextUpdate", "UpdateText": true, "Slider": ".", "ProcessText": "."},
        {"type": "ModifyText", "thickness": 0.25}]})");
    // 99.9 percent is cut down to 99, not rounded, so the text does not claim 100 before the
    // slider is full.
    Step(2);
    EXPECT_EQ(Run("return get('Bar', Engine.UIText).text").AsString(), "Loading...(99%)");
    EXPECT_EQ(Number("get('Bar', Engine.UIText).fontMaterial:GetFloat('_OutlineWidth')"), 0.25);
}

TEST_F(WidgetsTest, TheFadeBurnsAnImageAway)
{
    OpenWindow();
    WriteResource("Fade.json", R"({"type": "Material", "shaderName": "UI/Fade", "floats": {"_FadeBurnWidth": 0.125}})");
    LoadUI(R"({"name": "Paper", "components": [{"type": "Image", "color": "#0000ff", "material": "Fade.json"},
                                               {"type": "SpriteFxShaderAnimation"}]})");
    // The width is taken from the material when the component starts, not from a default that
    // would overwrite it.
    EXPECT_EQ(Number("get('Paper', Host.SpriteFxShaderAnimation).fadeBurnWidth"), 0.125);
    // Samples a grid of ten by ten points, for instance pixel (70, 30) for 37, and sorts them by
    // colour: blue is the image, black the bare background, anything else the burning edge. The
    // set orders the names alphabetically, which the expectations follow.
    const auto seenAt = [&](float amount) {
        Run(fmt::format("get('Paper', Host.SpriteFxShaderAnimation).fadeAmount = {}", amount));
        Step();
        std::set<std::string> seen;
        for (int at = 0; at < 100; ++at) {
            const Color pixel = Pixel(at % 10 * 10, at / 10 * 10);
            seen.insert(pixel == kBlue ? "paper" : pixel == kBlack ? "gap" : "ember");
        }
        return seen;
    };
    EXPECT_THAT(seenAt(0), ElementsAre("paper"));
    EXPECT_THAT(seenAt(0.5f), ElementsAre("ember", "gap", "paper"));
    EXPECT_THAT(seenAt(1), ElementsAre("gap"));
}

TEST_F(WidgetsTest, TheBackKeyGoesDownThePrioritiesUntilItIsConsumed)
{
    LoadObjectText(R"({"components": [{"type": "BackeyManager"}]})");
    // Nothing is registered yet; the key must pass without an error.
    PressKey(Key::Escape);
    Run(R"(keys, main, sub, top = Host.BackeyManager.GetInstance(), {}, {}, {}
           local priority = Host.BackeyPriority
           keys:RegistBackeyHandlerEvent(sub, note("a"), priority.subView)
           keys:RegistBackeyHandlerEvent(main, note("m"), priority.mainView)
           keys:RegistBackeyHandlerEvent(sub, note("b", true), priority.subView)
           keys:RegistBackeyHandlerEvent(top, note("t", false), priority.secondSubView))");
    PressKey(Key::Space);
    // The handler t answers false, so the key goes on to the next priority. There a and b run in
    // the order they were registered, and b's true keeps the key from m. Space calls none of them.
    PressKey(Key::Escape);
    EXPECT_EQ(TakeCalls(), "tab");

    // The handlers are changed while the key is being handed round. Unregistering takes an owner,
    // so both of sub's handlers go in one call.
    Run(R"(local doomed, once = Engine.SceneObject("Doomed"), {}
           keys:RegistBackeyHandlerEvent(doomed, note("d", true), 5)
           keys:RegistBackeyHandlerEvent(once, function()
               keys:UnRegistBackeyHandlerEvent(once)
               keys:UnRegistBackeyHandlerEvent(sub)
               keys:RegistBackeyHandlerEvent(main, note("n"), 2)
               Engine.DestroyImmediate(doomed)
           end, 2000))");
    PressKey(Key::Escape);
    // d would have consumed the key before m, but its owner is destroyed by then. n was added
    // during this press and has to wait for the next, where its priority of 2 puts it ahead of m.
    EXPECT_EQ(TakeCalls(), "tm");
    PressKey(Key::Escape);
    EXPECT_EQ(TakeCalls(), "tnm");
}

TEST_F(WidgetsTest, LanguagesAreListedSwitchedAndReloaded)
{
    UseDefaultFont();
    WriteResource("Languages/Game.csv", "Key,English [en],German [de]\ndoor,Door,Tor\n");
    WriteResource("Update.csv", "Key,German [de]\ndoor,Pforte\n");
    WriteResource("LanguagePriority.json", R"({"type": "LanguageSetting", "LanguagePriority": [
        {"LanType": "German", "LanCode": "de", "LanName": "Deutsch"}, {"LanType": "French", "LanCode": "fr"}]})");
    LoadUI(R"({"name": "Label", "components": [{"type": "UIText"}, {"type": "LocalizedText", "term": "door"}]})");
    // The settings are loaded by the first question for a name, so the config is nil before it and
    // there afterwards. Lists count from zero: entry 1 is French, which comes from the priority
    // file, as the table has no such column. Reloading with 9 leaves "Tor" in place; with 2 the
    // new text reaches a label already on screen.
    Run(R"(local I18, update = Host.I18Manager, Engine.Resources.Load("Update.csv", Engine.TextAsset)
           assert(I18.GetLanguageConfig() == nil and I18.GetCurrentLanguageName() == "" and I18.GetLanguageConfig())
           I18.SetLanguageCode("de")
           assert(I18.GetCurrentLanguageName() == "Deutsch" and I18.GetLanguages()[1] == "fr")
           I18.ReloadSource(update, 9)
           assert(I18.GetValue("door") == "Tor" and I18.GetValue("roof") == nil)
           I18.ReloadSource(update, 2)
           assert(get("Label", Engine.UIText).text == "Pforte"))");
    EXPECT_THAT(log.TakeInfos(), ElementsAre(HasSubstr("LanguagePriority"), StartsWith("ReloadSource sError = ")));
}

TEST_F(WidgetsTest, AGameWithoutLanguagesGetsEmptyAnswers)
{
    WriteResource("Update.csv", "Key,German [de]\n");
    // No table and no settings exist, so the answers are an empty list and an empty name, and the
    // reload ends in a log line instead of a crash.
    Run(R"(assert(#Host.I18Manager.GetLanguages() == 0 and Host.I18Manager.GetCurrentLanguageName() == "")
           Host.I18Manager.ReloadSource(Engine.Resources.Load("Update.csv", Engine.TextAsset), 1))");
    EXPECT_THAT(log.TakeInfos(), Contains("languageSourceData = null"));
}

/// A white screen of 200 pixels with a button of 40 by 30 at (60, 120), under a guide canvas of two units to the pixel.
/// A larger zoom makes the screen larger and scales both canvases with it.
struct GuideTest : WidgetsTest {
    explicit GuideTest(int zoom = 1) : WidgetsTest({200 * zoom, 200 * zoom})
    {
        UseDefaultFont();
        // The scene below brings a camera of its own, so the one from the fixture has to go first.
        camera->GetSceneObject().DestroyNow();
        WriteResource("Hint.json", R"({"type": "AnimatorController", "states": [
            {"name": "GuideIdle"}, {"name": "GuideClick"}, {"name": "show"}, {"name": "hide"}]})");
        // The camera sees 2000 units over 200 pixels, ten to the pixel, so Chest at (400, -400)
        // appears at pixel (140, 60), which is (80, -80) on the guide's canvas. The guide's own
        // button lies at pixel (190, 190).
        LoadSceneText(R"({"objects": [
          {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 1000}]},
          {"name": "Chest", "position": [400, -400, 0]},
          {"name": "Game", "components": [{"type": "GraphicRaycaster"}, {"type": "Image"}, {"type": "Button"},
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "/Camera"},
            {"type": "CanvasScaler", "referenceResolution": [200, 200]}], "children": [
            {"name": "Target", "components": [{"type": "UIRect", "anchoredPosition": [-40, 20], "sizeDelta": [40, 30]},
                                              {"type": "Image", "color": "#00ff00"}, {"type": "Button"}]}]},
          {"name": "GuideCanvas", "components": [{"type": "GraphicRaycaster"}, {"type": "GuideSystem"},
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "/Camera", "sortingOrder": 9},
            {"type": "CanvasScaler", "referenceResolution": [400, 400]}], "children": [
            {"name": "GuideMask", "components": [{"type": "UIRect", "sizeDelta": [400, 400]}, {"type": "GuideMask"}], "children": [
              {"name": "mask", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                              {"type": "RawImage"}, {"type": "EventPenetrate"}]},
              {"name": "button", "components": [{"type": "UIRect", "anchoredPosition": [180, 180], "sizeDelta": [40, 40]},
                                                {"type": "Image"}, {"type": "Button"}]}]},
            {"name": "AnimRoot", "components": [{"type": "UIRect"}, {"type": "Animator", "controller": "Hint.json"}]},
            {"name": "GuideInforBlock", "components": [{"type": "UIRect"}, {"type": "Animator", "controller": "Hint.json"}],
             "children": [{"name": "bg", "children": [{"name": "Bottom", "children": [
               {"name": "Information", "components": [{"type": "UIText", "raycastTarget": false}]}]}]}]}]}]})");
        Step();
        Run(R"(guide, hand = get("GuideCanvas", Host.GuideSystem), get("AnimRoot", Engine.UIRect)
               target, chest = Engine.SceneObject.Find("Target"), Engine.SceneObject.Find("Chest")
               get("Target", Engine.Button).onClick:AddListener(note("T"))
               get("Game", Engine.Button).onClick:AddListener(note("G")))");
    }

    // For a circle the vector holds the centre, the radius and the rim; for a rectangle the left,
    // bottom, right and top edges. Both are in units of the guide's canvas.
    Vector4 Hole()
    {
        return FromValue<Vector4>(Run("return get('mask', Engine.RawImage).material:GetVector('_Origin')"));
    }

    std::string Tap(Vector2 at)
    {
        finger.Tap(at);
        return TakeCalls();
    }

    static constexpr Color kShaded{0.49f, 0.49f, 0.49f, 1};
    const Vector2 onTarget{60, 120};
};

TEST_F(GuideTest, OnlyTheHoleIsLitAndLetsATouchThrough)
{
    OpenWindow();
    // With no hole made yet the mask covers everything, and neither of the buttons below it hears
    // the tap.
    EXPECT_EQ(Tap(onTarget), "");
    // An offset of 20 units is 10 pixels on each side, so the hole runs from 30 to 90 across and
    // from 95 to 145 up. The four pixels below lie just inside and just outside. The callback is
    // not made within the call but in a later frame.
    Run("guide:SetFocusSizeOffset(20); guide:CreateRectMask(target, false, note('d')); assert(calls == '')");
    Step(2);
    EXPECT_EQ(TakeCalls(), "d");
    EXPECT_TRUE(Holds("near(hand.anchoredPosition, V2(-80, 40))"));
    EXPECT_THAT(Pixel(60, 120), IsColor(kGreen));
    EXPECT_THAT(Pixel(88, 143), IsColor(kWhite));
    EXPECT_THAT(Pixel(92, 120), IsColor(kShaded));
    EXPECT_THAT(Pixel(60, 93), IsColor(kShaded));
    EXPECT_EQ(Tap(onTarget), "T");
    // This point is lit but beyond the button's edge at 80. Touches go by the target's own
    // rectangle, without the offset.
    EXPECT_EQ(Tap({85, 120}), "");

    // Chest is no UI element and has no button, so a tap let through lands on the game behind it.
    // The part that lets touches through is much smaller than the lit one: 8 pixels from the
    // centre passes and 8 by 8, about 11, does not, while 33 is still lit.
    Run("guide:CreateCircleMask(chest, false)");
    Step();
    EXPECT_THAT(Pixel(140, 93), IsColor(kWhite));
    EXPECT_THAT(Pixel(174, 94), IsColor(kShaded));
    EXPECT_EQ(Tap({148, 60}), "G");
    EXPECT_EQ(Tap({148, 68}), "");

    // Lights the whole screen but, with false, lets no touch through. Its callback would show up
    // in the tap's result.
    Run("guide:CreateFullScreenMask(false, note('never'))");
    Step();
    EXPECT_THAT(Pixel(174, 94), IsColor(kWhite));
    EXPECT_EQ(Tap(onTarget), "");
}

struct GuideOnScreenTest : GuideTest, testing::WithParamInterface<int> {
    GuideOnScreenTest() : GuideTest(GetParam()) {}
};

TEST_P(GuideOnScreenTest, TheCircleHoleFitsItsTarget)
{
    // Half of 80 by 60 units gives a radius of 50, or 25 pixels, and the rim adds 10. At zoom 1
    // the shade therefore begins 35 pixels from the centre, and the last two points lie 36 away.
    // The -1 picks the last pixel that still belongs to the button.
    const int zoom = GetParam();
    OpenWindow();
    Run("guide:CreateCircleMask(target, false)");
    Step();
    // The target's corners lie on the circle, and its rim is 20 units of the guide's canvas wide.
    EXPECT_THAT(Pixel(80 * zoom - 1, 135 * zoom - 1), IsColor(kGreen));
    EXPECT_THAT(Pixel(40 * zoom, 105 * zoom), IsColor(kGreen));
    EXPECT_THAT(Pixel(96 * zoom, 120 * zoom), IsColor(kShaded));
    EXPECT_THAT(Pixel(60 * zoom, 84 * zoom), IsColor(kShaded));
}

INSTANTIATE_TEST_SUITE_P(Zooms, GuideOnScreenTest, testing::Values(1, 2));

TEST_F(GuideTest, TheHoleClosesInAndThenAnswersOnce)
{
    // The wide hole is the tight one grown on all sides: the circle's radius by 1000, from 50 to
    // 1050, and each edge of the rectangle by 2000, from -120 to -2120 on the left.
    const std::tuple<const char*, Vector4, Vector4> cases[] = {
        {"CreateCircleMask", {-80, 40, 1050, 20}, {-80, 40, 50, 20}},
        {"CreateRectMask", {-2120, -1990, 1960, 2070}, {-120, 10, -40, 70}}};
    for (const auto& [create, wide, tight] : cases) {
        // A negative speed keeps the hole at its widest, so the start can be checked at leisure.
        // This mask is replaced at once, and its callback must not come later.
        Run("guide:SetFocusSpeed(-1); guide:CreateRectMask(target, false, note('replaced'))");
        Run(fmt::format("guide:{}(target, true, note('d'))", create));
        Step(5);
        EXPECT_THAT(Hole(), Near(wide, 0.01f));
        // At sixty frames a second a speed of 30 covers 30 / 60 = half of the way in one frame,
        // which brings the circle's radius to 550.
        Run("guide:SetFocusSpeed(30)");
        Step();
        EXPECT_THAT(Hole(), Near((wide + tight) / 2.0f, 0.01f));
        EXPECT_EQ(TakeCalls(), "");
        Step(30);
        EXPECT_THAT(Hole(), Near(tight, 0.01f));
        EXPECT_EQ(TakeCalls(), "d");
    }
}

TEST_F(GuideTest, ABlockTimeHoldsForOneMask)
{
    Run("guide:SetBlockTime(0.5); guide:CreateCircleMask(target, false)");
    EXPECT_EQ(Tap(onTarget), "");
    StepSeconds(0.5);
    EXPECT_EQ(Tap(onTarget), "T");
    // The block time was used up by the mask before, so this one lets a touch through at once. A
    // rectangle around Chest, which has no UIRect, is not made: the hole stays on the target and
    // the callback is not called.
    Run("guide:CreateRectMask(target, false); guide:CreateRectMask(chest, false, note('never'))");
    EXPECT_EQ(Tap(onTarget), "T");

    // With true, a full-screen mask lets touches through everywhere, but still not before the
    // block time is over.
    Run("guide:SetBlockTime(0.5); guide:CreateFullScreenMask(true)");
    EXPECT_EQ(Tap(onTarget), "");
    StepSeconds(0.5);
    EXPECT_EQ(Tap({10, 10}), "G");
}

TEST_F(GuideTest, TheButtonHidesTheHintAndAnswersAFrameLater)
{
    // CreateNoneMask moves the hand to Chest but leaves it hidden. Names must match exactly: a
    // lower-case state and an unknown shape both raise. The text is placed by a world position,
    // and (100, 200) is 10 by 20 pixels from the centre, so (20, 40) on the canvas.
    Run(R"(bubble = get("GuideInforBlock", Engine.Animator)
           guide:RegistMaskClickCallback(note("m"))
           guide:RegistNextGuideCallback(note("n"))
           guide:CreateCircleMask(target, false)
           guide:CreateNoneMask(chest)
           guide:SetFingerAnim("GuideIdle")
           raises("guideclick", guide.SetFingerAnim, guide, "guideclick")
           raises("Oval", guide.CreateGuideMask, guide, target, "Oval", false)
           assert(near(hand.anchoredPosition, V2(80, -80)) and not hand.sceneObject.activeSelf)
           guide:SetFingerAnim("GuideClick")
           assert(get("AnimRoot", Engine.Animator):GetCurrentState().name == "GuideClick")
           guide:SetTextInfo("Tap it", V3(100, 200, 0))
           assert(near(get("GuideInforBlock", Engine.UIRect).anchoredPosition, V2(20, 40)))
           assert(bubble:GetCurrentState().name == "show" and get("Information", Engine.UIText).text == "Tap it"))");
    // The hint starts to hide with the tap itself, whereas the callbacks wait a frame. The one for
    // the next guide comes before the one for the mask, although it was registered later.
    EXPECT_EQ(Tap({190, 190}), "");
    EXPECT_TRUE(Holds("bubble:GetCurrentState().name == 'hide'"));
    Step();
    EXPECT_EQ(TakeCalls(), "nm");
    EXPECT_EQ(Tap(onTarget), "");

    // Registering adds to the earlier mask callback instead of replacing it, so "m" is still
    // logged. The new one destroys the guide in the middle of its own callback, after which the
    // target can be tapped again.
    Run("guide:UnregistNextGuideCallback(); guide:RegistMaskClickCallback(function() "
        "Engine.DestroyImmediate(guide.sceneObject) end)");
    Tap({190, 190});
    Step();
    EXPECT_EQ(TakeCalls(), "m");
    EXPECT_EQ(Tap(onTarget), "T");
}

} // namespace
} // namespace test
