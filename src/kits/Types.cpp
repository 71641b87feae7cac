#include "kits/Types.h"

#include "kits/gesture/Types.h"
#include "kits/tween/Types.h"

namespace engine {

void RegisterKitsTypes(Registry& registry)
{
    RegisterTweenTypes(registry);
    RegisterGestureTypes(registry);
}

} // namespace engine
