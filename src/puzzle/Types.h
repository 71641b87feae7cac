/*
 * Declares the one call that registers the groups of puzzle types.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterPuzzleTypes(engine::Registry& registry);

} // namespace host
