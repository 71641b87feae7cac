/*
 * Declares the one call that registers the motion components.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterMotionTypes(engine::Registry& registry);

} // namespace host
