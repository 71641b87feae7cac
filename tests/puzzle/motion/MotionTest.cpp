/*
 * Checks the components that move, scale or turn objects by running frames of a small world and
 * reading the results back. Value tweens are started from C++ with callbacks that record what
 * reaches them, while most other components come from scene text and run by themselves as frames
 * pass. The expected values rest on 60 frames a second, so a tween of half a second has about 30
 * updates. Looping motions are judged by their least and greatest value over a stretch of frames,
 * not by single moments. One test reaches the same components from Lua.
 */
#include "engine/assets/Types.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Time.h"
#include "engine/script/LuaEnvironment.h"
#include "engine/script/Types.h"
#include "kits/tween/Types.h"
#include "puzzle/motion/BackgroundLoop.h"
#include "puzzle/motion/CustomTween.h"
#include "puzzle/motion/GiftItem.h"
#include "puzzle/motion/Loops.h"
#include "puzzle/motion/Types.h"
#include "support/render/RenderTest.h"
#include "support/scene_text/SceneText.h"

#include <nlohmann/json.hpp>

namespace {

using namespace host;
using namespace test;

class MotionTest : public CameraTest {
protected:
    MotionTest()
    {
        RegisterAssetsTypes(registry);
        RegisterMotionTypes(registry);
        GetSystem<Application>().SetGameSettings(ParseJson(R"({"sortingLayers": ["Default", "UI"]})"));
    }

    /// The least and the most that `measure` gives in that many frames.
    Vector2 Sweep(int frames, const std::function<float()>& measure)
    {
        // Starts with both ends at the present value, so a motion that stands still gives two
        // equal numbers. `measure` runs several times a frame and must therefore change nothing.
        Vector2 range(measure());
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            range = {std::min(range.x, measure()), std::max(range.y, measure())};
        }
        return range;
    }

    SceneObject& object = SceneObject::Create("Object");
};

TEST_F(MotionTest, ValueTweenEasesOutEndsExactlyAndReplacesTheOneBefore)
{
    std::vector<float> seen;
    std::vector<float> finishedAt;
    // The next call on the same object replaces this tween, so its finish callback must never run.
    CustomTween::ValueTo(object, {}, {}, 0.1f, nullptr, [] { ADD_FAILURE(); });
    CustomTween::ValueTo(
        object, {}, {10, 0, 0}, 0.5f, [&](Vector3 value) { seen.push_back(value.x); },
        [&] { finishedAt.push_back(seen.back()); });
    EXPECT_THAT(seen, IsEmpty());
    StepSeconds(1);
    // Index 14 is the fifteenth of 30 updates, half way in time. Easing out gives 1 - (1 - 0.5)^2
    // = 0.75 of the way, hence 7.5 of 10.
    EXPECT_NEAR(seen.at(14), 7.5f, 1e-3f);
    EXPECT_LE(seen.size(), 31);
    EXPECT_THAT(finishedAt, ElementsAre(10));
}

TEST_F(MotionTest, EitherCallbackOfAValueTweenMayStartTheNext)
{
    std::string trace;
    const auto third = [&] { CustomTween::ValueTo(object, {}, {}, 0.1f, nullptr, [&] { trace += "3"; }); };
    const auto second = [&](Vector3) {
        trace += "1";
        CustomTween::ValueTo(object, {}, {}, 0.1f, nullptr, third);
    };
    // The update of this tween starts another on the same object, which drops this one before its
    // own finish. The second ends after 0.1 s and its finish starts the third, so "3" is due
    // shortly after 0.2 s: missing at 0.15 s, there at 0.3 s.
    CustomTween::ValueTo(object, {}, {}, 0, second, [&] { trace += "replaced"; });
    StepSeconds(0.15);
    EXPECT_EQ(trace, "1");
    StepSeconds(0.15);
    EXPECT_EQ(trace, "13");
}

TEST_F(MotionTest, AZeroLengthTweenStartedFromAnUpdateGetsItsOwnLastUpdate)
{
    std::string trace;
    CustomTween::ValueTo(
        object, {}, {}, 1,
        [&](Vector3) {
            if (!trace.empty())
                return;
            trace += "started, ";
            CustomTween::ValueTo(
                object, {}, {2, 0, 0}, 0,
                [&](Vector3 value) { trace += fmt::format("{} at {}, ", value.x, Time::FrameCount()); },
                [&] { trace += fmt::format("finish at {}", Time::FrameCount()); });
        },
        nullptr);
    Step();
    const int started = Time::FrameCount();
    // The inner tween has no length, yet it must not run in the frame that started it. The next
    // frame brings its single update, with the end value, and then its finish.
    Step(2);
    EXPECT_EQ(trace, fmt::format("started, 2 at {0}, finish at {0}", started + 1));
}

TEST_F(MotionTest, ValueTweenEndsDespiteAFaultyUpdate)
{
    bool finished = false;
    CustomTween::ValueTo(
        object, {}, {}, 0, [](Vector3) { throw Fault("broken"); }, [&] { finished = true; });
    // More frames than the tween needs: the single error shows that the throwing update is not
    // called again.
    Step(3);
    EXPECT_TRUE(finished);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(MotionTest, GiftFliesAlongItsCurveOverTheUIAndCanFlyAgain)
{
    const Ref<GiftItem> gift = LoadObjectText(R"({"components": [{"type": "GiftItem", ".type": 2}],
        "children": [{"components": [{"type": "SpriteRenderer"}]}]})")
                                   .GetComponent<GiftItem>();
    EXPECT_THAT([&] { gift->Fly({4, 0, 0}, 2, false); }, Raises("TrailRenderer"));
    const Ref<Renderer> trail = gift->GetSceneObject().AddComponent<TrailRenderer>();
    std::vector<Vector3> landings;
    gift->FlyFinish.AddListener([&] { landings.push_back(gift->GetTransform().GetPosition()); });

    gift->Fly({4, 0, 0}, 2, false);
    for (const Ref<Renderer>& shown : {trail, gift->GetTransform().GetChild(0).GetComponent<Renderer>()}) {
        EXPECT_EQ(shown->GetSortingLayerName(), "UI");
        EXPECT_EQ(shown->GetSortingOrder(), 500);
        EXPECT_EQ(shown->GetSceneObject().GetLayer(), 5);
    }
    StepSeconds(0.25);
    // Half way along a quadratic curve from (0, 0) over the control point (1, 2) to (4, 0): 0.5 *
    // (1, 2) + 0.25 * (4, 0) = (1.5, 1). The control point lies a quarter of the way along, raised
    // by the height given to Fly.
    EXPECT_THAT(gift->GetTransform().GetPosition(), Near(Vector3(1.5f, 1, 0)));
    StepSeconds(0.5);

    // A flight without length still has to land exactly on its target. The listener reads the
    // position, so FlyFinish must come before the gift is destroyed, which the last argument asks
    // for.
    gift->duration = 0;
    gift->Fly({0, 3, 0}, 1, true);
    Step(2);
    EXPECT_THAT(landings, ElementsAre(Vector3(4, 0, 0), Vector3(0, 3, 0)));
    EXPECT_FALSE(gift);
}

TEST_F(MotionTest, PulseStartsAtItsOffsetAndAdvancesByFrames)
{
    const Transform& transform = LoadObjectText(R"({"scale": [2, 3, 4], "components": [
        {"type": "PuzzleAnimation", "offset": 0.25, "m_EndScale": 2, "m_Time": 1}]})")
                                     .GetTransform();
    Step();
    // The scale rises and falls again while the offset runs from 0 to 1, so 0.25 is half way up: 3
    // + 0.5 * (6 - 3) = 4.5. x and z keep their loaded scale.
    EXPECT_THAT(transform.GetLocalScale(), Near(Vector3(2, 4.5f, 4)));
    world.Step(0.3);
    // A long frame of 0.3 s moves the offset by 0.032 only; while rising, a whole unit of offset
    // is worth 6 in scale.
    EXPECT_THAT(transform.GetLocalScale(), Near(Vector3(2, 4.5f + 6 * 0.032f, 4)));
    // The offset moves in steps of 0.032, about 0.19 in scale, so a sample can miss the turning
    // point; the tolerance allows for that.
    EXPECT_THAT(Sweep(60, [&] { return transform.GetLocalScale().y; }), Near(Vector2(3, 6), 0.15f));
}

TEST_F(MotionTest, SwingIsLocalUnderATurnedParentAndGlidesBack)
{
    Transform& transform = LoadObjectText(R"({"rotation": 90, "children": [{"rotation": 40, "components": [
        {"type": "LoopCircle", "leftRadius": 30, "rightRadius": 10, "moveTime": 0.25}]}]})")
                               .GetTransform()
                               .GetChild(0);
    const auto angle = [&] { return transform.GetLocalEulerAngles().z; };
    StepSeconds(1);
    // The local angle swings from 40 - 10 to 40 + 30. Working in world angles would add the
    // parent's 90 degrees.
    EXPECT_THAT(Sweep(70, angle), Near(Vector2(30, 70), 0.1f));
    transform.GetComponent<LoopCircle>()->SetEnabled(false);
    StepSeconds(0.3);
    EXPECT_THAT(Sweep(20, angle), Near(Vector2(40, 40), 0.01f));
}

TEST_F(MotionTest, LoopMoveKeepsToItsAxisGlidesBackAndEndsWithItsComponent)
{
    Transform& transform = LoadObjectText(R"({"position": [5, 1], "components": [
        {"type": "LoopMoveAnimation", "dir": "Horizontal", "upDis": 2, "downDis": 1, "moveTime": 0.25}]})")
                               .GetTransform();
    const Ref<LoopMoveAnimation> loop = transform.GetComponent<LoopMoveAnimation>();
    const auto x = [&] { return transform.GetLocalPosition().x; };
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("Play loop move"));
    EXPECT_THAT(Sweep(70, x), Near(Vector2(4, 7), 0.01f));

    loop->SetEnabled(false);
    // Moves y while the glide back is running: the glide may write x alone, so the 9 must survive.
    transform.SetLocalPosition({x(), 9, 0});
    StepSeconds(0.3);
    EXPECT_THAT(transform.GetLocalPosition(), Near(Vector3(5, 9, 0)));

    loop->SetEnabled(true);
    Step(5);
    DestroyImmediate(loop);
    // Destroying the component in mid-move has to stop the motion too, without any glide, so x
    // stays exactly where it was.
    EXPECT_EQ(Sweep(20, x), Vector2(x()));
}

TEST_F(MotionTest, ScriptsReachTheWorkingValuesOfTheFlightThePulseAndTheLoops)
{
    RegisterTweenTypes(registry);
    RegisterScriptTypes(registry);
    LoadObjectText(R"({"name": "Gift", "components": [{"type": "GiftItem"}, {"type": "TrailRenderer"}]})");
    LoadObjectText(R"({"name": "Pulse", "scale": [2, 3, 4], "components": [
        {"type": "PuzzleAnimation", "offset": 0.25}]})");
    LoadObjectText(R"({"name": "Swing", "rotation": 40, "components": [
        {"type": "LoopCircle", "leftRadius": 30, "moveTime": 0.25}]})");
    LoadObjectText(R"({"name": "Move", "position": [5, 1], "components": [
        {"type": "LoopMoveAnimation", "upDis": 2, "moveTime": 0.25}]})");
    const Ref<LuaEnvironment> lua = New<LuaEnvironment>();
    // Values are written while the motions run, and the checks below prove that they are used. An
    // elapsedTime of 1 puts the gift past the end of its flight, and m_Destroy then removes it.
    // oriRotate and oriPos are changed before disabling, since that starts the glide back to them.
    // The sequence is put back after the nil test so that disabling finds it.
    lua->Run(R"(
        local function get(name, type) return Engine.SceneObject.Find(name):GetComponent(type) end
        local V3 = Engine.Vector3
        gift = get("Gift", Host.GiftItem)
        assert(not gift.m_IsFly and gift.elapsedTime == 0 and gift.m_TargetPos == V3(0, 0, 0))
        gift:Fly(V3(4, 0, 0), 2, false)
        assert(gift.m_IsFly and not gift.m_Destroy and gift.m_OriginPos == V3(0, 0, 0))
        assert(gift.m_TargetPos == V3(4, 0, 0) and gift.m_ControlPos == V3(1, 2, 0))
        gift.m_TargetPos, gift.m_ControlPos, gift.elapsedTime, gift.m_Destroy = V3(0, 8, 0), V3(0, 8, 0), 1, true

        local pulse = get("Pulse", Host.PuzzleAnimation)
        assert(pulse.m_OriginScaleX == 2 and pulse.m_OriginScaleY == 3 and pulse.m_OriginScaleZ == 4)
        assert(pulse.m_StartScaleX == 2 and pulse.m_EndScaleX == 2 and pulse.m_StartScaleY == 3)
        assert(math.abs(pulse.m_EndScaleY - 3.12) < 1e-5 and pulse.m_CurrentOffset == 0.25 and pulse.interval == 0)
        pulse.m_CurrentOffset, pulse.interval = 0.5, 0.1

        local swing = get("Swing", Host.LoopCircle)
        assert(math.abs(swing.oriRotate.eulerAngles.z - 40) < 1e-3 and swing.sq.isPlaying)
        swing.oriRotate = Engine.Quaternion.Euler(0, 0, 90)
        swing.enabled = false

        local move = get("Move", Host.LoopMoveAnimation)
        local running = move.sq
        assert(move.oriPos == V3(5, 1, 0) and running.isPlaying)
        move.sq = nil
        assert(move.sq == nil)
        move.sq, move.oriPos = running, V3(5, -3, 0)
        move.enabled = false
    )",
             "test");
    Step();
    EXPECT_FALSE(SceneObject::Find("Gift"));
    // An offset of 0.5 is the peak, 3.12, so one step later the scale is already coming down.
    EXPECT_THAT(SceneObject::Find("Pulse")->GetTransform().GetLocalScale(), Near(Vector3(2, 3.1089f, 4), 1e-3f));
    StepSeconds(0.5);
    EXPECT_THAT(SceneObject::Find("Swing")->GetTransform().GetLocalEulerAngles(), Near(Vector3(0, 0, 90), 0.01f));
    EXPECT_THAT(SceneObject::Find("Move")->GetTransform().GetLocalPosition(), Near(Vector3(5, -3, 0)));
}

TEST_F(MotionTest, BackgroundCopiesLeapfrogInEveryDirection)
{
    using enum BackgroundLoop::MoveDirection;
    const struct {
        BackgroundLoop::MoveDirection direction;
        Vector3 behind;
    } cases[] = {{Left, {-5, 0, 0}}, {Right, {5, 0, 0}}, {Top, {0, 3, 0}}, {Down, {0, -3, 0}}};
    for (const auto& row : cases) {
        BackgroundLoop& loop = Spawn<BackgroundLoop>("Sky", [&](BackgroundLoop& made) {
            made.sp = SolidSprite(kWhite, {4, 2});
            made.moveDir = row.direction;
            made.moveSpeed = glm::length(row.behind);
            made.gap = 1;
            made.isTextureReverseDir = true;
            made.layerName = "GameStage";
        });
        Step(2);
        const Transform& first = loop.go1->GetTransform();
        const Transform& second = loop.go2->GetTransform();
        // The second copy waits one sprite plus the gap away: 4 + 1 = 5 sideways, 2 + 1 = 3 up or
        // down.
        EXPECT_THAT(second.GetLocalPosition(), Near(row.behind));
        EXPECT_EQ(second.GetLocalScale(), Vector3(-1, 1, 1));
        EXPECT_EQ(loop.go2->GetLayer(), 7);
        EXPECT_THAT(log.TakeWarnings(), ElementsAre(StartsWith("测试 4 (4.00, 2.00, ")));

        loop.run = true;
        // The speed is one spacing a second, away from `behind`. Counted in spacings, the first
        // copy goes from 0 to -1, jumps to 1 and ends at -0.25 after 2.25 s. The second goes from
        // 1 to -1 in two seconds, jumps to 1 and ends at 0.75.
        StepSeconds(2.25);
        EXPECT_THAT(first.GetLocalPosition(), Near(row.behind * -0.25f, 1e-3f));
        EXPECT_THAT(second.GetLocalPosition(), Near(row.behind * 0.75f, 1e-3f));
    }
}

} // namespace
