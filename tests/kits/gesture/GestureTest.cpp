/*
 * Plays mouse, touch and scroll input to four recognizers that listen at once, and compares the
 * text lines their state changes leave behind. The fixture turns each state change into a line
 * such as "pan by 30", and a test takes the lines collected so far. As the lists are exact, they
 * also prove that the other recognizers stayed silent.
 */
#include "kits/gesture/Gestures.h"
#include "kits/gesture/Types.h"
#include "support/WorldTest.h"
#include "support/input/Player.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class GestureTest : public WorldTest {
protected:
    GestureTest()
    {
        RegisterGestureTypes(registry);
        Listen("tap", *tap);
        Listen("hold", *hold);
        Listen("pan", *pan);
        Listen("scale", *scale);
        hold->minDuration = 0.3f;
    }

    void Listen(const std::string& name, GestureRecognizer& recognizer)
    {
        Gestures::Add(recognizer);
        // Copies name, because the listener outlives the call that passed it by reference. A state
        // outside the map makes at() throw, so it can't pass unnoticed.
        recognizer.stateChanged.AddListener([=, this](const Ref<GestureRecognizer>& gesture) {
            static const std::map<int, std::string> kStates{{2, "began"}, {4, "by"}, {8, "ended"}, {32, "failed"}};
            std::string line = name + " " + kStates.at(static_cast<int>(gesture->GetState()));
            if (gesture->GetState() != GestureState::Executing)
                line += fmt::format(" at {}", gesture->GetFocus().x);
            else
                line += fmt::format(" {:.4g}", gesture == scale ? scale->GetScaleFactor() : gesture->GetDelta().x);
            reports.push_back(line);
        });
    }

    std::vector<std::string> Take() { return std::exchange(reports, {}); }

    Ref<TapGestureRecognizer> tap = New<TapGestureRecognizer>();
    Ref<LongPressGestureRecognizer> hold = New<LongPressGestureRecognizer>();
    Ref<PanGestureRecognizer> pan = New<PanGestureRecognizer>();
    Ref<ScaleGestureRecognizer> scale = New<ScaleGestureRecognizer>();
    std::vector<std::string> reports;
};

TEST_F(GestureTest, OneFingerAndTheMouseMakeTheSameGestures)
{
    for (Pointer pointer : {Pointer::Mouse(), Pointer::Finger()}) {
        SCOPED_TRACE(pointer);
        pointer.Drag({100, 0}, {104, 0});
        pointer.Post(PointerAction::Down, {7, 0});
        pointer.Release();
        Step();
        EXPECT_THAT(Take(), ElementsAre("tap ended at 104", "tap ended at 7"));

        pointer.Press({0, 0});
        // The glide passes 15, 30 and 45. The pan begins only at 30, yet its first delta counts
        // from the press. Resting longer than minDuration then makes no hold, as the pan has
        // begun.
        pointer.Glide({45, 0}, 3);
        StepSeconds(0.4);
        pointer.Move({0, 0});
        pointer.Release();
        EXPECT_THAT(Take(), ElementsAre("pan began at 30", "pan by 30", "pan by 15", "pan by -45", "pan ended at 0"));

        pointer.Press({0, 0});
        // At 60 steps a second the hold's 0.3 s are full on step 18, so 17 steps must report
        // nothing.
        Step(17);
        EXPECT_THAT(Take(), IsEmpty());
        Step();
        pointer.Move({5, 0});
        pointer.Release();
        EXPECT_THAT(Take(), ElementsAre("hold began at 0", "hold by 5", "hold ended at 5"));
    }
}

TEST_F(GestureTest, ASecondFingerTurnsAPanIntoAPinch)
{
    Pointer thumb = Pointer::Finger(0);
    Pointer index = Pointer::Finger(1);
    thumb.Press({50, 0});
    thumb.Move({100, 0});
    index.Press({200, 0});
    EXPECT_THAT(Take(), ElementsAre("pan began at 100", "pan by 50", "pan ended at 100"));

    // A gap of 100 that grows by 4 begins nothing. At 300 the gap is 200, so the factor is 2 round
    // the middle, (100 + 300) / 2 = 200. After index lifts, the thumb alone starts no new pan.
    index.Move({204, 0});
    index.Move({300, 0});
    thumb.Move({200, 0});
    index.Release();
    thumb.Move({0, 0});
    thumb.Release();
    EXPECT_THAT(Take(), ElementsAre("scale began at 200", "scale by 2", "scale by 0.5", "scale ended at 250"));
}

TEST_F(GestureTest, TheWheelPinchesRoundThePointer)
{
    Pointer::Mouse().Move({9, 0});
    // Two units of scroll scale by 1.1 * 1.1 = 1.21, and one event makes a whole gesture from
    // begin to end.
    Send(ScrollEvent{{0, 2}});
    EXPECT_THAT(Take(), ElementsAre("scale began at 9", "scale by 1.21", "scale ended at 9"));
}

TEST_F(GestureTest, ACanceledTouchFailsWhatHasBegunAndTapsNothing)
{
    Pointer finger = Pointer::Finger();
    finger.Press({0, 0});
    Send(TouchEvent{0, PointerAction::Cancel, {0, 0}});
    finger.Press({0, 0});
    finger.Move({50, 0});
    Send(TouchEvent{0, PointerAction::Cancel, {50, 0}});
    EXPECT_THAT(Take(), ElementsAre("pan began at 50", "pan by 50", "pan failed at 50"));
}

TEST_F(GestureTest, AListenerMayRemoveItsRecognizer)
{
    // The Ref that exchange returns holds the recognizer until Remove is done, though pan is
    // already null. A second call would dereference null, so removal has to stop further reports
    // at once.
    pan->stateChanged.AddListener(
        [this](const Ref<GestureRecognizer>&) { Gestures::Remove(*std::exchange(pan, nullptr)); });
    Pointer::Mouse().Drag({0, 0}, {200, 0});
    EXPECT_THAT(Take(), ElementsAre("pan began at 50"));
}

} // namespace
