#include "kits/Types.h"

#include "kits/gesture/Types.h"
#include "kits/lightning/Types.h"
#include "kits/localization/Types.h"
#include "kits/shine/Types.h"
#include "kits/tween/Types.h"

namespace engine {

void RegisterKitsTypes(Registry& registry)
{
    RegisterTweenTypes(registry);
    RegisterGestureTypes(registry);
    RegisterLightningTypes(registry);
    RegisterShineTypes(registry);
    RegisterLocalizationTypes(registry);
}

} // namespace engine
