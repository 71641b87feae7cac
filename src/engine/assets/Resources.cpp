/*
 * Finds assets in two places, the Resources folder under the package root and the files compiled
 * into the program, with the folder's file winning where both have the path. ResourceStore answers
 * for single paths, and Resources::Load reaches the assets through the AssetLibrary. Listing
 * merges both places.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/BuiltInFiles.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Files.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Application.h"

#include <set>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path GetGameFolder()
{
    return GetSystem<Application>().GetInfo().packageRoot / "Resources";
}

bool GameHasFile(std::string_view path)
{
    // The error_code overload makes a failed look-up count as no file instead of throwing. A path
    // that leads out of the folder is turned down before the disk is asked.
    std::error_code ignored;
    return StaysInsideFolder(path) && fs::is_regular_file(GetGameFolder() / path, ignored);
}

} // namespace

bool ResourceStore::HasFile(std::string_view path) const
{
    return GetBuiltInFiles().contains(path) || GameHasFile(path);
}

std::string ResourceStore::Read(std::string_view path) const
{
    if (GameHasFile(path))
        return ReadFile(GetGameFolder() / path);
    const auto builtIn = GetBuiltInFiles().find(path);
    if (builtIn == GetBuiltInFiles().end())
        throw Fault("there is no such file");
    return std::string(builtIn->second);
}

Ref<Entity> Resources::Load(std::string_view path, const TypeInfo& type)
{
    return GetSystem<AssetLibrary>().GetResources().LoadOrLog(path, type);
}

std::vector<std::string> Resources::List(std::string_view folder)
{
    // The slash keeps "Shaders" from matching "ShadersOld/A.glsl". An empty folder gives an empty
    // prefix, which every path starts with.
    const std::string prefix = std::string(folder) + (folder.empty() || folder.ends_with('/') ? "" : "/");
    std::vector<std::string> paths = ListFiles(GetGameFolder());
    for (const auto& [path, bytes] : GetBuiltInFiles())
        paths.emplace_back(path);
    std::erase_if(paths, [&](const std::string& path) { return !path.starts_with(prefix); });
    // The set sorts, and drops the second copy of a path that both places have.
    const std::set sorted(paths.begin(), paths.end());
    return {sorted.begin(), sorted.end()};
}

void Describe(Type<Resources>& type)
{
    type.Summary("The assets that are there without a bundle: the game's Resources/ folder and the host's own.");
    type.StaticMethod("Load", [](std::string_view path, const TypeInfo& as) { return Resources::Load(path, as); });
    type.StaticMethod("List", &Resources::List);
}

} // namespace engine
