#pragma once

#include "engine/script/Interpreter.h"

namespace engine::script {

/// The metatable of that type's boxes, built on first use. Scripts never see it.
void PushMetatable(lua_State* lua, const TypeInfo& type);

} // namespace engine::script
