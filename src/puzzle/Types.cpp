#include "puzzle/Types.h"

#include "puzzle/effects/Types.h"
#include "puzzle/motion/Types.h"

namespace host {

void RegisterPuzzleTypes(engine::Registry& registry)
{
    RegisterEffectsTypes(registry);
    RegisterMotionTypes(registry);
}

} // namespace host
