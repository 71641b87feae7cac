/*
 * Declares the call that registers the effects; a forward declaration of Registry suffices.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterEffectsTypes(engine::Registry& registry);

} // namespace host
