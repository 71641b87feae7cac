/*
 * Declares the call that adds the asset types to a Registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterAssetsTypes(Registry& registry);

} // namespace engine
