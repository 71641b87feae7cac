#include "kits/Types.h"

#include "kits/tween/Types.h"

namespace engine {

void RegisterKitsTypes(Registry& registry)
{
    RegisterTweenTypes(registry);
}

} // namespace engine
