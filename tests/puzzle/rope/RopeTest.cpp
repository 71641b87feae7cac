/*
 * Checks a rope kept as a list of points between two end objects: how the list grows and shrinks,
 * how the points fall and keep their spacing, and how bad settings are reported. Most tests move
 * the ends and call the update by hand, which gives exact positions, and others let the world step
 * or use the sample scene. The number of points follows the distance between the ends, as its
 * whole gaps plus the two ends.
 */
#include "puzzle/rope/Rope.h"

#include "engine/render/Gizmos.h"
#include "support/allocations/Allocations.h"
#include "support/sample/SampleSceneTest.h"

namespace test {
namespace {

using namespace host;

/// A rope from x = 1 to x = 4.5 that has started, and that only the test moves on.
class RopeTest : public SampleSceneTest {
protected:
    RopeTest()
    {
        rope->st = SceneObject::Create("Left").GetTransform();
        rope->ed = SceneObject::Create("Right").GetTransform();
        rope->GenerateRopeRoot();
        MoveEnds(1, 4.5f);
    }

    void MoveEnds(float left, float right)
    {
        rope->st->SetPosition({left, 0, 0});
        rope->ed->SetPosition({right, 0, 0});
        rope->UpdateGen();
    }

    std::vector<float> GetXs() const
    {
        std::vector<float> xs;
        for (const RopeBasePoint::RopePoint& point : rope->pointList)
            xs.push_back(point.pos.x);
        return xs;
    }

    // Has to stay above `rope`, whose initializer uses it, as members are set up in the order of
    // declaration.
    Ref<RopeConfig> config = New<RopeConfig>();
    Ref<RopeBasePoint> rope = RopeMgr::Instance().CreatRope(*config).As<RopeBasePoint>();
};

TEST_F(RopeTest, GrowsAndShrinksAtItsRightEnd)
{
    // A length of 3.5 holds three whole gaps of 1, so three points lie between the ends, the first
    // half a gap from the left and the others a gap apart.
    EXPECT_THAT(GetXs(), ElementsAre(1, 1.5, 2.5, 3.5, 4.5));
    // The points at 1.5 and 2.5 are equally near; the first one wins.
    EXPECT_EQ(rope->GetClosePoint({2, 5}), 1);

    // Marks an inner point, to show that changes at the right end leave it alone.
    rope->pointList[1].pos.x = 1.25f;
    MoveEnds(1, 6);
    EXPECT_THAT(GetXs(), ElementsAre(1, 1.25, 2.5, 3.5, 4.5, 5.5, 6));
    MoveEnds(1, 3);
    EXPECT_THAT(GetXs(), ElementsAre(1, 1.25, 2.5, 3));
    config->shouldDecrease = false;
    // Just two points are needed now, but without shouldDecrease all four stay and only the end
    // moves.
    MoveEnds(1, 1);
    EXPECT_THAT(GetXs(), ElementsAre(1, 1.25, 2.5, 1));

    rope->RebuildBtn();
    EXPECT_EQ(rope->GetClosePoint({2, 5}), 0);
    // Two ends at the origin give no points at all, while two that meet elsewhere give one point
    // each.
    MoveEnds(0, 0);
    EXPECT_THAT(GetXs(), IsEmpty());
    MoveEnds(1, 1);
    EXPECT_THAT(GetXs(), ElementsAre(1, 1));
}

TEST_F(RopeTest, GrowsAndShrinksAtItsLeftEndWhenTold)
{
    rope->isChangeL = true;
    MoveEnds(1, 4.5f); // Nothing has moved, so the wish waits.
    MoveEnds(-1, 4.5f);
    EXPECT_THAT(GetXs(), ElementsAre(-1, -0.5, 0.5, 1.5, 2.5, 3.5, 4.5));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("左端生成"));
    EXPECT_FALSE(rope->isChangeL);

    rope->isChangeL = true;
    MoveEnds(3, 4.5f);
    EXPECT_THAT(GetXs(), ElementsAre(3, 3.5, 4.5));
    rope->isChangeL = true;
    config->shouldDecrease = false;
    // The third point stays though the length no longer needs it, so the left end passes it.
    MoveEnds(4, 4.5f);
    EXPECT_THAT(GetXs(), ElementsAre(4, 3.5, 4.5));
}

TEST_F(RopeTest, FreePointsFallByThePullTimesTheStepOnceAndKeepTheirSpeed)
{
    config->dampingFactor = 0.5f;
    config->isFixedR = false;
    rope->st->SetPosition({0, 7, 3});
    rope->VerletIntegrationUpdate(0.1f);
    rope->VerletIntegrationUpdate(0.1f);

    EXPECT_EQ(rope->pointList[0].pos, Vector2(0, 7));
    EXPECT_EQ(rope->pointList[0].prevPos, Vector2(1, 0));
    // The pull adds 0.18 a step, 1.8 times 0.1; with the step squared it would be 0.018. The
    // second step keeps half of the last move, 0.09, and adds the pull again. The pinned left end
    // just takes the position of its object, without z.
    EXPECT_THAT(rope->pointList[4].prevPos, Near(Vector2(4.5f, -0.18f)));
    EXPECT_THAT(rope->pointList[4].pos, Near(Vector2(4.5f, -0.18f - 0.09f - 0.18f)));
}

TEST_F(RopeTest, SpacingWorksFromTheLeftAndNeverMovesAPinnedEnd)
{
    struct Case {
        bool pinLeft, pinRight;
        std::vector<float> before, after;
    };
    config->updateCnt = 1;
    // Each pair is brought to a gap of 1 in turn, both points sharing the move unless one is
    // pinned. For the first row: 3 goes to 1, then 1 and 6 go to 3 and 4, then 4 goes to 8 because
    // 9 is pinned. In the last row the points coincide and have no direction to part in, so they
    // stay.
    for (const auto& [pinLeft, pinRight, before, after] : std::vector<Case>{{true, true, {0, 3, 6, 9}, {0, 3, 8, 9}},
                                                                            {false, false, {0, 3, 6}, {1, 3.5, 4.5}},
                                                                            {true, true, {0, 5}, {0, 5}},
                                                                            {true, false, {0, 5}, {0, 1}},
                                                                            {false, true, {0, 5}, {4, 5}},
                                                                            {false, false, {2, 2}, {2, 2}}}) {
        config->isFixedL = pinLeft;
        config->isFixedR = pinRight;
        rope->pointList.Clear();
        for (const float x : before)
            rope->pointList.Add(RopeBasePoint::RopePoint::AtRest({x, 0}));
        rope->HookeLawUpdate(0);
        EXPECT_EQ(GetXs(), after);
    }
}

TEST_F(RopeTest, AGapThatGivesNoUsableCountLeavesTheTwoEndsAndOneError)
{
    // The last gap asks for billions of points, more than an int can count. The ends must still
    // follow, and a usable gap in between lets the next bad one log again.
    for (const float gap : {0.0f, -1.0f, NAN, 1e-9f}) {
        config->pointGap = gap;
        MoveEnds(1, 5);
        MoveEnds(1, 6);
        Step(3);
        EXPECT_THAT(GetXs(), ElementsAre(1, 6)) << gap;
        EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Rope: "))) << gap;

        config->pointGap = 1;
        MoveEnds(1, 3);
        EXPECT_THAT(GetXs(), ElementsAre(1, 1.5, 2.5, 3));
    }
}

TEST_F(RopeTest, AnEndThatIsNotFiniteLeavesTheTwoEndsAndOneErrorUntilItIsBack)
{
    OpenWindow();
    config->isFixedL = false;
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    rope->st->SetParent(parent);
    rope->st->SetLocalPosition({1e30f, 0, 0});
    // Both factors are finite, but their product of 1e60 is beyond a float, so the world position
    // becomes infinite.
    parent.SetLocalScale(Vector3(1e30f));
    Step(3);
    EXPECT_EQ(rope->pointList.Count(), 2);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("finite")));

    parent.SetLocalScale(Vector3(1));
    MoveEnds(1, 3);
    EXPECT_THAT(GetXs(), ElementsAre(1, 1.5, 2.5, 3));
}

TEST_F(RopeTest, OneWithoutItsEndsOrItsConfigLogsOneError)
{
    Spawn<RopeBasePoint>("Bare");
    rope->ed->GetSceneObject().DestroyNow();
    Step(5);
    EXPECT_THAT(log.TakeErrors(), testing::UnorderedElementsAre(StartsWith("Bare: "), StartsWith("Rope: ")));
}

TEST_F(RopeTest, AStepAllocatesNothing)
{
    const long before = CountAllocations();
    rope->OnFixedStep();
    rope->OnFrame();
    EXPECT_EQ(CountAllocations(), before);
    // Proves that the step did move the points; doing nothing would allocate nothing either.
    EXPECT_NE(rope->pointList[2].pos.y, 0);
}

TEST_F(RopeTest, SetsUpItsLineAndShowsItsPointsAsGizmos)
{
    const LineRenderer& line = *rope->lineRenderer;
    EXPECT_EQ(rope->ropeRoot, SceneObject::Find("/RopeBasePointRoot/Rope"));
    EXPECT_EQ(rope->ropeRoot->GetLayer(), 8);
    EXPECT_EQ(line.GetDrawLevel(), (DrawLevel{SortingLayer::NameToID("GameStageWindow"), 3}));
    EXPECT_EQ(line.textureMode, LineTextureMode::Tile);
    EXPECT_EQ(line.GetPosition(4), Vector3(4.5f, 0, 0));

    world.Get<Gizmos>().Collect();
    EXPECT_EQ(world.Get<Gizmos>().GetLines().size(), 5u * 12 * 2);

    rope->ropeRoot->DestroyNow();
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("on destroy"));
}

TEST_F(RopeTest, ScriptsMakeAndForgetRopesThroughTheManager)
{
    // The count includes the fixture's own rope, so the new one is at index 1. RemoveRope only
    // takes it off the list; its object lives on.
    RunScript(R"(
        local manager, config = Host.RopeMgr.Instance, Host.RopeConfig()
        local rope = manager:CreatRope(config)
        assert(manager.ropeList.Count == 2 and manager.ropeList[1] == rope and rope.config == config)
        manager:RemoveRope(rope)
        assert(manager.ropeList.Count == 1 and rope.sceneObject.name == "Rope")
    )");

    const std::size_t objects = world.GetRoots().size();
    RunScript(R"(
        local config = Host.RopeConfig()
        config.drawType = Host.LineDrawType.Template
        assert(Host.RopeMgr.Instance:CreatRope(config) == nil and Host.RopeMgr.Instance.ropeList.Count == 1)
    )");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("draw type")));
    // A refused rope must not leave a half-built object behind in the scene.
    EXPECT_EQ(world.GetRoots().size(), objects);
}

class RopeSceneTest : public SampleSceneTest {
protected:
    RopeSceneTest() : SampleSceneTest({320, 200}) { Open("Rope"); }
};

TEST_F(RopeSceneTest, HangsBetweenItsPegsAndFollowsThem)
{
    // The copied list shares its contents with the rope, so the counts and positions below follow
    // the drags.
    const List<RopeBasePoint::RopePoint> points = Find<RopeBasePoint>("Rope").pointList;
    EXPECT_EQ(points.Count(), 22);
    Drag({4, 2}, {6.1f, 1});
    EXPECT_EQ(points.Count(), 27);
    EXPECT_THAT(log.TakeWarnings(), IsEmpty());
    Drag({-4, 2}, {-2, 1});
    EXPECT_EQ(points.Count(), 22);
    EXPECT_THAT(log.TakeWarnings(), Contains("左端生成"));

    StepSeconds(4);
    EXPECT_EQ(points[0].pos, Where("LeftPeg"));
    EXPECT_EQ(points[21].pos, Where("RightPeg"));
    EXPECT_LT(points[11].pos.y, 0);

    OpenWindow();
    Step();
    const Color onRope = PixelAt(points[11].pos);
    EXPECT_GT(onRope.r, onRope.b + 0.2f) << "it is the brown of its texture";
    // A quarter of a unit above and below is background, so the rope is drawn as a thin line.
    for (const float aside : {-0.25f, 0.25f})
        EXPECT_THAT(PixelAt(points[11].pos + Vector2(0, aside)), IsColor(camera->backgroundColor));
}

} // namespace
} // namespace test
