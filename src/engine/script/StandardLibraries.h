#pragma once

#include "engine/script/Interpreter.h"

namespace engine::script {

/// Opens Lua's own libraries, less whatever would let a script corrupt memory: compiled chunks, native libraries and
/// part of `debug`. `print` writes to the log, `math.random` starts from `seed`, and `require` knows only the preloaded
/// modules.
void OpenStandardLibraries(lua_State* lua, std::uint64_t seed);

} // namespace engine::script
