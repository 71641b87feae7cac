/*
 * Registers the types of all the kits included here by passing one registry to each kit's own
 * function in turn. A further kit needs both its header and a call.
 */
#include "kits/Types.h"

#include "kits/bones/Types.h"
#include "kits/data/Types.h"
#include "kits/gesture/Types.h"
#include "kits/lightning/Types.h"
#include "kits/localization/Types.h"
#include "kits/shine/Types.h"
#include "kits/tween/Types.h"
#include "kits/widgets/Types.h"

namespace engine {

void RegisterKitsTypes(Registry& registry)
{
    RegisterTweenTypes(registry);
    RegisterGestureTypes(registry);
    RegisterLightningTypes(registry);
    RegisterShineTypes(registry);
    RegisterLocalizationTypes(registry);
    RegisterBonesTypes(registry);
    RegisterDataTypes(registry);
    RegisterWidgetsTypes(registry);
}

} // namespace engine
