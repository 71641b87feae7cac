/*
 * Drives the UI event system with simulated fingers and a mouse, and checks which handlers hear of
 * it and in what order. A raycast picks what lies under a pointer, and handlers report by adding
 * strings to one shared list of notes or by raising a click counter. Tests empty the notes midway
 * where just the later events matter. A second fixture adds a scroll view and measures how far its
 * content has moved. Pointers take screen pixels, which equal canvas units until the scale factor
 * is changed.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Masks.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "support/ui/UITest.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Notes = std::vector<std::string>;

// Writes down what it receives as the object's name and a word, such as "A drag 15". The list
// belongs to the fixture and has to be set before the first event, since Note writes through the
// pointer.
class Recorder : public EventTrigger {
public:
    void OnPointerEnter(PointerEvent&) override { Note("enter"); }
    void OnPointerExit(PointerEvent&) override { Note("exit"); }
    void OnPointerDown(PointerEvent&) override { Note("down"); }
    void OnPointerUp(PointerEvent&) override { Note("up"); }
    void OnPointerClick(PointerEvent&) override { Note("click"); }
    void OnBeginDrag(PointerEvent&) override { Note("begin"); }
    void OnDrag(PointerEvent& event) override { Note(fmt::format("drag {}", event.delta.x)); }
    void OnEndDrag(PointerEvent&) override { Note("end"); }
    void OnDrop(PointerEvent& event) override { Note("drop " + event.dragged->GetName()); }

    Notes* notes = nullptr;

private:
    void Note(const std::string& what) { notes->push_back(GetName() + " " + what); }
};

class UIEvents : public UITest {
protected:
    Image& SpawnRecorder(std::string name, Rect area)
    {
        Image& image = SpawnImage(std::move(name), area);
        AddBeside<Recorder>(image).notes = &notes;
        return image;
    }

    Button& SpawnButton(Rect area, const Ref<Component>& parent = nullptr)
    {
        Button& button = AddBeside<Button>(SpawnImage("Button", area, kWhite, parent));
        button.onClick.AddListener([this] { ++clicks; });
        return button;
    }

    // Several calls for one object share a single trigger component, with one entry per call. The
    // callback is returned by value and callers add their listener to that copy, so the tests rely
    // on the copy and the entry sharing listeners.
    static Event<Ref<PointerEvent>> Listen(const Component& beside, EventTrigger::Kind kind)
    {
        const Ref<EventTrigger::Entry> entry = New<EventTrigger::Entry>();
        entry->kind = kind;
        beside.GetSceneObject().GetOrAddComponent<EventTrigger>().triggers.Add(entry);
        return entry->callback;
    }

    // The list is emptied in place, so the pointers that recorders hold to it stay valid.
    Notes TakeNotes() { return std::exchange(notes, {}); }

    Notes NamesAt(Vector2 point)
    {
        Notes names;
        for (const UIHit& hit : events->RaycastAll(point))
            names.push_back(hit.sceneObject->GetName());
        return names;
    }

    Notes notes;
    int clicks = 0;
    Pointer finger = Pointer::Finger();
};

TEST_F(UIEvents, AReleaseSendsUpThenClickThenDragEnd)
{
    SpawnRecorder("A", {10, 10, 80, 80});
    finger.Press({20, 50});
    // Five pixels do not start a drag yet, but they do move the last known position: the next move
    // reports 40 - 25 = 15, not the 20 since the press.
    finger.Move({25, 50});
    EXPECT_THAT(TakeNotes(), ElementsAre("A enter", "A down")) << "once, not again for the mouse's echo";
    finger.Move({40, 50});
    // A frame without motion must not add a second drag note.
    Step();
    finger.Release();
    EXPECT_THAT(notes, ElementsAre("A begin", "A drag 15", "A up", "A click", "A drop A", "A end", "A exit"));
}

TEST_F(UIEvents, EachFingerHasItsOwnPressAndAReleaseElsewhereIsADropButNoClick)
{
    SpawnRecorder("A", {10, 10, 30, 80});
    SpawnRecorder("B", {60, 10, 30, 80});
    Pointer second = Pointer::Finger(1);
    finger.Press({20, 50});
    second.Tap({70, 50});
    EXPECT_THAT(TakeNotes(), ElementsAre("A enter", "A down", "B enter", "B down", "B up", "B click", "B exit"));
    // A ends at x = 40 and B starts at 60, so this one move leaves A and enters B before the drag
    // begins. The up and the end still go to A, which was pressed, while B gets the drop.
    finger.Move({70, 50});
    finger.Release();
    EXPECT_THAT(notes, ElementsAre("A exit", "B enter", "A begin", "A drag 50", "A up", "B drop A", "A end", "B exit"));
}

TEST_F(UIEvents, EventsRiseToTheNearestHandlerAndTellWhatWasHit)
{
    Image& panel = SpawnImage("Panel", {10, 10, 80, 80});
    SpawnImage("Icon", {0, 0, 20, 20}, kWhite, panel);
    // The icon has no handler, so a click on it rises to the panel's trigger, while pressHit still
    // names the icon. The mouse reports -1 as its id and the first finger 0.
    Listen(panel, EventTrigger::Kind::PointerClick).AddListener([&](Ref<PointerEvent> event) {
        notes.push_back(fmt::format("{} {}", event->pressHit.sceneObject->GetName(), event->pointerId));
    });
    Pointer mouse = Pointer::Mouse();
    mouse.Post(PointerAction::Down, {15, 15});
    mouse.Post(PointerAction::Up, {15, 15});
    Step(2);
    finger.Tap({50, 50});
    EXPECT_THAT(notes, ElementsAre("Icon -1", "Panel 0"));
}

TEST_F(UIEvents, ThePointerIsOverUIInTheFrameOfAPressThatClosesIt)
{
    // Samples the event system during the frame itself, because by the time the press returns to
    // the test the popup is gone.
    struct Watcher : Component {
        void OnFrame() override
        {
            over = {EventSystem::GetCurrent()->IsPointerOverUI(0), EventSystem::GetCurrent()->IsPointerOverUI()};
        }
        std::pair<bool, bool> over;
    };
    const Watcher& watcher = Spawn<Watcher>();
    const Ref<SceneObject> popup = SpawnImage("Popup", {10, 10, 80, 80}).GetSceneObject();
    // The popup is destroyed inside its own press handler. The pointer must still count as over UI
    // for the rest of that frame, or game code would take the same press for a click into the
    // world.
    Listen(popup->GetTransform(), EventTrigger::Kind::PointerDown).AddListener([&](Ref<PointerEvent>) {
        DestroyImmediate(popup);
    });
    finger.Press({50, 50});
    EXPECT_FALSE(popup);
    EXPECT_EQ(watcher.over, std::pair(true, true));
    finger.Glide({80, 50});
    finger.Release();
    EXPECT_EQ(watcher.over, std::pair(false, false));
}

TEST_F(UIEvents, AnInterruptedPressEndsWithoutAClick)
{
    SpawnRecorder("A", {10, 10, 80, 80});
    finger.Press({20, 50});
    finger.Move({40, 50});
    TakeNotes();
    // Disabling the system midway through a drag has to close what was opened: up, end and exit,
    // but neither click nor drop.
    events->SetEnabled(false);
    Step();
    EXPECT_FALSE(EventSystem::GetCurrent());
    events->SetEnabled(true);
    // The finger was still down when the system came back. It enters A as a pointer without a
    // press, so letting go brings an exit and no second up.
    finger.Release();
    EXPECT_THAT(notes, ElementsAre("A up", "A end", "A exit", "A enter", "A exit"));
}

TEST_F(UIEvents, AFaultyHandlerStopsOnlyItself)
{
    struct Faulty : Component, PointerDownHandler {
        void OnPointerDown(PointerEvent&) override { throw Fault("broken"); }
    };
    Image& image = SpawnImage("Button", {10, 10, 80, 80});
    // Both components sit on one object and receive the same press. The exception has to end up in
    // the log with the method's name, and the button must still see the press to count a click.
    AddBeside<Faulty>(image);
    AddBeside<Button>(image).onClick.AddListener([&] { ++clicks; });
    finger.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("OnPointerDown: broken")));
}

TEST_F(UIEvents, SelectionFollowsPresses)
{
    using Kind = EventTrigger::Kind;
    Button& button = SpawnButton({10, 10, 30, 30});
    // The listeners run long after the loop, so the name is captured by value; a reference to the
    // loop variable would dangle.
    for (const auto& [kind, name] :
         {std::pair(Kind::Select, "select"), {Kind::UpdateSelected, "update"}, {Kind::Deselect, "deselect"}})
        Listen(button, kind).AddListener([this, name = name](Ref<PointerEvent>) { notes.push_back(name); });
    finger.Tap({20, 20});
    EXPECT_EQ(events->GetSelected(), &button.GetSceneObject());
    finger.Tap({80, 80});
    EXPECT_THAT(notes, ElementsAre("select", "update", "update", "deselect"));
}

TEST_F(UIEvents, HitsComeInTheReverseOrderOfDrawing)
{
    const Rect all{0, 0, 100, 100};
    Image& raised = SpawnImage("Raised", all);
    Canvas& nested = AddBeside<Canvas>(raised);
    // The parent is an argument and so is made before its child. Later siblings and children are
    // drawn on top, which is why the child is hit first.
    SpawnImage("Child", all, kWhite, SpawnImage("Parent", all));
    Canvas& seen = SpawnCanvas("Seen");
    seen.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    seen.SetWorldCamera(camera);
    // Even an order of 100 does not lift this canvas above the overlay, since what a camera
    // renders lies below overlays.
    seen.SetSortingOrder(100);
    SpawnImage("UnderOverlays", all, kWhite, seen);
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("Child", "Parent", "Raised", "UnderOverlays"));
    // Until now the nested canvas kept its place in the hierarchy, behind its later sibling. With
    // its own order of 1 it comes before everything in the outer canvas, yet disabling that outer
    // canvas still takes it away.
    nested.overrideSorting = true;
    nested.SetSortingOrder(1);
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("Raised", "Child", "Parent", "UnderOverlays"));
    canvas->SetEnabled(false);
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("UnderOverlays"));
}

TEST_F(UIEvents, ManyThingsLetAPointerThrough)
{
    struct LeftHalf : Component, RaycastFilter {
        bool IsRaycastLocationValid(Vector2 point, const Ref<Camera>&) override { return point.x < 50; }
    };
    using Change = void (*)(UIRect & parent, Image & image);
    // One change per case, made to the parent or the image, after which the point (75, 50) must
    // hit nothing. That point is in the image but outside the parent, which is just 50 wide, so
    // the mask cuts it off and the filter refuses it.
    const std::pair<const char*, Change> cases[] = {
        {"no target", [](UIRect&, Image& image) { image.raycastTarget = false; }},
        {"disabled", [](UIRect&, Image& image) { image.SetEnabled(false); }},
        {"inactive", [](UIRect& parent, Image&) { parent.GetSceneObject().SetActive(false); }},
        {"scaled away",
         [](UIRect& parent, Image&) {
             parent.GetTransform().SetLocalScale({0, 0, 0});
         }},
        {"group", [](UIRect& parent, Image&) { AddBeside<CanvasGroup>(parent).blocksRaycasts = false; }},
        {"mask", [](UIRect& parent, Image&) { AddBeside<RectMask>(parent); }},
        {"filter", [](UIRect& parent, Image&) { AddBeside<LeftHalf>(parent); }},
        {"raycaster", [](UIRect& parent, Image&) { AddBeside<GraphicRaycaster>(parent).SetEnabled(false); }},
    };
    for (const auto& [name, change] : cases) {
        UIRect& parent = SpawnRect("Parent", {0, 0, 50, 100});
        // Fully transparent and sticking out of its parent, the image is still hit before the
        // change, so the empty result afterwards comes from the change alone.
        Image& image = SpawnImage("Image", {0, 0, 100, 100}, Color::Clear(), parent);
        EXPECT_THAT(NamesAt({75, 50}), ElementsAre("Image")) << name;
        change(parent, image);
        EXPECT_THAT(NamesAt({75, 50}), IsEmpty()) << name;
        // Without this the next case would find the previous image under the same point.
        DestroyImmediate(parent.GetSceneObject());
    }
}

TEST_F(UIEvents, AButtonOutOfUseStillCatchesThePointer)
{
    // Covers the screen behind the other button and raises the same counter, so a tap that slipped
    // through the unusable button would show up as a click.
    SpawnButton({0, 0, 100, 100});
    UIRect& panel = SpawnRect("Panel", {0, 0, 100, 100});
    CanvasGroup& group = AddBeside<CanvasGroup>(panel);
    Button& button = SpawnButton({10, 10, 80, 80}, panel);
    button.interactable = false;
    finger.Tap({50, 50});
    button.interactable = true;
    group.interactable = false;
    finger.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    // A group on the button itself that ignores its parents lifts the panel's ban, and the third
    // tap counts.
    AddBeside<CanvasGroup>(button).ignoreParentGroups = true;
    finger.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEvents, ASliderFollowsThePointerAndPlacesItsParts)
{
    Slider& slider = AddBeside<Slider>(SpawnImage("Slider", {10, 40, 80, 20}));
    slider.fillRect = SpawnRect("Fill", {}, slider);
    slider.handleRect = SpawnRect("Handle", {-8, 0, 16, 0}, slider);
    // The track runs from x = 10 to 90, so a unit is 10 pixels wide and a tap at 30 gives (30 -
    // 10) / 10 = 2.
    slider.maxValue = 8;
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float value) { values.push_back(value); });

    finger.Tap({30, 50});
    EXPECT_THAT(slider.fillRect->GetWorldCorners()[2], Near(Vector3(30, 60, 0)));
    // The handle spans 22 to 38, so 35 grabs it 5 off its middle. Dragging to 40 puts the middle
    // at 35, a value of 2.5.
    finger.Drag({35, 50}, {40, 50}, 1); // Taken off its middle, the handle does not jump.
    EXPECT_THAT(slider.handleRect->GetTransform().GetPosition(), Near(Vector3(35, 50, 0)));
    slider.wholeNumbers = true;
    slider.direction = Slider::Direction::RightToLeft;
    // Values now count from the right end. The press at 22 gives (90 - 22) / 10 = 6.8, rounded to
    // 7, and the end at 2 lies past the track and is held at 8. SetValue(100) is held at 8 too,
    // which is no change and raises no event.
    finger.Drag({22, 50}, {2, 50}, 1);
    slider.SetValue(100);
    EXPECT_THAT(values, ElementsAre(2, 2.5f, 7, 8));
}

class Scrolling : public UIEvents {
protected:
    /// 200 units of content, showing its top in a view of 50, on a canvas of two pixels a unit.
    Scrolling()
    {
        canvas->SetScaleFactor(2);
        view = AddBeside<ScrollView>(SpawnImage("View", {0, 0, 50, 50}));
        view->content = SpawnRect("Content", {0, -150, 50, 200}, view);
        view->horizontal = false;
    }

    // The anchored position is that of the content's middle, which starts at -150 + 100 = -50.
    // Adding 50 makes this 0 at the top and 200 - 50 = 150 at the bottom.
    float Scrolled() const { return view->content->GetAnchoredPosition().y + 50; }

    Ref<ScrollView> view;
};

TEST_F(Scrolling, ADragTakesThePressFromAButtonAndGlidesOn)
{
    SpawnButton({0, 0, 50, 200}, view->content);
    Vector2 reported;
    view->onValueChanged.AddListener([&](Vector2 position) { reported = position; });
    finger.Tap({50, 10});
    finger.Press({50, 10});
    // These 10 pixels start the drag and do not scroll. The glide from 20 to 50 then covers 30
    // pixels, or 15 units, and the position reported is 1 - 15 / 150 = 0.9.
    finger.Move({50, 20});
    finger.Glide({60, 50}, 30);
    EXPECT_NEAR(Scrolled(), 15, 0.01);
    EXPECT_THAT(reported, Near(Vector2(0, 0.9f)));
    finger.Release();
    EXPECT_EQ(clicks, 1);

    // Speed falls to 0.135 of itself per second, so the glide adds 30 / 2.0 = 15 units in total.
    // After three seconds the tiny rest of the speed must have been cut to exactly zero.
    StepSeconds(3);
    EXPECT_NEAR(Scrolled(), 15 + 30 / -std::log(0.135), 1) << "from 30 units a second";
    EXPECT_EQ(view->velocity, Vector2());
    EXPECT_EQ(view->content->GetAnchoredPosition().x, 25);
}

TEST_F(Scrolling, EdgesGiveAndSpringBackOrHold)
{
    finger.Press({50, 90});
    finger.Move({50, 80});
    // Pulls 40 units beyond the top edge. The content gives way by less than that, then springs
    // back when released.
    finger.Glide({50, 0});
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(-5), testing::Gt(-25)));
    finger.Release();
    StepSeconds(1);
    EXPECT_NEAR(Scrolled(), 0, 0.01);

    view->movementType = ScrollView::MovementType::Clamped;
    finger.Drag({50, 90}, {50, 10});
    EXPECT_NEAR(Scrolled(), 0, 0.01);
    // Far more speed than the 150 units of room can take: the content stops at the bottom edge and
    // loses its velocity there.
    view->velocity = {0, 5000};
    Step(5);
    EXPECT_NEAR(Scrolled(), 150, 0.01);
    EXPECT_EQ(view->velocity, Vector2());
}

TEST_F(Scrolling, ThePositionCanBeSetAndTheWheelMovesIt)
{
    view->GetTransform().SetLocalScale({0, 0, 0}); // As at the start of a view's opening.
    // With a scale of zero nothing can be converted back from world space, so the position has to
    // come from local sizes: 150 * (1 - 0.2) = 120. Horizontal scrolling is off, so 0.7 has no
    // effect.
    view->SetNormalizedPosition({0.7f, 0.2f});
    EXPECT_NEAR(Scrolled(), 120, 0.01);
    EXPECT_THAT(view->GetNormalizedPosition(), Near(Vector2(0, 0.2f)));

    view->GetTransform().SetLocalScale({1, 1, 1});
    Pointer::Mouse().Move({50, 50});
    // One notch moves 40 units, from 120 to 80. Five would move 200, so the second event stops at
    // the top. The mouse must be over the view for either to reach it.
    Send(ScrollEvent{{0, 1}});
    EXPECT_NEAR(Scrolled(), 80, 0.01);
    Send(ScrollEvent{{0, 5}});
    EXPECT_NEAR(Scrolled(), 0, 0.01);
}

} // namespace
