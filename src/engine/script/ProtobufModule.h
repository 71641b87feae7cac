#pragma once

struct lua_State;

namespace engine {

/// Protocol buffers for scripts, to be given to LuaEnvironment::AddBuiltInModule: `load(descriptorSet)`,
/// `encode(typeName, table)` and `decode(typeName, bytes)`.
int OpenProtobufModule(lua_State* lua);

} // namespace engine
