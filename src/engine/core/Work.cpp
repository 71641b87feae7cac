#include "engine/core/Work.h"

#include <array>

namespace engine {

constinit thread_local WorkWatcher* WorkScope::t_Watcher = nullptr;

std::string_view GetWorkName(WorkKind kind)
{
    static constexpr std::array<std::string_view, 11> kNames{
        "scene load",   "bundle open",  "template read",  "instantiation", "picture decode", "sound decode",
        "script chunk", "glyph render", "texture upload", "file write",    "program build"};
    return kNames.at(static_cast<std::size_t>(kind));
}

void WatchWork(WorkWatcher* watcher)
{
    WorkScope::t_Watcher = watcher;
}

} // namespace engine
