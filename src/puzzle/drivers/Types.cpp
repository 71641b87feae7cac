/*
 * Enters the animation event drivers in the registry under text names, which are written out here
 * and so do not follow a renamed class.
 */
#include "puzzle/drivers/Types.h"

#include "engine/reflect/Type.h"
#include "puzzle/drivers/AniInAni.h"
#include "puzzle/drivers/FixedDrivers.h"

namespace host {

void RegisterDriversTypes(Registry& registry)
{
    registry.Add<AniInAni>("Host.AniInAni");
    registry.Add<InAnimationPlay>("Host.InAnimationPlay");
    registry.Add<InAnimationSet>("Host.InAnimationSet");
    registry.Add<ShakeBellAni>("Host.ShakeBellAni");
    registry.Add<idle>("Host.idle");
}

} // namespace host
