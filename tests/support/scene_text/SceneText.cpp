/*
 * Turns scene JSON held in a string into live objects, and writes resource files below the running
 * application's package root.
 */
#include "support/scene_text/SceneText.h"

#include "engine/assets/SceneFile.h"
#include "engine/core/Files.h"
#include "engine/scene/Application.h"

#include <nlohmann/json.hpp>

namespace test {

using namespace engine;

std::vector<Ref<SceneObject>> LoadSceneText(std::string_view json)
{
    std::vector<Ref<SceneObject>> roots = ReadScene(ParseJson(json), "Test.json");
    SceneObject::Wake(roots);
    return roots;
}

SceneObject& LoadObjectText(std::string_view json)
{
    // Doubled braces are literal ones to fmt. Text that yields no root makes at(0) raise.
    return *LoadSceneText(fmt::format(R"({{"objects": [{}]}})", json)).at(0);
}

void WriteResource(const std::string& path, std::string_view content)
{
    const std::filesystem::path file = GetSystem<Application>().GetInfo().packageRoot / "Resources" / path;
    // The path may name folders that do not exist yet.
    std::filesystem::create_directories(file.parent_path());
    ReplaceFile(file, content);
}

} // namespace test
