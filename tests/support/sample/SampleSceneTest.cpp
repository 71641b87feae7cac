/*
 * Runs scenes of the sample game from the source tree, with a Lua environment of the test's own in
 * place of the game's start-up object. The constructor prepares a package folder, the scene source
 * and the module loader. Open then loads a scene, takes over its main camera, runs its script and
 * steps a frame. Tap and Drag convert world points through that camera.
 */
#include "support/sample/SampleSceneTest.h"

#include "app/AllTypes.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Files.h"
#include "engine/script/LuaEnvironment.h"
#include "support/text/Fonts.h"

namespace test {

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path GetScriptFile(std::string module)
{
    // "LuaScripts.Scenes.Main" becomes LuaScripts/Scenes/Main.lua.txt below the HotUpdate folder.
    std::ranges::replace(module, '.', '/');
    return SourceFolder() / "game/Assets/HotUpdate" / (module + ".lua.txt");
}

std::vector<Ref<SceneObject>> ReadWithoutStartUp(const std::string& scene)
{
    std::vector<Ref<SceneObject>> roots = ReadPackagedScene(scene);
    for (const Ref<SceneObject>& root : roots) {
        // Switched off before the world is handed the roots.
        if (root->GetName() == "GameLaunch")
            root->SetActive(false);
    }
    return roots;
}

} // namespace

SampleSceneTest::SampleSceneTest(Vector2Int screenSize) : CameraTest(screenSize)
{
    host::RegisterAllTypes(registry);
    fs::create_directories(folder / "package");
    // The copy creates just the last folder of its target, so "package" has to exist by now.
    for (const char* part : {"Scenes", "Resources"})
        fs::copy(SourceFolder() / "game" / part, folder / "package" / part, fs::copy_options::recursive);
    UseDefaultFont();
    world.SetSceneSource(ReadWithoutStartUp);

    m_Scripts = New<LuaEnvironment>();
    m_Scripts->SetModuleLoader([](const std::string& module) -> LuaEnvironment::ModuleScript {
        const fs::path file = GetScriptFile(module);
        return {ReadFile(file), file};
    });
}

void SampleSceneTest::Open(const std::string& scene)
{
    world.LoadSceneNow(scene);
    // ToScreen must see through the loaded scene's camera and not the one the constructor spawned.
    camera = Camera::GetMain();
    if (const fs::path script = GetScriptFile("LuaScripts.Scenes." + scene); fs::exists(script))
        m_Scripts->Run(ReadFile(script), script.string());
    Step();
}

Value SampleSceneTest::RunScript(std::string_view text)
{
    return m_Scripts->Run(text, "test");
}

SceneObject& SampleSceneTest::Find(std::string_view name)
{
    return *SceneObject::Find(name);
}

bool SampleSceneTest::IsSolved()
{
    return static_cast<bool>(SceneObject::Find("/Stage/Solved"));
}

Vector2 SampleSceneTest::ToScreen(Vector2 point) const
{
    return camera->WorldToScreenPoint(Vector3(point, 0));
}

void SampleSceneTest::Tap(Vector2 at)
{
    pointer.Tap(ToScreen(at));
    StepSeconds(0.15);
}

void SampleSceneTest::Drag(Vector2 from, Vector2 to)
{
    pointer.Drag(ToScreen(from), ToScreen(to));
}

} // namespace test
