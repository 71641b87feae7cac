/*
 * Drives sprite buttons, draggers and images with simulated mouse and finger input and checks
 * which events they raise, in what order, and where the widgets end up. The fixture hooks
 * recorders to a widget's events; they append to one shared string, which is emptied by reading
 * it. Fixture helpers such as Press, Move and Tap take world coordinates, while calls on the
 * pointer itself take screen pixels, ten to the unit around (50, 50). Hover outlives a release, so
 * an expected string often depends on where the press before it left off.
 */
#include "engine/physics/Collider.h"
#include "input_ui/UIDraggers.h"
#include "support/allocations/Allocations.h"
#include "support/scene_text/SceneText.h"
#include "support/sprites/SpriteTest.h"

using namespace host;
using namespace test;

namespace {

// A press here misses the widgets that sit near the origin, which makes it the way to bring out a
// pending exit. It is still on the screen, at pixel (90, 90).
constexpr Vector2 kNowhere{4, 4};

class Widgets : public SpriteTest {
protected:
    template<class... Args>
    void Record(const Event<Args...>& event, std::string text)
    {
        // The event's arguments are dropped, and the text is copied into the listener because
        // callers pass temporaries. Two events come out as "a.down a.up", so one comparison checks
        // both the set and the order.
        event.AddListener([this, text](Args...) { m_Heard += (m_Heard.empty() ? "" : " ") + text; });
    }

    // The recorders go in before a test adds listeners of its own, so an event is already noted
    // when such a listener destroys its button. OnClick is left out here; tests that care about it
    // record it themselves.
    template<class T = SpriteButton>
    T& AddButton(const std::string& name, Vector2 position = {}, int order = 0)
    {
        T& button = SpawnWidget<T>(name, position, order);
        Record(button.OnPointerEnter, name + ".enter");
        Record(button.OnPointerExit, name + ".exit");
        Record(button.OnPointerDown, name + ".down");
        Record(button.OnPointerUp, name + ".up");
        return button;
    }

    // dragEnter and dragExit are heard by a dragger while another one is carried over it, unlike
    // start and end, which belong to the one being dragged.
    SpriteDragger& AddDragger(const std::string& name, Vector2 position = {}, int order = 0)
    {
        SpriteDragger& dragger = SpawnWidget<SpriteDragger>(name, position, order);
        Record(dragger.OnPointerEnter, name + ".enter");
        Record(dragger.OnPointerExit, name + ".exit");
        Record(dragger.OnDragEnter, name + ".dragEnter");
        Record(dragger.OnDragExit, name + ".dragExit");
        Record(dragger.OnStartDrag, name + ".start");
        Record(dragger.OnEndDrag, name + ".end");
        return dragger;
    }

    /// Since it was last asked.
    std::string Heard() { return std::exchange(m_Heard, {}); }

    /// The buttons that a tap on the origin presses, in order.
    std::string Pick()
    {
        // The list is read while the press is still held, because a release leaves the dispatcher
        // without a top item.
        Press({});
        std::string names;
        for (const Ref<SpriteButton>& button : dispatcher->TopItems())
            names += button->GetName();
        Release();
        return names;
    }

private:
    std::string m_Heard;
};

TEST_F(Widgets, HoverOnlyDuringAPressOfMouseOrFinger)
{
    SpriteButton& button = AddButton("a", {1, 1});
    Move({1, 1});
    // Before the first press the position is a placeholder far outside the scene, not the place
    // the mouse has just moved to.
    EXPECT_EQ(dispatcher->CurrentFramePointerPosition(), Vector3(10000));

    for (const bool finger : {false, true}) {
        pointer = finger ? Pointer::Finger() : Pointer::Mouse();
        Press({1, 1});
        EXPECT_EQ(dispatcher->OnPhone(), finger);
        EXPECT_THAT(dispatcher->CurrentFramePointerPosition(), Near(Vector3(1, 1, -10)));
        EXPECT_EQ(dispatcher->TopItem(), &button.GetTransform());
        EXPECT_EQ(dispatcher->GetHits().size(), 1u);
        Release();
        EXPECT_FALSE(dispatcher->IsPressed() || dispatcher->TopItem());
        EXPECT_EQ(Heard(), "a.enter a.down a.up");

        button.GetTransform().SetPosition({}); // A ray cast now would find it gone.
        // With no press going on, the frame passes without a hover check: the button has moved
        // away, yet no exit is heard until the tap below looks again.
        Step();
        EXPECT_EQ(Heard(), "");
        Tap(kNowhere);
        EXPECT_EQ(Heard(), "a.exit");
        // Put back for the second round, which expects "a.enter" again and gets it because the tap
        // above ended the hover.
        button.GetTransform().SetPosition({1, 1, 0});
    }
}

TEST_F(Widgets, APressEndsHoweverItsReleaseArrives)
{
    AddButton("a");
    // The Down is only queued, so it and the Up from Release reach the dispatcher without a frame
    // of their own in between. Both must still be reported.
    pointer.Post(PointerAction::Down, ToScreen({}));
    Release();
    EXPECT_EQ(Heard(), "a.enter a.down a.up");

    Press({});
    // The release happens while the dispatcher is switched off. The frame after it is switched on
    // again has to deliver the missing up, and there is no second "a.enter" because the button
    // stayed hovered.
    dispatcher->SetEnabled(false);
    Release();
    dispatcher->SetEnabled(true);
    Step();
    EXPECT_EQ(Heard(), "a.down a.up");

    pointer = Pointer::Finger();
    Press({});
    pointer.Post(PointerAction::Cancel, ToScreen({}));
    Step(2);
    EXPECT_EQ(Heard(), "a.down a.up");
}

TEST_F(Widgets, TheDispatchersSwitchesHoldPressesBack)
{
    AddButton("a");
    Press({});
    // Switching clicks off in mid-press does not swallow the up of that press; it is the following
    // tap that stays silent.
    dispatcher->DisableSpriteClick();
    Release();
    Tap({});
    EXPECT_EQ(Heard(), "a.enter a.down a.up");
    dispatcher->EnableSpriteClick();

    // Either flag holds back down and up but not hover. The drag starts on empty ground (exit) and
    // ends on the button (enter), and the tap after it adds nothing.
    for (bool* flag : {&dispatcher->penetrateObject, &dispatcher->penetrateUI}) {
        *flag = true;
        Drag(kNowhere, {});
        Tap({});
        EXPECT_EQ(Heard(), "a.exit a.enter");
        *flag = false;
    }

    // Leaves layer 7 as the single layer a ray can hit. The button is no longer found, so the tap
    // counts as one beside it.
    dispatcher->layerMask = 1 << 7;
    Tap({});
    EXPECT_EQ(Heard(), "a.exit");
}

TEST_F(Widgets, UITakesAPressByItsLayerAndName)
{
    AddButton("a");
    SceneObject& cover = SpawnImage("Cover", {0, 0, 100, 100}).GetSceneObject();
    // Leaves the button hovered and throws those events away, so that the first case starts from
    // the same state as the later ones.
    Tap({});
    Heard();
    Record(dispatcher->raycastEvent, "press");
    // Layers 5 and 8 block and layer 7 does not, but one object name lets the press through even
    // on layer 8. A blocked tap reports an exit and then an enter, which leaves the button hovered
    // for the next case.
    const std::tuple<int, const char*, bool> cases[] = {
        {5, "Cover", true}, {7, "Cover", false}, {8, "Cover", true}, {8, "CloseStageWindowBtn(Clone)", false}};
    for (const Pointer& used : {Pointer::Mouse(), Pointer::Finger()}) {
        pointer = used;
        for (const auto& [layer, name, blocks] : cases) {
            cover.SetLayer(layer);
            cover.SetName(name);
            Tap({});
            EXPECT_EQ(Heard(), blocks ? "press a.exit a.enter" : "press a.down a.up") << used << layer << name;
        }
    }
}

TEST_F(Widgets, APressGoesDownAsFarAsTheFlagsLetIt)
{
    SpriteButton& middle = AddButton("M", {}, 1);
    SpriteButton& top = AddButton("T", {}, 2);
    SpriteButton& bottom = AddButton("B", {}, 0);
    EXPECT_EQ(Pick(), "T");
    // T passes the press on by itself. M has just the flag that depends on a mask, so the press
    // stops at M until T becomes a mask two lines further down.
    top.EventPropagation = middle.EventPropagationWithMask = true;
    EXPECT_EQ(Pick(), "TM");
    top.IsMask = true;
    EXPECT_EQ(Pick(), "TMB");
    // A disabled button is left out of the list but does not stop the press: T's own flag still
    // carries it to B.
    middle.DisableButton();
    EXPECT_EQ(Pick(), "TB");
    EXPECT_EQ(middle.CompareTo(top), -1);

    // One level: the flags of any of its members count, and its members keep their order.
    top.EventPropagation = false;
    // B now shares order 2 with T, and M is alone on order 1. Neither T nor B propagates, so the
    // level of two is taken whole and M is not reached until B's flag is set.
    bottom.GetComponent<SpriteRenderer>()->SetSortingOrder(2);
    middle.EnableButton();
    EXPECT_EQ(Pick(), "TB");
    bottom.EventPropagation = true;
    EXPECT_EQ(Pick(), "TBM");
}

TEST_F(Widgets, TheSortingLayerOutranksTheOrderAndACanvasStandsInForARenderer)
{
    SpriteButton& low = AddButton("L", {}, 900);
    SpriteButton& high = AddButton("H", {}, -900);
    // The layer is compared before the order, so H at -900 beats L at 900.
    high.GetComponent<SpriteRenderer>()->SetSortingLayerName("GameStageWindow");
    EXPECT_EQ(Pick(), "H");
    EXPECT_EQ(high.CompareTo(low), 1);

    SpriteButton& onCanvas = AddButton("C");
    // Without its renderer C has to be ranked by the canvas added below. L keeps its renderer, and
    // the "UI" canvas beside it must not lift it: it still comes last in "HCL".
    onCanvas.GetComponent<SpriteRenderer>()->DestroyNow();
    for (const SpriteButton* button : {&onCanvas, &low}) { // Beside a renderer, a canvas does not count.
        Canvas& added = AddBeside<Canvas>(*button);
        added.SetRenderMode(Canvas::RenderMode::WorldSpace);
        added.SetSortingLayerName(button == &low ? "UI" : "GameStage");
        added.SetSortingOrder(-900);
    }
    high.EventPropagation = true;
    EXPECT_EQ(Pick(), "HC"); // The same order on another layer is another level.
    onCanvas.EventPropagation = true;
    EXPECT_EQ(Pick(), "HCL");
    // C still propagates, but the press no longer gets that far once H stops it.
    high.EventPropagation = false;
    EXPECT_EQ(Pick(), "H");
}

TEST_F(Widgets, ASubclassIsAButtonAndAPlainComponentOnlyBlocks)
{
    struct Special : SpriteButton {};
    AddButton<Special>("a");
    // Lies above the button and swallows the press, though hover still reaches "a". It is no
    // dragger either, so the drag leaves it where it was.
    SpriteComponent& plain = SpawnWidget<SpriteComponent>("plain", {}, 1);
    Drag({}, {0.4f, 0});
    EXPECT_EQ(Heard(), "a.enter");
    EXPECT_EQ(plain.GetTransform().GetPosition(), Vector3());
    plain.EventPropagation = true;
    Tap({});
    EXPECT_EQ(Heard(), "a.down a.up");
}

TEST_F(Widgets, OnlyTheTopmostActiveDraggerDragsAndAMoveCancelsTheClick)
{
    // From top to bottom the order is b, stopped, d, lower. The upper three propagate, so the
    // press gets to all four and the choice of what is dragged is not made by blocking.
    AddButton("b", {}, 3).EventPropagation = true;
    SpriteDragger& stopped = SpawnWidget<SpriteDragger>("stopped", {}, 2);
    stopped.StopDragger();
    stopped.EventPropagation = true;
    SpriteDragger& dragger = AddDragger("d", {}, 1);
    SpriteDragger& lower = SpawnWidget<SpriteDragger>("lower", {}, 0);
    dragger.EventPropagation = true;

    Press({});
    pointer.Glide(ToScreen({0.05f, 0}), 10); // Too slow to count.
    Release();
    EXPECT_EQ(Heard(), "b.enter d.enter b.down d.start b.up d.end");

    // This drag is fast enough to count as a move, hence "b.down" without a "b.up". Of the three
    // draggers just d follows; the stopped one is passed over and the lower one comes too late.
    Drag({}, {0.4f, 0.2f});
    EXPECT_EQ(Heard(), "b.down d.start d.end");
    EXPECT_THAT(dragger.GetTransform().GetPosition(), Near(Vector3(0.4f, 0.2f, 0)));
    EXPECT_EQ(stopped.GetTransform().GetPosition(), Vector3());
    EXPECT_EQ(lower.GetTransform().GetPosition(), Vector3());
}

TEST_F(Widgets, ALockedDraggerStaysHoveredWhileOthersHearTheDragPass)
{
    SpriteDragger& locked = AddDragger("d");
    locked.DisableDragger();
    AddDragger("o", {2, 0});
    SpriteDragger::DragEvent step;
    // Called even though the dragger is locked. Each call overwrites the last, so after the
    // release it holds the final position: world (4, 4), which is pixel 50 + 4 * 10 = 90 on both
    // axes.
    locked.OnUpdateDragBeforeCheck.AddListener([&](SpriteDragger::DragEvent event) { step = event; });
    Press({});
    Move({2, 0});
    Move(kNowhere);
    Release();
    EXPECT_EQ(Heard(), "d.enter d.start o.enter o.dragEnter o.exit o.dragExit d.end");
    EXPECT_EQ(locked.GetTransform().GetPosition(), Vector3());
    EXPECT_THAT(step.WorldMousePosition, Near(Vector3(kNowhere, -10)));
    EXPECT_THAT(step.ScreenMousePosition, Near(Vector3(90, 90, 0)));

    // The locked dragger counted as hovered through the whole drag, although the pointer had long
    // left it. A new press elsewhere ends that.
    Tap(kNowhere);
    EXPECT_EQ(Heard(), "d.exit");
    Press({2, 0});
    // Cancelling drops the drag without an "o.end", while the hover is still followed and gives
    // "o.exit".
    dispatcher->CancelSelect();
    Move(kNowhere);
    Release();
    EXPECT_EQ(Heard(), "o.enter o.start o.exit");
}

TEST_F(Widgets, WhatIsDestroyedDuringADragBlocksNoLaterOne)
{
    SpriteDragger& doomed = SpawnWidget<SpriteDragger>("doomed", kNowhere);
    Press(kNowhere);
    EXPECT_EQ(InputDetect::GetDraggedItems().Count(), 1);
    // The list of dragged items is shared by static access, so an entry for a destroyed dragger
    // would outlive the test's objects. It has to be gone at once, before another frame runs.
    doomed.GetSceneObject().DestroyNow();
    EXPECT_EQ(InputDetect::GetDraggedItems().Count(), 0);
    Move({3, 3});
    Release();

    AddDragger("d");
    Press({});
    // The dispatcher dies in mid-drag, so d never hears the end of that drag. The new dispatcher
    // knows nothing of the hover, hence the second "d.enter", and must be able to start d again.
    dispatcher->GetSceneObject().DestroyNow();
    Release();
    dispatcher = SpawnDispatcher();
    Tap({});
    EXPECT_EQ(Heard(), "d.enter d.start d.enter d.start d.end");
}

TEST_F(Widgets, ListenersMayClearTheListsAndDestroyWidgets)
{
    // Same place and order make the three one level, so a tap reaches them all without
    // propagation.
    SpriteButton& c = AddButton("c");
    SpriteButton& b = AddButton("b");
    SpriteButton& a = AddButton("a");
    a.OnPointerDown.AddListener([&](SpriteButton::ButtonEvent) {
        dispatcher->ClearComponentList();
        b.GetSceneObject().DestroyNow();
    });
    a.OnClick.AddListener([&](SpriteButton::ButtonEvent) {
        dispatcher->TopItems().Clear();
        a.GetSceneObject().DestroyNow();
    });
    Tap({});
    // The enters come in spawn order. Then a's down listener clears the hover list and destroys b,
    // so b has no down, and c and a enter afresh. On release a's click listener destroys a before
    // its up, which leaves just "c.up".
    EXPECT_EQ(Heard(), "c.enter b.enter a.enter a.down c.down c.enter a.enter c.up");

    // Starting a dispatch from inside a dispatch is answered with one logged error instead of
    // calling this listener again without end.
    c.OnPointerDown.AddListener([&](SpriteButton::ButtonEvent) { dispatcher->ShootRayAndDeal(); });
    Tap({});
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("ShootRayAndDeal")));
}

TEST_F(Widgets, AMissingRendererOrCameraIsOneErrorAPress)
{
    AddButton("a").EventPropagation = true;
    // It has a collider to be hit but neither renderer nor canvas to be ranked by. That gives a
    // warning when it is made and an error at the press, and it is left out of the pick.
    AddBeside<SpriteButton>(Spawn<BoxCollider2D>("Bare"));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("Bare"));
    EXPECT_EQ(Pick(), "a");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Bare has neither")));

    camera->DestroyNow();
    // The drag lasts several frames without a camera, yet the press is given up after the first
    // complaint instead of logging one a frame.
    pointer.Drag({1, 1}, {9, 9});
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("main camera")));
    EXPECT_FALSE(dispatcher->IsPressed());
}

TEST_F(Widgets, NoRayIsCastBetweenPresses)
{
    // Any query, wherever it aims, first traces the colliders that have changed.
    struct Tripwire : Collider2D {
        using Collider2D::MarkChanged;
        void Trace(Shape2D&) const override { tripped = true; }
        // Trace is const, so the flag has to be mutable to be set there.
        mutable bool tripped = false;
    };
    Tripwire& wire = Spawn<Tripwire>();
    world.GetClock().SetTimeScale(0); // So would a physics step.
    // The collider is marked anew on each call, since one that was traced already and has not
    // changed would not show a second query.
    const auto castsRay = [&] {
        wire.tripped = false;
        wire.MarkChanged();
        Move({1, 1});
        return wire.tripped;
    };
    EXPECT_FALSE(castsRay());
    Press({});
    EXPECT_TRUE(castsRay());
    Release();
    EXPECT_FALSE(castsRay());
}

TEST_F(Widgets, ASteadyHeldFrameAllocatesNothing)
{
    SpawnImage("Toolbar", {0, 0, 100, 10});
    SpawnWidget<SpriteButton>("b", {}, 1).EventPropagation = true;
    SpawnWidget<SpriteDragger>("d");
    for (const Pointer& used : {Pointer::Mouse(), Pointer::Finger()}) {
        pointer = used;
        const long atPress = CountAllocations();
        Press({});
        // Proves that the counter notices allocations at all; otherwise the equal counts below
        // would mean nothing.
        ASSERT_GT(CountAllocations(), atPress);
        pointer.Glide(ToScreen({0.2f, 0}));

        // A step onward, a frame at rest and a step back. The Move is posted before the count is
        // taken, so that its own allocations stay out of it.
        for (const float x : {0.3f, 0.3f, 0.1f}) {
            pointer.Post(PointerAction::Move, ToScreen({x, 0}));
            const long before = CountAllocations();
            Step();
            EXPECT_EQ(CountAllocations(), before) << used;
        }
        Release();
    }
}

TEST_F(Widgets, AClickIsAShortPressOutsideTheCooldown)
{
    SpriteButton& button = SpawnWidget<SpriteButton>("a");
    Record(button.OnClick, "click");
    Tap({});
    // Falls into the cooldown of the first tap, so the two taps make one click.
    Tap({});
    EXPECT_EQ(Heard(), "click");
    StepSeconds(0.1);
    // With no dragger involved, a quick press that ends off the button still clicks.
    Drag({}, kNowhere);
    EXPECT_EQ(Heard(), "click");

    // Three ways to get no click: a hold of 0.35 seconds, a button disabled before the release,
    // and a tap after RemoveAllListeners. ClickSelf still reaches the recorder, so OnClick itself
    // keeps its listener.
    Press({});
    StepSeconds(0.35);
    Release();
    Press({});
    button.DisableButton();
    Release();
    button.EnableButton();
    button.RemoveAllListeners();
    Tap({});
    EXPECT_EQ(Heard(), "");
    button.ClickSelf();
    EXPECT_EQ(Heard(), "click");
}

TEST_F(Widgets, AColorButtonDarkensAndShrinksAndComesBack)
{
    SceneObject& object = LoadObjectText(R"({"scale": [2, 2], "components": [{"type": "SpriteRenderer"},
        {"type": "BoxCollider2D"}, {"type": "SpriteButton", "Transition": "ColorTransition", "NotAutoMatch": true}]})");
    // References to the live fields, so the checks below see the current values without fetching
    // them again.
    const Color& color = object.GetComponent<SpriteRenderer>()->color;
    const Vector3& scale = object.GetTransform().GetLocalScale();
    Press({});
    // Halfway there: the colour between 1 and 0.6 is 0.8, and the scale between 2 and 2 * 0.9 =
    // 1.8 is 1.9. The tolerance leaves room for a frame more or less.
    StepSeconds(0.1);
    EXPECT_NEAR(color.r, 0.8f, 0.05f);
    EXPECT_NEAR(scale.x, 1.9f, 0.03f);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(color.r, 0.6f);
    EXPECT_FLOAT_EQ(scale.x, 1.8f);
    Release();
    StepSeconds(0.25);
    // 0.9 and not 1, because the button is still hovered after the release; the scale is back in
    // full.
    EXPECT_FLOAT_EQ(color.r, 0.9f);
    EXPECT_EQ(scale.x, 2);

    Press({});
    StepSeconds(0.1);
    // The button is switched off halfway through darkening and misses the release. Coming back, it
    // has to show its original colour and scale, not the ones it was caught at.
    object.SetActive(false);
    Release();
    object.SetActive(true);
    EXPECT_EQ(color.r, 1);
    EXPECT_EQ(scale.x, 2);
}

TEST_F(Widgets, ASpriteButtonFitsItsColliderAndSwapsSprites)
{
    const Ref<Sprite> normal = SolidSprite(kRed, {4, 2}), over = SolidSprite(), pressed = SolidSprite();
    const auto& button = Spawn<SpriteButton>("a", [&](SpriteButton& made) {
        AddBeside<SpriteRenderer>(made);
        AddBeside<BoxCollider2D>(made);
        made.Transition = SpriteButton::TransitionType::SpriteTransition;
        made.NormalSprite = normal;
        made.MouseOverSprite = over;
        made.MousePressedSprite = pressed;
    });
    const Ref<Sprite>& shown = button.GetComponent<SpriteRenderer>()->sprite;
    // The normal sprite is 4 by 2, so a collider fitted to it reaches 2 to the side and 1 up. The
    // point lies just inside that corner.
    Press({1.9f, 0.9f});
    EXPECT_TRUE(shown == pressed);
    Release();
    EXPECT_TRUE(shown == over);
    Drag({}, kNowhere);
    EXPECT_TRUE(shown == normal);
}

TEST_F(Widgets, AMoveLimitConfinesTheDrag)
{
    using enum DraggerMoveLimit::MoveDirection;
    // Horizontal and Vertical keep the other axis at 0. In the crossed Rect row x = 2 is below 5
    // and becomes 5, while y = 4 is both below 5 and above 3 and ends at 3. Both tests look at the
    // pointer's value, not at each other's result.
    constexpr Vector3 kLow{-1, -1, 0}, kHigh{2, 3, 0};
    // Corners the wrong way round show the order of the tests: for a rectangle the test of the high side comes last.
    const std::tuple<DraggerMoveLimit::MoveDirection, Vector3, Vector3, Vector2, Vector2> cases[] = {
        {Horizontal, kLow, kHigh, {3, 1}, {2, 0}},
        {Horizontal, kLow, kHigh, {-3, 1}, {-1, 0}},
        {Horizontal, {5, 0, 0}, {3, 0, 0}, {4, 1}, {5, 0}},
        {Vertical, kLow, kHigh, {1, 4}, {0, 3}},
        {Rect, kLow, kHigh, {4, -4}, {2, -1}},
        {Rect, kLow, kHigh, {1, 1}, {1, 1}},
        {Rect, {5, 5, 0}, {3, 3, 0}, {2, 4}, {5, 3}},
        {Circle, kLow, kHigh, {5, 7}, {2, 3}},
        {Circle, kLow, kHigh, {1, 1}, {1, 1}}};
    for (const auto& [direction, low, high, to, expected] : cases) {
        DraggerMoveLimit& limit = AddBeside<DraggerMoveLimit>(SpawnWidget<SpriteDragger>("d"));
        limit.moveDirection = direction;
        limit.limitPoint1 = SpawnSprite(kRed, low).GetTransform();
        limit.limitPoint2 = SpawnSprite(kRed, high).GetTransform();
        pointer.Drag(ToScreen({}), ToScreen(to), 1);
        EXPECT_THAT(limit.GetTransform().GetPosition(), Near(Vector3(expected, 0)));
        // Removed so that the next case does not find two draggers at the origin.
        limit.GetSceneObject().DestroyNow();
    }
    // One line for each Circle row. The corners are 3 and 4 apart on the axes, so 5 in a straight
    // line, and (5, 7) lies on that line and is pulled back to the corner (2, 3).
    EXPECT_THAT(log.TakeInfos(), ElementsAre("5", "5"));
}

TEST_F(Widgets, ADraggerReportsMeetingOnlyOtherDraggers)
{
    SpriteDragger& dragger = SpawnWidget<SpriteDragger>("d");
    AddBeside<BoxCollider>(dragger);
    AddBeside<BoxCollider>(SpawnSprite(kRed, {2, 0, 0}));
    AddBeside<BoxCollider>(SpawnWidget<SpriteDragger>("o", {4, 0}));
    Record(dragger.OnColliderEnter, "met");
    // The first drag goes from 0 to 2 onto a plain sprite with a collider and reports nothing. The
    // second starts where the first ended and meets the other dragger at 4.
    for (const auto& [x, heard] : {std::pair(0.0f, ""), {2.0f, "met"}}) {
        Drag({x, 0}, {x + 2, 0});
        Step(2);
        EXPECT_EQ(Heard(), heard);
    }
}

TEST_F(Widgets, AnImageIsTappedOrDroppedOntoButtons)
{
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    auto& image = AddBeside<ClickAndDragImg>(SpawnImage("Item", {40, 40, 20, 20}));
    // On this layer the image takes the press from what lies below, so "B.click" is not heard when
    // it is dropped on the buttons.
    image.GetSceneObject().SetLayer(5);
    Record(image.OnMouseDown, "down");
    Record(image.OnMouseUp, "up");
    Record(image.OnClick, "click");
    Record(image.OnStartDrag, "drag");
    std::string targets;
    image.OnDragPerform.AddListener([&](List<Ref<Transform>> buttons) {
        for (const Ref<Transform>& button : buttons)
            targets += button->GetName();
    });
    SpawnWidget<SpriteButton>("T", {3, 3}, 1).EventPropagation = true;
    Record(SpawnWidget<SpriteButton>("B", {3, 3}).OnClick, "B.click");

    Tap({});
    EXPECT_EQ(Heard(), "down up click");
    Press({});
    Move({2, 2});
    pointer.Post(PointerAction::Up, ToScreen({3, 3})); // The drop counts where the pointer is let go.
    Step();
    EXPECT_EQ(Heard(), "down drag up");
    EXPECT_EQ(targets, "TB");
    EXPECT_THAT(Vector2(image.GetTransform().GetPosition()), Near(Vector2(3, 3)));

    // Brings the image back under the origin, where the next drag picks it up.
    image.BackToStartDragPosition();
    image.DisableDrag();
    Drag({}, {-4, -4});
    EXPECT_EQ(Heard(), "down up");
    // Of the two taps that follow, one with clicks off and one with the image disabled, a single
    // "up" is left: no down and no click.
    image.DisableClick();
    Tap({});
    image.Disable();
    Tap({});
    EXPECT_EQ(Heard(), "up");
}

TEST_F(Widgets, EachFingerDragsItsOwnRelay)
{
    auto& left = AddBeside<MultiFingerSpriteDragger>(SpawnImage("Left", {0, 0, 50, 100}));
    SpawnImage("Right", {50, 0, 50, 100});
    Record(left.PointerDown, "down");
    Record(left.BeginDrag, "begin");
    Record(left.Dragging, "drag");
    Record(left.PointerUp, "up");
    Record(left.EndDrag, "end");
    // This finger stays down on the other half throughout. The second finger's events must still
    // arrive, with its own movement of (0, 20).
    Pointer::Finger(0).Press({70, 10});
    Pointer::Finger(1).Drag({10, 10}, {10, 30}, 1);
    EXPECT_EQ(Heard(), "down begin drag up end");
    const std::string name = left.GetSceneObject().ToString();
    EXPECT_THAT(log.TakeInfos(),
                ElementsAre("Pointer Down," + name, "Begin Drag," + name, "Dragging," + name + ",(0.00, 20.00)",
                            "Pointer Up," + name, "End Drag," + name));
}

} // namespace
