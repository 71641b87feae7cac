/*
 * Gives tests a Lua environment on top of the world fixture, with the engine's script types
 * registered and a helper that checks for errors.
 */
#pragma once

#include "engine/script/LuaEnvironment.h"
#include "engine/script/Types.h"
#include "support/WorldTest.h"

namespace test {

class ScriptTest : public WorldTest {
protected:
    /// Call it once the types are registered. Scripts get `raises(part, function, ...)`.
    void Open()
    {
        // The types come before the environment, and `raises` last, since it is itself a script.
        // It searches for plain text, so dots in the expected part are literal, and its errors at
        // level 2 point at the caller's line.
        engine::RegisterScriptTypes(registry);
        lua = engine::New<engine::LuaEnvironment>();
        Run(R"(function raises(part, ...)
                   local ok, message = pcall(...)
                   if ok then error("no error, but expected: " .. part, 2) end
                   if not message:find(part, 1, true) then error("expected '" .. part .. "' in: " .. message, 2) end
               end)");
    }

    engine::Value Run(std::string_view text) { return lua->Run(text, "test"); }

    // Empty until Open() has run, so Run() must not be called earlier.
    engine::Ref<engine::LuaEnvironment> lua;
};

} // namespace test
