#pragma once

#include "engine/script/Interpreter.h"

// How the host holds a script's values: a table as a Table, a function as a Callable, and a coroutine or a file as an
// object that can only be handed back.

namespace engine::script {

/// The same object for as long as the host holds it.
Ref<Object> GetHandle(lua_State* lua, int index);

/// Pushes nothing unless the object is a handle on a value of this state.
bool PushHeldValue(lua_State* lua, const Ref<Object>& object);

/// Leaves to the collector the values whose handles the host has dropped.
void ReleaseDroppedValues(lua_State* lua);

} // namespace engine::script
