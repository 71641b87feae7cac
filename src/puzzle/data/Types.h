/*
 * Declares the one call that registers the puzzle data types, with Registry only forward declared
 * to keep includers light.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterPuzzleDataTypes(engine::Registry& registry);

} // namespace host
