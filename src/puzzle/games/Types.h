/*
 * Declares the single call that registers the mini-game types.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterGamesTypes(engine::Registry& registry);

} // namespace host
