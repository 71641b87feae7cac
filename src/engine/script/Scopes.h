#pragma once

#include "engine/script/Interpreter.h"

// The tables of namespaces and types, through which scripts reach constructors, static members and enumerators.

namespace engine {
class Registry;
}

namespace engine::script {

/// Sets the globals `Engine` and `Host`. What is in them is made when a script first asks for it.
void OpenScopes(lua_State* lua, const Registry& registry);

/// Always the same table.
void PushTypeTable(lua_State* lua, const TypeInfo& type);
/// Null for any other table.
const TypeInfo* FindTypeOfTable(lua_State* lua, int index);

} // namespace engine::script
