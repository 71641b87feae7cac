/*
 * Declares the call that registers the puzzle authoring types; a forward declaration of Registry
 * suffices.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterPuzzleAuthoringTypes(engine::Registry& registry);

} // namespace host
