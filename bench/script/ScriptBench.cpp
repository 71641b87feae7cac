/*
 * Compares the engine's Lua binding of a small class with a binding of the same class written
 * directly on the Lua C API. Measure runs a Lua loop around one statement, with the point coming
 * either from the registered type or from the module byHand. Both bound cases, a method call and a
 * field read, are held against the same hand-written method call.
 */
#include "engine/reflect/Type.h"
#include "engine/reflect/Types.h"
#include "engine/scene/World.h"
#include "engine/script/LuaEnvironment.h"
#include "support/Ratio.h"

#include <lua.hpp>

using namespace engine;

namespace {

struct Point : Object {
    void Set(float newX, float newY, float newZ)
    {
        x = newX;
        y = newY;
        z = newZ;
    }

    float x = 0, y = 0, z = 0;
};

void Describe(Type<Point>& type)
{
    type.Constructor<>();
    type.Field("x", &Point::x);
    type.Method("Set", &Point::Set);
}

// The same class bound by hand. It has a field as well as a method, so its __index has to be a function too.

Point& CheckPoint(lua_State* lua)
{
    // The userdata holds a pointer, not a Point, hence the two dereferences. For another kind of
    // argument luaL_checkudata raises a Lua error and does not return.
    return **static_cast<Point**>(luaL_checkudata(lua, 1, "Point"));
}

int SetByHand(lua_State* lua)
{
    CheckPoint(lua).Set(luaL_checknumber(lua, 2), luaL_checknumber(lua, 3), luaL_checknumber(lua, 4));
    return 0;
}

// Lua calls this for every point.x and point:Set, since a userdata has no fields of its own. An
// unknown key gives nil, as in a table.
int IndexByHand(lua_State* lua)
{
    const std::string_view key = luaL_checkstring(lua, 2);
    if (key == "Set")
        lua_pushcfunction(lua, &SetByHand);
    else if (key == "x")
        lua_pushnumber(lua, CheckPoint(lua).x);
    else
        lua_pushnil(lua);
    return 1;
}

int OpenByHand(lua_State* lua)
{
    // Static, because the userdata keeps only its address and the point must outlive this call.
    static Point point;
    *static_cast<Point**>(lua_newuserdata(lua, sizeof(Point*))) = &point;
    luaL_newmetatable(lua, "Point");
    lua_pushcfunction(lua, &IndexByHand);
    // Takes the function off the stack. The metatable is then on top and the userdata below it, so
    // the next call attaches it and leaves the userdata as the module's value.
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
    return 1;
}

void Measure(benchmark::State& state, std::string_view point, std::string_view statement)
{
    Registry registry;
    RegisterReflectTypes(registry);
    registry.Add<Point>("Host.Point");
    World world(registry);
    const Ref<LuaEnvironment> lua = New<LuaEnvironment>();
    lua->AddBuiltInModule("byHand", &OpenByHand);
    constexpr int kBatch = 10'000;
    // The script makes the point once and returns a function that repeats the statement, as in
    // "for i = 1, 10000 do point:Set(1.5, 2.5, 3.5) end". Creating the point is thus not timed,
    // and crossing from C++ into Lua is spread over the batch.
    const auto loop = FromValue<Callback<void()>>(lua->Run(
        fmt::format("local point = {} return function() for i = 1, {} do {} end end", point, kBatch, statement),
        "loop"));
    // Counts each call of the loop as 10,000 iterations, so the reported time is that of one
    // statement.
    while (state.KeepRunningBatch(kBatch))
        loop();
}

constexpr std::string_view kCall = "point:Set(1.5, 2.5, 3.5)";

} // namespace

int main(int argc, char** argv)
{
    const bench::Case call{"bound method with three numbers",
                           [](benchmark::State& state) { Measure(state, "Host.Point()", kCall); }};
    const bench::Case read{"bound field read",
                           [](benchmark::State& state) { Measure(state, "Host.Point()", "local x = point.x"); }};
    const bench::Case byHand{"hand-written method (luaL_checkudata, C __index)",
                             [](benchmark::State& state) { Measure(state, "require 'byHand'", kCall); }};
    return bench::Compare(argc, argv, {{call, byHand, 1.1}, {read, byHand, 0.7}});
}
