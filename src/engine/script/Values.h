#pragma once

#include "engine/reflect/Value.h"
#include "engine/script/Interpreter.h"

namespace engine::script {

/// A table or a function comes as its handle, a type's table as the type, and a userdata as what it holds.
Value Read(lua_State* lua, int index);
void Push(lua_State* lua, const Value& value);

} // namespace engine::script
