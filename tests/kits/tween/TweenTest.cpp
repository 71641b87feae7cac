/*
 * Checks tweens by stepping a world through simulated time and comparing the tweened value, or an
 * object's transform, with figures worked out by hand. Callbacks append marks to a shared trace
 * string, so one comparison proves which of them ran, how often and in what order. Step(n) plays n
 * frames of 1/60 s, while world.Step takes seconds and can make one frame longer than several
 * loops. A started tween goes on running when the test keeps no reference to it.
 */
#include "engine/render/Gizmos.h"
#include "kits/tween/TransformTweens.h"
#include "kits/tween/TweenSystem.h"
#include "support/WorldTest.h"

namespace {

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

class TweenTest : public WorldTest {
protected:
    VectorTween& TweenValue(float end, float duration)
    {
        return Tweens::To([this] { return value; }, [this](float next) { value = next; }, end, duration);
    }
    Callback<void()> Note(std::string mark)
    {
        return [this, mark] { trace += mark; };
    }

    float value = 0;
    std::string trace;
    Transform& transform = SceneObject::Create("Object").GetTransform();
};

TEST(Eases, MeetKnownValuesAndBothEnds)
{
    // The values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutCubic
    // at 0.25 is 4 * 0.25^3 = 0.0625. The undefined ease 99 returns the time unchanged.
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutSine, 0.75f, 0.8536f}, {Ease::OutBack, 0.5f, 1.0877f},     {Ease::OutBounce, 0.5f, 0.7656f},
        {Ease::OutBounce, 0.95f, 0.9845f}, {Ease::OutElastic, 0.15f, 1.3536f}, {Ease(99), 0.3f, 0.3f}};
    for (const auto& [ease, time, expected] : cases)
        EXPECT_NEAR(Eases::Evaluate(ease, time), expected, 1e-3) << static_cast<int>(ease);
    for (int ease = 0; ease <= static_cast<int>(Ease::InOutBounce); ++ease) {
        EXPECT_NEAR(Eases::Evaluate(Ease(ease), 1e-5f), 0, 0.01) << ease;
        EXPECT_NEAR(Eases::Evaluate(Ease(ease), 1 - 1e-5f), 1, 0.01) << ease;
    }
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEasesOutToTheExactEnd)
{
    const Ref<Tween> tween =
        TweenValue(12.3f, 1).SetDelay(0.5f).OnStart(Note("s")).OnComplete(Note("c")).OnKill(Note("k"));
    // Frame 29 is at 0.483 s, still inside the delay, so the new value 2.3 has to become the
    // start. At frame 60 the tween is half done, and easing out gives 2.3 + 10 * 0.75 = 9.8.
    Step(29);
    value = 2.3f;
    EXPECT_EQ(trace, "");
    Step(31);
    EXPECT_NEAR(value, 9.8, 1e-4);
    Step(30);
    EXPECT_EQ(value, 12.3f);
    EXPECT_FALSE(tween->IsAlive());
    tween->Kill(true);
    EXPECT_EQ(trace, "sck");
}

TEST_F(TweenTest, LoopsAreCountedAcrossALongFrame)
{
    TweenValue(1, 0.05f).SetEase(Ease::Linear).SetLoops(8, LoopType::Yoyo).OnLoop(Note("l")).OnComplete(Note("c"));
    // 0.16 s holds three loops of 0.05 s and a fifth of the fourth, which runs backwards: 1 - 0.2
    // = 0.8. All eight loops are over by 0.46 s and end at 0, because eight is even.
    world.Step(0.16);
    EXPECT_NEAR(value, 0.8, 1e-4);
    EXPECT_EQ(trace, "lll");
    world.Step(0.3);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(trace, "llllllllc");
}

TEST_F(TweenTest, AnAppendedStepWaitsForEverythingJoinedBeforeIt)
{
    // The second scale runs from 0.2 to 0.3 s, after the longer of the two steps before it. The
    // last value tween starts together with the interval at 0.3 s and not after it, so it's done
    // by frame 23, and the callback comes at 0.4 s, frame 24.
    Tweens::NewSequence()
        .Append(TransformTweens::ScaleX(transform, 2, 0.1f))
        .Join(TweenValue(1, 0.2f))
        .Append(TransformTweens::ScaleX(transform, 4, 0.1f).SetEase(Ease::Linear))
        .AppendInterval(0.1f)
        .Join(TweenValue(0, 0.05f))
        .AppendCallback(Note("end"));
    Step(12);
    EXPECT_THAT(transform.GetLocalScale(), Near(Vector3(2, 1, 1)));
    EXPECT_EQ(value, 1);
    Step(3);
    EXPECT_THAT(transform.GetLocalScale(), Near(Vector3(3, 1, 1)));
    Step(8);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(trace, "");
    Step();
    EXPECT_EQ(trace, "end");
}

TEST_F(TweenTest, SequencesLoopFromTheStartOrBackAndForth)
{
    // One round lasts 0.3 s, with b at 0.15 s. At 0.32 s Restart is back at 0 and has passed a
    // again, while Yoyo is on its way back from 3 and has passed c again. At 0.45 s both are in
    // the middle of their second round, at b and value 1.
    const std::tuple<LoopType, std::string, float> cases[] = {{LoopType::Restart, "abca", 0},
                                                              {LoopType::Yoyo, "abcc", 3}};
    for (const auto& [type, marks, early] : cases) {
        trace.clear();
        value = 0;
        Tweens::NewSequence()
            .AppendCallback(Note("a"))
            .AppendInterval(0.05f)
            .Append(TweenValue(1, 0.1f))
            .AppendCallback(Note("b"))
            .Append(TweenValue(3, 0.1f))
            .AppendInterval(0.05f)
            .AppendCallback(Note("c"))
            .SetLoops(Tween::kForever, type);
        world.Step(0.32);
        EXPECT_EQ(trace, marks);
        EXPECT_EQ(value, early);
        world.Step(0.13);
        EXPECT_NEAR(value, 1, 1e-4);
        EXPECT_EQ(trace, marks + "b");
        EXPECT_EQ(TweenControls::KillAll(), 1);
    }
}

TEST_F(TweenTest, KillingByTargetSparesOthersAndStepsOfSequences)
{
    // Runs inside the kill below, while this tween still counts as alive: the 2 are itself and the
    // value tween, without the MoveY step. Both kills reach the value tween, yet c must appear
    // once.
    TransformTweens::MoveX(transform, 5, 1).OnComplete([this] { EXPECT_EQ(TweenControls::Kill(transform, true), 2); });
    TweenValue(7, 1).SetTarget(transform).OnComplete(Note("c"));
    Tweens::NewSequence().Append(TransformTweens::MoveY(transform, 2, 0.1f));
    TweenControls::Kill(transform, true);
    EXPECT_EQ(value, 7);

    TweenValue(0, 1).SetTarget(transform).OnComplete(Note("never"));
    EXPECT_EQ(TweenControls::Kill(transform), 1);
    Step(6);
    EXPECT_EQ(transform.GetPosition(), Vector3(5, 2, 0));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(trace, "c");
}

TEST_F(TweenTest, EndsQuietlyWithItsTargetAndIsFreed)
{
    GetSystem<TweenSystem>();
    const Ref<Sequence> sequence = Tweens::NewSequence();
    sequence->AppendCallback([this] { DestroyImmediate(transform.GetSceneObject()); })
        .Append(TransformTweens::Move(transform, {1, 1, 1}, 0))
        .AppendCallback(Note("step"))
        .SetLoops(Tween::kForever);
    WeakRef<Tween> lone;
    {
        // With no target set, the tween has to notice by other means that its transform is gone.
        // Its OnKill callback holds a reference to the tween itself, a cycle that must be broken
        // for the weak reference to come up empty.
        const Ref<Tween> tween = TransformTweens::Scale(transform, {}, 1).SetTarget(nullptr);
        tween->OnKill([this, tween] { trace += "kill"; });
        lone = tween;
    }
    Step(3);
    EXPECT_EQ(trace, "");
    EXPECT_FALSE(sequence->IsAlive());
    EXPECT_FALSE(lone.Lock());
}

TEST_F(TweenTest, ACallbackMayKillCompleteOrRestartItsOwnSequence)
{
    const std::pair<std::function<void(Tween&)>, std::string> cases[] = {
        {[](Tween& tween) { tween.Kill(); }, "a"},
        {[](Tween& tween) { tween.Kill(true); }, "abc"},
        {[](Tween& tween) { tween.Complete(); }, "abc"},
        {[](Tween& tween) { tween.Restart(); }, "aabc"},
    };
    for (const auto& [order, expected] : cases) {
        trace.clear();
        Sequence& sequence = Tweens::NewSequence();
        sequence
            .Append(TweenValue(1, 0.1f).OnComplete([&, order = order] {
                trace += "a";
                if (trace == "a")
                    order(sequence);
            }))
            .AppendInterval(0.1f)
            .AppendCallback(Note("b"))
            .OnComplete(Note("c"));
        for (int i = 0; i < 3; ++i)
            world.Step(0.3);
        EXPECT_EQ(trace, expected);
    }
}

TEST_F(TweenTest, FaultsAndEndlessWorkStopOnlyThemselves)
{
    ValueTweens::Float(0, 1, 1, [](float) { throw Fault("bad setter"); });
    TweenValue(1, 0).OnUpdate([] { throw Fault("bad callback"); }).OnComplete(Note("c"));
    const std::function<void()> again = [&] { TweenValue(1, NAN).OnComplete(again).Complete(); };
    TweenValue(1, 0).OnComplete(again);
    // Nests INT_MAX loops eight deep around 1e-30 s. One frame covers about 1.7e28 rounds of the
    // innermost tween, so the test would hang if rounds were played one by one.
    Ref<Tween> tiny = TweenValue(1, 1e-30f);
    for (int i = 0; i < 8; ++i)
        tiny = Tweens::NewSequence().Append(tiny->SetLoops(INT_MAX));
    tiny->SetLoops(Tween::kForever);
    Step(2);
    EXPECT_EQ(trace, "c");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("bad setter"), HasSubstr("bad callback"), HasSubstr("nested")));

    Sequence& inner = Tweens::NewSequence();
    Sequence& outer = Tweens::NewSequence().Append(inner);
    // Outer already holds inner, so this would close a circle.
    EXPECT_THROW(inner.Append(outer), Fault);
    EXPECT_THROW(outer.Append(outer), Fault);
    EXPECT_THROW(outer.Append(TweenValue(1, 1).SetLoops(-1)), Fault);
}

TEST_F(TweenTest, FollowsTheClockThatItWasGiven)
{
    world.GetClock().SetTimeScale(0);
    const Ref<Tween> scaled = TweenValue(1, 1), unscaled = TweenValue(1, 1).SetUnscaled();
    const Ref<Tween> manual = TweenValue(1, 1).SetTiming(TweenTiming::Manual);
    const Ref<Tween> paused = TweenValue(1, 1).SetUnscaled().Pause();
    world.Step(0.25);
    TweenControls::Advance(0.5f);
    EXPECT_THAT((std::array{scaled->GetElapsed(), unscaled->GetElapsed(), manual->GetElapsed(), paused->GetElapsed()}),
                ElementsAre(0, 0.25, 0.5, 0));
}

TEST_F(TweenTest, FromJumpsAtOnceAndRelativeAddsToTheStart)
{
    transform.SetPosition({1, 1, 0});
    // The start is 1 and the relative end 1 + 4 = 5, so From jumps to 5 and runs back. After 12 of
    // 30 frames the ease is 1 - 0.6 * 0.6 = 0.64, giving 5 - 2.56 = 2.44, which the last argument
    // of MoveX rounds to 2.
    TransformTweens::MoveX(transform, 4, 0.5f, true).SetRelative().From();
    EXPECT_EQ(transform.GetPosition(), Vector3(5, 1, 0));
    Step(12);
    EXPECT_EQ(transform.GetPosition(), Vector3(2, 1, 0));
    Step(18);
    EXPECT_EQ(transform.GetPosition(), Vector3(1, 1, 0));
}

TEST_F(TweenTest, RotateModesTakeDifferentWays)
{
    // From 30 to 300 degrees, Shortest turns by -90 and is at -15, or 345, halfway. Full turns by
    // 270 and is at 165, and both Add modes turn by 300 and are at 180.
    const std::pair<RotateMode, float> halfWay[] = {
        {RotateMode::Shortest, 345}, {RotateMode::Full, 165}, {RotateMode::AddWorld, 180}, {RotateMode::AddLocal, 180}};
    for (const auto& [mode, angle] : halfWay) {
        transform.SetEulerAngles({0, 0, 30});
        TransformTweens::LocalRotate(transform, {0, 0, 300}, 0.5f, mode).SetEase(Ease::Linear);
        world.Step(0.25);
        EXPECT_NEAR(transform.GetEulerAngles().z, angle, 0.01);
        TweenControls::KillAll();
    }
}

TEST_F(TweenTest, JumpsArcAndPathsKeepAnEvenSpeed)
{
    TransformTweens::Jump(transform, {4, 0, 0}, 3, 2, 1);
    Step(15);
    EXPECT_THAT(transform.GetPosition(), Near(Vector3(1, 3, 0)));
    Step(45);
    EXPECT_EQ(transform.GetPosition(), Vector3(4, 0, 0));

    TransformTweens::Path(transform, {{{5, 0, 0}, {5, 3, 0}}}, 1, PathMode::TopDown).SetFacing().SetEase(Ease::Linear);
    Step(30);
    EXPECT_THAT(transform.GetPosition(), Near(Vector3(5, 1, 0)));
    EXPECT_NEAR(transform.GetEulerAngles().z, 90, 0.01);
    TweenControls::KillAll();

    // A Bezier segment takes two control points and an end, so the single point further down is
    // refused. Halfway, y is (3 * 4 + 3 * 4) / 8 = 3.
    const std::pair<Waypoints, Vector3> curves[] = {{{{{1, 1, 0}, {2, 0, 0}}, PathType::Smooth}, {1, 1, 0}},
                                                    {{{{0, 4, 0}, {2, 4, 0}, {2, 0, 0}}, PathType::Bezier}, {1, 3, 0}}};
    for (const auto& [waypoints, middle] : curves) {
        transform.SetPosition({});
        TransformTweens::LocalPath(transform, waypoints, 1).SetEase(Ease::Linear);
        Step(30);
        EXPECT_THAT(transform.GetPosition(), Near(middle));
        Step(30);
        EXPECT_EQ(transform.GetPosition(), Vector3(2, 0, 0));
    }
    EXPECT_THROW(TransformTweens::Path(transform, {{{1, 1, 1}}, PathType::Bezier}, 1), Fault);
}

TEST_F(TweenTest, EditAidsShowAPathWhileItIsFollowed)
{
    world.SetEditAids(true);
    TransformTweens::Path(transform, {{{5, 0, 0}, {5, 3, 0}}}, 0.1f);
    Gizmos& gizmos = GetSystem<Gizmos>();
    Step();
    gizmos.Collect();
    EXPECT_EQ(gizmos.GetLines().size(), 4);
    Step(7);
    EXPECT_EQ(world.GetRoots().size(), 1);
}

TEST_F(TweenTest, OverlappingShakesLeaveTheObjectWhereItWas)
{
    const Vector3 home(3, 2, 1);
    transform.SetPosition(home);
    float furthest = 0;
    for (int frame = 0; frame < 45; ++frame) {
        // The second shake begins while the first still has the object off its place. If it took
        // that position for its home, the object would end up displaced. Both are over by frame
        // 37.
        if (frame == 0 || frame == 7)
            TransformTweens::ShakePosition(transform, 0.5f, {1, 1, 0});
        Step();
        furthest = std::max(furthest, glm::distance(transform.GetPosition(), home));
        ASSERT_EQ(transform.GetPosition().z, 1);
    }
    EXPECT_GT(furthest, 0.2f);
    EXPECT_LE(furthest, 2);
    EXPECT_THAT(transform.GetPosition(), Near(home));
}

TEST_F(TweenTest, TextIsRevealedByWholeCharacters)
{
    ValueTweens::Text(
        "你好世界", 1, [this](std::string text) { trace = text; }, Scramble::Digits)
        .SetEase(Ease::Linear);
    // At 0.517 s two of the four characters are due, and digits fill the other two places.
    Step(31);
    EXPECT_THAT(trace, testing::MatchesRegex("你好[0-9][0-9]"));
}

} // namespace
