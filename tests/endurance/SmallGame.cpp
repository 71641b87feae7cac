/*
 * Builds a small game on disk, packs it, and runs it in the test process. SmallGame prepares the
 * sources once, and each PackVersion writes a version into them and packs them again.
 * RunningGameTest packs version 1 into the test's own folder and steps the world until the scripts
 * are up, so its tests start with `lua` set.
 */
#include "SmallGame.h"

#include "app/AllTypes.h"
#include "engine/assets/SceneFile.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Window.h"
#include "engine/scene/Screen.h"
#include "engine/script/LuaEnvironment.h"
#include "host/GameLaunch.h"
#include "support/http/TestServer.h"
#include "support/scene_text/Scramble.h"
#include "support/sound/Sound.h"
#include "support/text/Fonts.h"

#include <nlohmann/json.hpp>

namespace test {

using namespace engine;
namespace fs = std::filesystem;

std::uint32_t GetSeed(int shard)
{
    // Shards 0 to 99 of different seeds never share a number: seed 2 with shard 3 gives 203. A
    // text that is no number makes value() throw.
    const char* seed = std::getenv("PUZZLEHOST_TEST_SEED");
    return ParseInt(seed ? seed : "0").value() * 100 + shard;
}

SmallGame::SmallGame()
{
    CopyFrom(SourceFolder() / "tests/endurance/game");
    const fs::path updater = "Assets/HotUpdate/LuaHotfix";
    // This creates the last folder but not its parents, which must exist by now.
    fs::copy(SourceFolder() / "game" / updater, source / updater, fs::copy_options::recursive);
    for (const std::string extension : {".wav", ".ogg"})
        Write("Assets/HotUpdate/Res/Room/hum" + extension, MakeSoundFile(extension, 0.01f));
    MakeSigningKey(key);
}

void SmallGame::PackVersion(int version, const std::string& bundleServer) const
{
    // The version goes to three places, so that each can be checked by itself: 2 becomes "2.0" for
    // the game, "return 2" for the scripts and "2" in the bundle.
    Write("game.json", WriteJson({{"applicationId", "org.example.test"},
                                  {"firstScene", "Launch"},
                                  {"version", fmt::format("{}.0", version)},
                                  {"bundleServer", bundleServer}}));
    Write("Assets/HotUpdate/LuaScripts/Version.lua.txt", fmt::format("return {}", version));
    Write("Assets/HotUpdate/Res/Room/Version.txt", std::to_string(version));
    // A failed ASSERT leaves only this function, and the caller goes on.
    ASSERT_THAT(Pack({"--hashed", "--sign-key", key}), Succeeded());
}

void SmallGame::WritePlayScript(std::string_view text) const
{
    Write("Assets/HotUpdate/LuaScripts/Play.lua.txt", text);
}

RunningGameTest::RunningGameTest()
{
    // Set before packing, so that the package lands where the world reads it.
    game.package = folder / "package";
    game.data = folder / "data";
    game.PackVersion(1);

    host::RegisterAllTypes(registry);
    UseDefaultFont();
    world.Get<Screen>().size = {32, 18};
    world.Install<Window>();
    world.SetSceneSource(ReadPackagedScene);
    world.LoadSceneNow("Launch");
    // The script environment may exist before its scripts have run, so both are awaited.
    StepUntil([&] {
        lua = host::GameLaunch::GetInstance()->getLuaEnv();
        return lua && !lua->GetGlobal("GameMain").IsNil();
    });
    Run("resources:LoadAssetBundlePreferPersist('room')");
}

Value RunningGameTest::Run(std::string_view script) const
{
    return lua->Run(script, "test");
}

void RunningGameTest::DestroyAllButTheLaunch()
{
    // Roots go from the last, so this relies on the launch object being the first.
    while (world.GetRoots().size() > 1)
        DestroyImmediate(world.GetRoots().back()->GetSceneObject());
}

std::vector<std::string> RunningGameTest::WriteSceneForEachComponent()
{
    std::vector<std::string> scenes;
    for (const TypeInfo* type : registry.GetTypes()) {
        if (!type->create || !type->IsA(ObjectType<Component>()) || type->IsA(ObjectType<Transform>()))
            continue;
        const Ref<SceneObject> root = SceneObject::CreateDormant(type->name);
        Scramble(root->AddComponent(*type));
        scenes.push_back(WriteJson(WriteScene({&root, 1})));
        DestroyImmediate(root);
    }
    return scenes;
}

} // namespace test
