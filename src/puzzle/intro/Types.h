/*
 * Declares the single call that registers the intro's component types.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterIntroTypes(engine::Registry& registry);

} // namespace host
