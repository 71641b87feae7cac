/*
 * Declares the one call that adds the tween kit's types to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterTweenTypes(Registry& registry);

} // namespace engine
