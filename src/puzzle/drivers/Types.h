/*
 * Declares the call that registers the drivers; a forward declaration of Registry suffices.
 */
#pragma once

namespace engine {
class Registry;
}

namespace host {

void RegisterDriversTypes(engine::Registry& registry);

} // namespace host
