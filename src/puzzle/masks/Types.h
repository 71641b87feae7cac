/*
 * Declares the one call that registers the mask components.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterMasksTypes(engine::Registry& registry);

} // namespace host
