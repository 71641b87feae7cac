/*
 * Adds the parameters of a bolt and the component that draws bolts to a registry.
 */
#include "kits/lightning/Types.h"

#include "engine/reflect/Type.h"
#include "kits/lightning/LightningGenerator.h"

namespace engine {

void RegisterLightningTypes(Registry& registry)
{
    registry.Add<BoltParameters>("Engine.BoltParameters");
    registry.Add<LightningGenerator>("Engine.LightningGenerator");
}

} // namespace engine
