#include "SmallGame.h"
#include "engine/script/LuaEnvironment.h"
#include "support/scene_text/SceneText.h"

#include <GLES3/gl3.h>

namespace test {
namespace {

using namespace engine;

/// Ties the scene to the scripts and the scripts to the scene, and leaves all of it running.
constexpr std::string_view kFurnishRoom = R"(
    local peg, state = Engine.SceneObject.Find("Left"), {}
    state.OnDestroy = function() state.gone = peg end
    peg:GetComponent(Host.LuaBehaviour):Bind(state)
    peg:GetComponent(Host.SpriteButton).OnClick:AddListener(function() state.clicked = peg end)
    peg:GetComponent(Host.AnimationEvent):RegistEventCb(function(name) state.event = name end)
    Host.TweenBridge.TweenMoveX(peg.transform, 1, 100):OnComplete(function() state.moved = peg end)

    local renderer = peg:GetComponent(Engine.SpriteRenderer)
    renderer.material:SetTexture("_MaskTex", Engine.Texture2D(2, 2))
    Engine.SceneObject("Mirror"):AddComponent(Engine.Camera).targetTexture = Engine.RenderTexture(4, 4)
    Engine.Instantiate(resources:LoadAsset("Assets/HotUpdate/Res/Room/Peg.json", Engine.SceneObject))

    local book = openBook()
    book.OnShowPage:AddListener(function() state.shown = book end)
    book:UnlockPagePart(1, 0, 0, false)
    book:ShowPage(1, 0, true)
)";

/// Asks the driver, which hands out small numbers.
int CountTextures()
{
    int count = 0;
    for (GLuint name = 1; name < 10'000; ++name)
        count += glIsTexture(name);
    return count;
}

struct Leaks : RunningGameTest {
    std::map<std::string, std::size_t> Count()
    {
        // What the host frees lets go of script values, and those may have held more of the host's.
        for (int pass = 0; pass < 3; ++pass) {
            lua->Tick();
            Run("collectgarbage()");
            Step();
        }
        return {{"objects", Object::GetLiveCount()},
                {"script references", lua->GetHeldCount()},
                {"textures", CountTextures()}};
    }

    void EnterRoom()
    {
        Run("resources:LoadAssetBundlePreferPersist('room')");
        world.LoadSceneNow("Room");
        Run(kFurnishRoom);
        Step(2);
    }

    void LeaveRoom()
    {
        world.LoadSceneNow("Empty");
        for (const char* bundle : {"room", "book"})
            Run(fmt::format("resources:UnloadAssetBundle(resources:GetAssetBundleHashName('{}'), true)", bundle));
    }
};

TEST_F(Leaks, AHundredRoomsLeaveNothingBehind)
{
    // The first visit loads what stays: the font, the shaders, the engine's systems.
    EnterRoom();
    const auto inside = Count();
    LeaveRoom();
    const auto before = Count();
    for (const auto& [what, count] : before)
        ASSERT_LT(count, inside.at(what)) << "the room holds no " << what;

    for (int visit = 0; visit < 100; ++visit) {
        EnterRoom();
        LeaveRoom();
    }
    EXPECT_EQ(Count(), before);
}

TEST_F(Leaks, NoComponentLeavesAnythingBehind)
{
    for (const std::string& scene : WriteSceneForEachComponent()) {
        const auto visit = [&] {
            LoadSceneText(scene);
            Step();
            DestroyAllButTheLaunch();
            Step(2);
            return Object::GetLiveCount();
        };
        const std::size_t before = visit();
        EXPECT_LE(visit(), before) << scene;
    }
    log.TakeErrors(); // Their fields make no sense.
}

} // namespace
} // namespace test
