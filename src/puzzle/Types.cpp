#include "puzzle/Types.h"

#include "puzzle/effects/Types.h"

namespace host {

void RegisterPuzzleTypes(engine::Registry& registry)
{
    RegisterEffectsTypes(registry);
}

} // namespace host
