/*
 * Declares the call that registers the lightning kit's types.
 */
#pragma once

namespace engine {

class Registry;

void RegisterLightningTypes(Registry& registry);

} // namespace engine
