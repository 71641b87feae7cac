/*
 * Declares the one call that registers the animation types.
 */
#pragma once

namespace engine {

class Registry;

void RegisterAnimationTypes(Registry& registry);

} // namespace engine
