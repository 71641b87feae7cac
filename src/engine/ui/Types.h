/*
 * Declares the call that adds the UI's types to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterUITypes(Registry& registry);

} // namespace engine
