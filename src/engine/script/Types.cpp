/*
 * Registers LuaEnvironment with the reflection registry under the name "Engine.LuaEnvironment".
 */
#include "engine/script/Types.h"

#include "engine/reflect/Type.h"
#include "engine/script/LuaEnvironment.h"

namespace engine {

void RegisterScriptTypes(Registry& registry)
{
    registry.Add<LuaEnvironment>("Engine.LuaEnvironment");
}

} // namespace engine
