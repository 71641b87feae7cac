/*
 * Keeps a watcher pointer for each thread and the table of names for the kinds of work.
 */
#include "engine/core/Work.h"

#include <array>

namespace engine {

constinit thread_local WorkWatcher* WorkScope::t_Watcher = nullptr;

std::string_view GetWorkName(WorkKind kind)
{
#define ENGINE_WORK_NAME(kind, name) name,
    static constexpr auto kNames = std::to_array<std::string_view>({ENGINE_WORK_KINDS(ENGINE_WORK_NAME)});
#undef ENGINE_WORK_NAME
    return kNames.at(static_cast<std::size_t>(kind));
}

void WatchWork(WorkWatcher* watcher)
{
    // A scope that is already open still ends with the watcher it began with.
    WorkScope::t_Watcher = watcher;
}

} // namespace engine
