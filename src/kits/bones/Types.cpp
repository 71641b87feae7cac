/*
 * Registers the limb solver, its manager and the sprite skin under the names by which reflection
 * knows them.
 */
#include "kits/bones/Types.h"

#include "engine/reflect/Type.h"
#include "kits/bones/LimbSolver.h"
#include "kits/bones/SpriteSkin.h"

namespace engine {

void RegisterBonesTypes(Registry& registry)
{
    registry.Add<LimbSolver>("Engine.LimbSolver");
    registry.Add<LimbManager>("Engine.LimbManager");
    registry.Add<SpriteSkin>("Engine.SpriteSkin");
}

} // namespace engine
