/*
 * Checks the components that hand pointer, touch, animation and contact events on to callbacks,
 * set from C++ or from Lua. The C++ tests mostly add a line to `heard` in each callback and
 * compare the whole list at the end, so missing, repeated and reordered events all show up. The
 * Lua tests do the same with a string inside the script environment. Input is simulated through
 * the pointer, and time and physics move on as the world steps.
 */
#include "input_ui/Relays.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/script/LuaEnvironment.h"
#include "engine/script/Types.h"
#include "input_ui/EventTriggerListener.h"
#include "support/sprites/SpriteTest.h"

using namespace host;
using namespace test;

namespace {

class Relays : public SpriteTest {
protected:
    // The label is copied into the callback, which may run long after this call.
    ScreenPointCallback NotePoint(std::string what)
    {
        return [this, what](float x, float y) { heard.push_back(fmt::format("{} {},{}", what, x, y)); };
    }

    EventTriggerListener::VoidDelegate NoteObject(std::string what)
    {
        return [this, what](const Ref<SceneObject>& object) { heard.push_back(what + " " + object->GetName()); };
    }

    std::vector<std::string> heard;
};

TEST_F(Relays, AListenerPassesOnItsObjectsEventsAndDragsInUIUnits)
{
    canvas->SetScaleFactor(2);
    Image& panel = SpawnImage("Panel", {10, 10, 30, 30});
    SpawnImage("Child", {0, 0, 10, 10}, kWhite, panel);
    EventTriggerListener& listener = EventTriggerListener::Get(panel.GetSceneObject());
    listener.onEnter = NoteObject("enter");
    listener.onDown = NoteObject("down");
    listener.onUp = NoteObject("up");
    listener.onClick = NoteObject("click");
    listener.onExit = NoteObject("exit");
    listener.onSelect = NoteObject("select");
    listener.onUpdateSelect = NoteObject("update");
    listener.onLuaDrag = NotePoint("drag");
    EXPECT_EQ(&EventTriggerListener::Get(panel.GetSceneObject()), &listener);

    Pointer::Finger().Drag({30, 30}, {40, 26}, 1);
    events->SetSelected(panel.GetSceneObject());
    Step();
    // The finger moves by (10, -4) pixels, which is (5, -2) at a scale factor of 2. The press
    // names the child that was hit, while the other events name the listener's own object.
    EXPECT_THAT(heard, ElementsAre("enter Panel", "down Child", "drag 5,-2", "up Panel", "click Panel", "exit Panel",
                                   "select Panel", "update Panel"));
}

TEST_F(Relays, OnlyTheBackgroundItselfCountsAsClicked)
{
    Image& background = SpawnImage("Background", {0, 0, 100, 100});
    SpawnImage("Panel", {0, 0, 50, 50}, kWhite, background);
    BackgroundClicked& relay = Spawn<BackgroundClicked>();
    relay.root = background.GetSceneObject();
    int clicks = 0;
    relay.registBackgroundClicked([&] { ++clicks; });
    // The panel lies over this point. It is a child of the background, yet a tap on it must not
    // count as one on the background.
    pointer.Tap({10, 10});
    EXPECT_EQ(clicks, 0);
    pointer.Tap({80, 80});
    EXPECT_EQ(clicks, 1);
    // The listener is still registered with the relay, so this shows that a destroyed relay stops
    // reporting.
    relay.DestroyNow();
    pointer.Tap({80, 80});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Relays, TwoQuickTapsAreADoubleClickAndAFingerCountsOnce)
{
    Spawn<DoubleClick>();
    DoubleClick::GetInstance()->RegistClicked(NotePoint("click"));
    DoubleClick::GetInstance()->RegistDoubleClicked(
        [&](float x, float, float lastX, float) { heard.push_back(fmt::format("double {} after {}", x, lastX)); });
    for (Pointer used : {Pointer::Mouse(), Pointer::Finger()}) {
        heard.clear();
        float x = 0;
        // Taps 1 and 2 are 0.3 seconds apart and make a pair. Tap 3 follows as quickly but starts
        // afresh, because the pair is used up, and tap 4 comes too late for it. The first pause
        // keeps the finger's round apart from the mouse's last tap.
        for (const double pause : {0.6, 0.3, 0.3, 0.6}) {
            StepSeconds(pause);
            used.Tap({++x, 0});
        }
        EXPECT_THAT(heard, ElementsAre("click 1,0", "click 2,0", "double 2 after 1", "click 3,0", "click 4,0")) << used;
    }
}

TEST_F(Relays, ScriptsReachTheDoubleClicksCallbacksAndWhatItRemembers)
{
    Spawn<DoubleClick>();
    RegisterScriptTypes(registry);
    const Ref<LuaEnvironment> lua = New<LuaEnvironment>();
    // The script plants an earlier click at (7, 8) at the current time, so the single tap that
    // follows completes a double click.
    lua->Run(R"(
        relay = Host.DoubleClick.GetInstance()
        assert(relay.lastClickTime == 0 and relay.lastSingeClickPos == Engine.Vector2(0, 0))
        assert(relay.cb == nil and relay.singleClickCb == nil)
        heard = ""
        relay.singleClickCb = function(x, y) heard = heard .. "click " .. x .. " " end
        relay.cb = function(x, y, lastX, lastY) heard = heard .. "double after " .. lastX .. "," .. lastY end
        relay.lastSingeClickPos, relay.lastClickTime = Engine.Vector2(7, 8), Engine.Time.time
        assert(relay.cb and relay.singleClickCb)
    )",
             "test");
    pointer.Tap({1, 0});
    // Lua prints a float with its fraction, hence "1.0" here where the C++ callbacks write "1".
    EXPECT_EQ(lua->Run("return heard", "test").AsString(), "click 1.0 double after 7.0,8.0");
    // A double click sets the time back to 0, which is what keeps a third quick tap from making
    // another pair.
    EXPECT_TRUE(lua->Run("return relay.lastClickTime == 0", "test").AsBool());
}

TEST_F(Relays, OnlyTheFirstTouchIsReported)
{
    Spawn<InputTouch>();
    InputTouch::GetInstance()->RegistTouchBegin(NotePoint("begin"));
    InputTouch::GetInstance()->RegistTouchMove(NotePoint("move"));
    InputTouch::GetInstance()->RegistTouchEnd(NotePoint("end"));
    // This tap comes before the pointer becomes a finger, and nothing of it may be heard.
    pointer.Tap({9, 9});
    pointer = Pointer::Finger();
    pointer.Press({1, 2});
    // The second finger acts while the first is still down; neither its start nor its moves may
    // mix into the first one's sequence.
    Pointer::Finger(1).Drag({50, 50}, {70, 70});
    pointer.Move({3, 4});
    pointer.Release();
    EXPECT_THAT(heard, ElementsAre("begin 1,2", "move 3,4", "end 3,4"));
}

TEST_F(Relays, ScriptsReachTheTouchAnimationAndBackgroundCallbacks)
{
    Spawn<InputTouch>();
    Spawn<AnimationEvent>("Door");
    Image& background = SpawnImage("Background", {0, 0, 100, 100});
    Spawn<BackgroundClicked>("View").root = background.GetSceneObject();
    Step();
    RegisterScriptTypes(registry);
    const Ref<LuaEnvironment> lua = New<LuaEnvironment>();
    // `heard` has to be global because a later chunk reads it. The script also checks that an
    // unset callback reads as nil and that `background` gives the object that was put into `root`.
    // "event open" comes first in the result, since the script raises it itself before any touch.
    lua->Run(R"(
        touch = Host.InputTouch.GetInstance()
        door = Engine.SceneObject.Find("Door"):GetComponent(Host.AnimationEvent)
        view = Engine.SceneObject.Find("View"):GetComponent(Host.BackgroundClicked)
        assert(touch.m_TouchBegin == nil and touch.m_TouchMove == nil and touch.m_TouchEnd == nil)
        assert(door.m_EventCb == nil and view.clickedCb == nil)
        assert(view.background == Engine.SceneObject.Find("Background"))
        heard = ""
        local function note(what) return function(x, y) heard = heard .. what .. " " .. x .. "," .. y .. " " end end
        touch.m_TouchBegin, touch.m_TouchMove, touch.m_TouchEnd = note("begin"), note("move"), note("end")
        door.m_EventCb = function(key) heard = heard .. "event " .. key .. " " end
        view.clickedCb = function() heard = heard .. "background " end
        assert(touch.m_TouchBegin and touch.m_TouchMove and touch.m_TouchEnd and door.m_EventCb and view.clickedCb)
        door:PlayEventCb("open")
    )",
             "test");
    pointer = Pointer::Finger();
    pointer.Press({1, 2});
    pointer.Move({3, 4});
    pointer.Release();
    // The click reaches the UI before the frame's touch end does.
    EXPECT_EQ(lua->Run("return heard", "test").AsString(),
              "event open begin 1.0,2.0 move 3.0,4.0 background end 3.0,4.0 ");
}

TEST_F(Relays, AnAnimationEventSwitchesTheAnimator)
{
    AnimationEvent& relay = Spawn<AnimationEvent>();
    // Without an Animator beside it, the call must pass without an error.
    relay.SetAnimatorEnabled("False");
    const Animator& animator = AddBeside<Animator>(relay);
    relay.SetAnimatorEnabled("False");
    // Text other than a truth value raises an error and leaves the animator as the call before set
    // it, disabled.
    EXPECT_THAT([&] { relay.SetAnimatorEnabled("1"); }, Raises("neither true nor false"));
    EXPECT_FALSE(animator.IsEnabled());
}

TEST_F(Relays, ContactsAreRaisedWhileActive)
{
    auto& relay = SpawnWidget<Collider2DProcess>("Zone");
    relay.GetComponent<BoxCollider2D>()->isTrigger = true;
    relay.triggerEnter.AddListener([&](Ref<Collider2D> other) { heard.push_back("enter " + other->GetName()); });
    relay.triggerExit.AddListener([&](Ref<Collider2D> other) { heard.push_back("exit " + other->GetName()); });
    auto& ball = SpawnWidget<Rigidbody2D>("Ball", {3, 0});
    ball.isKinematic = true;
    // The first round moves the ball in and out while the relay is inactive, and nothing may be
    // heard. It ends with the ball outside at 3, so the second round begins with a fresh entry.
    for (const bool active : {false, true}) {
        relay.isActive = active;
        for (const float x : {0.0f, 3.0f}) {
            ball.GetTransform().SetPosition({x, 0, 0});
            // Contacts are found by the physics, so the world has to step after each move before
            // the next one.
            Step(4);
        }
    }
    EXPECT_THAT(heard, ElementsAre("enter Ball", "exit Ball"));
}

} // namespace
