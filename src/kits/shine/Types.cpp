/*
 * Adds the shine effect to a registry.
 */
#include "kits/shine/Types.h"

#include "engine/reflect/Type.h"
#include "kits/shine/UIShine.h"

namespace engine {

void RegisterShineTypes(Registry& registry)
{
    registry.Add<UIShine>("Engine.UIShine");
}

} // namespace engine
