/*
 * Declares the call that registers the shine kit's types.
 */
#pragma once

namespace engine {

class Registry;

void RegisterShineTypes(Registry& registry);

} // namespace engine
