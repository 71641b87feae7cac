/*
 * Passes one registry on to the twelve groups of puzzle types and adds no type itself. The calls
 * do not follow the order of the includes: effects, games and jigsaw come before elements. A new
 * group needs both its header and its call here.
 */
#include "puzzle/Types.h"

#include "puzzle/authoring/Types.h"
#include "puzzle/data/Types.h"
#include "puzzle/decor/Types.h"
#include "puzzle/drivers/Types.h"
#include "puzzle/effects/Types.h"
#include "puzzle/elements/Types.h"
#include "puzzle/games/Types.h"
#include "puzzle/intro/Types.h"
#include "puzzle/jigsaw/Types.h"
#include "puzzle/masks/Types.h"
#include "puzzle/motion/Types.h"
#include "puzzle/rope/Types.h"

namespace host {

void RegisterPuzzleTypes(engine::Registry& registry)
{
    RegisterPuzzleAuthoringTypes(registry);
    RegisterPuzzleDataTypes(registry);
    RegisterEffectsTypes(registry);
    RegisterGamesTypes(registry);
    RegisterJigsawTypes(registry);
    RegisterElementsTypes(registry);
    RegisterMotionTypes(registry);
    RegisterDecorTypes(registry);
    RegisterDriversTypes(registry);
    RegisterIntroTypes(registry);
    RegisterMasksTypes(registry);
    RegisterRopeTypes(registry);
}

} // namespace host
