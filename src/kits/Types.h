/*
 * Declares the kits' registration function, for which a forward declaration of the registry is
 * enough.
 */
#pragma once

namespace engine {

class Registry;

void RegisterKitsTypes(Registry& registry);

} // namespace engine
