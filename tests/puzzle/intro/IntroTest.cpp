/*
 * Runs the intro from two key presses and follows it by the names of the animator states at chosen
 * times, then tests the tweens of a single cell directly. The scene is built from JSON, with one
 * shared animator controller that holds the states of all the actors. The timing matters: each
 * StepSeconds continues from the one before, so changing one shifts every later check in that
 * test.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/Types.h"
#include "engine/assets/Types.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/intro/Cells.h"
#include "puzzle/intro/Types.h"
#include "support/input/Player.h"
#include "support/render/RenderTest.h"
#include "support/scene_text/SceneText.h"

namespace {

using namespace host;
using namespace test;

class IntroTest : public CameraTest {
protected:
    IntroTest()
    {
        RegisterAssetsTypes(registry);
        RegisterAnimationTypes(registry);
        RegisterIntroTypes(registry);
    }

    static std::vector<std::string> GetStates()
    {
        // The tests compare the whole list, which comes in scene order: the wheel, its two active
        // cells, then the chat. The third cell has no Animator and so no entry.
        std::vector<std::string> states;
        for (const Ref<Animator>& animator : World::Current().FindComponents<Animator>())
            states.push_back(animator->GetCurrentState().name);
        return states;
    }
};

TEST_F(IntroTest, CellsAppearThenTheWheelSettlesAndTheChosenCellGrows)
{
    WriteResource("All.json", R"({"type": "AnimatorController", "states": [["Idle"], ["CircleStart"], ["PerChatShow"],
        ["PerChatSay2"], ["PerChatMove"], ["CellShow"], ["CellBig"], ["Dark"]]})");
    WriteResource("Actor.json", R"({"components": [{"type": "Animator", "controller": "All.json"}]})");
    const auto roots = LoadSceneText(R"({"objects": [
        {"template": "Actor.json", "name": "Wheel", "rotation": [20, 200, 0],
         "components": [{"type": "CircleTurning", "enterGameController": "/Chat"}, {"type": "InvokeCells"}],
         "children": [{"template": "Actor.json", "components": [{"type": "CellAni"}]},
                      {"template": "Actor.json", "components": [{"type": "CellAni"}, {"type": "ShowingOne"}]},
                      {"active": false, "components": [{"type": "CellAni"}]}]},
        {"template": "Actor.json", "name": "Chat", "components": [{"type": "PerChat"},
         {"type": "EnterGameController", "perChat": ".", "circleTurning": "/Wheel", "invokeCells": "/Wheel"}]}]})");
    const Transform& wheel = roots[0]->GetTransform();
    // Multiplying on the right turns the wheel about its own tilted axis, not the world's: 5
    // degrees for the one second that follows.
    const Quaternion turned = wheel.GetRotation() * FromEuler({0, 5, 0});
    StepSeconds(1);
    EXPECT_THAT(wheel.GetEulerAngles(), Near(ToEuler(turned), 0.05f));

    PressKey(Key::Z);
    StepSeconds(0.6);
    EXPECT_THAT(GetStates(), ElementsAre("CircleStart", "Idle", "Idle", "PerChatShow"));
    // Two lines, one for each active cell; the inactive one is passed over.
    EXPECT_THAT(log.TakeInfos(), AllOf(testing::SizeIs(2), Contains(StartsWith("CellAni Ani Invoke PlayAni delay"))));
    StepSeconds(4);

    PressKey(Key::X);
    StepSeconds(1.1);
    const Vector3 stopped = wheel.GetEulerAngles();
    StepSeconds(2.3);
    EXPECT_THAT(GetStates(), ElementsAre("CircleStart", "CellShow", "CellShow", "PerChatSay2"));
    StepSeconds(0.4);
    // 3.8 seconds after the key, the cell with ShowingOne grows and the other goes dark. At 3.4
    // seconds both were still in CellShow.
    EXPECT_THAT(GetStates(), ElementsAre("CircleStart", "Dark", "CellBig", "PerChatMove"));
    EXPECT_THAT(log.TakeInfos(), ElementsAre("CircleTurning Slow Down Complete "));
    // The wheel must come to rest with no turn about y but with the tilt it had. The absolute
    // value is needed because a quaternion and its negative are the same rotation.
    EXPECT_GT(std::abs(glm::dot(wheel.GetRotation(), FromEuler({stopped.x, 0, stopped.z}))), 0.99999f);
}

TEST_F(IntroTest, CellTweensItsOwnMaterialAndComesFromTheGivenPose)
{
    CellAni& cell = Spawn<CellAni>();
    MeshRenderer& face = Spawn<MeshRenderer>("Face", cell.GetTransform());
    cell.ColorAni(kRed, 1);
    // The cell has not run a frame yet and has no renderer to tint, so this call just logs an
    // error. After the Step below the same call works.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("CellAni ColorAni MeshRenderer is null "));

    Step();
    cell.ColorAni(kRed, 1);
    cell.ScaleAni(Vector3(3), 1);
    cell.MoveAniFrom({4, 0, 0}, 1);
    // A third of the time gives a quarter of the way because the tween is eased; (1 - cos 60°) / 2
    // = 0.25 fits.
    StepSeconds(1.0 / 3); // A quarter of the way.
    EXPECT_THAT(face.GetMaterial()->GetMainColor(), IsColor({1, 0.75f, 0.75f, 1}));
    // The tween must not tint the shared default material, or other objects that use it would
    // change colour too.
    EXPECT_THAT(Material::GetDefault().GetMainColor(), IsColor(kWhite));
    // The scale runs from the given value down to the usual 1: 3 - 0.25 * 2 = 2.5. The move
    // likewise starts at 4 and ends at the cell's own place: 4 - 0.25 * 4 = 3.
    EXPECT_THAT(face.GetTransform().GetLocalScale(), Near(Vector3(2.5f)));
    EXPECT_THAT(cell.GetTransform().GetPosition(), Near(Vector3(3, 0, 0)));
}

} // namespace
