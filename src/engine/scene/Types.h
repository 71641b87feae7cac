/*
 * Declares the call that adds the scene types to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterSceneTypes(Registry& registry);

} // namespace engine
