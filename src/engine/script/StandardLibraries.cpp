/*
 * Opens Lua's standard libraries and then changes them in place: some functions are removed,
 * others are replaced or wrapped. Wrap keeps the original as the upvalue of a wrapper, which
 * prepares the arguments or the files and ends in RunWrapped. Chunks load as text only, print goes
 * to the log, and math.random draws from a seeded generator of this Lua state. The libraries have
 * to be open before any of this, because the changes are made to their tables.
 */
#include "engine/script/StandardLibraries.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <bit>
#include <random>

namespace engine::script {
namespace {

void Remove(lua_State* lua, const char* library, std::initializer_list<const char*> functions)
{
    lua_getglobal(lua, library);
    for (const char* function : functions) {
        lua_pushnil(lua);
        lua_setfield(lua, -2, function);
    }
    lua_pop(lua, 1);
}

/// Puts `wrapper` in the function's place, with the function as its upvalue.
void Wrap(lua_State* lua, const char* library, const char* function, lua_CFunction wrapper)
{
    lua_getglobal(lua, library);
    lua_getfield(lua, -1, function);
    lua_pushcclosure(lua, wrapper, 1);
    lua_setfield(lua, -2, function);
    lua_pop(lua, 1);
}

/// In the wrapper's own frame, because a hook could catch hold of a function that Lua calls.
int RunWrapped(lua_State* lua)
{
    // The original sees this frame's upvalues, so it must be a C function that uses none of its
    // own.
    return lua_tocfunction(lua, lua_upvalueindex(1))(lua);
}

/// A script that reaches a file on its own reads what it saved there, and a save on its way does not land later over
/// what it writes or removes.
void FinishSavesOf(lua_State* lua, int paths)
{
    for (int index = 1; index <= std::min(paths, lua_gettop(lua)); ++index) {
        if (lua_type(lua, index) == LUA_TSTRING)
            FinishFileWrite(std::string(GetText(lua, index)));
    }
}

template<int Paths>
int AfterSaves(lua_State* lua)
{
    FinishSavesOf(lua, Paths);
    return RunWrapped(lua);
}

template<int ModeIndex, int Paths = 0>
int LoadTextOnly(lua_State* lua)
{
    FinishSavesOf(lua, Paths);
    // Pads with nil up to the mode and no further, because load treats an environment that is
    // given as nil unlike one that is left out.
    lua_settop(lua, std::max(lua_gettop(lua), ModeIndex));
    lua_pushliteral(lua, "t");
    lua_replace(lua, ModeIndex);
    return RunWrapped(lua);
}

int DoTextFile(lua_State* lua)
{
    const char* path = luaL_checkstring(lua, 1);
    lua_settop(lua, 1);
    FinishSavesOf(lua, 1);
    if (luaL_loadfilex(lua, path, "t") != LUA_OK)
        return lua_error(lua);
    lua_call(lua, 0, LUA_MULTRET);
    return lua_gettop(lua) - 1;
}

int ForLuaFunctionsOnly(lua_State* lua)
{
    // The wrappers hold the original functions as upvalues, and this keeps them from being read or
    // replaced.
    return lua_iscfunction(lua, 1) ? 0 : RunWrapped(lua);
}

int Print(lua_State* lua)
{
    const int count = lua_gettop(lua);
    luaL_Buffer line;
    luaL_buffinit(lua, &line);
    for (int index = 1; index <= count; ++index) {
        if (index > 1)
            luaL_addchar(&line, '\t');
        luaL_tolstring(lua, index, nullptr);
        luaL_addvalue(&line);
    }
    luaL_pushresult(&line);
    WriteLog(LogLevel::Info, GetText(lua, -1));
    return 0;
}

using Generator = std::mt19937_64;

Generator& GetGenerator(lua_State* lua)
{
    return *static_cast<Generator*>(lua_touserdata(lua, lua_upvalueindex(1)));
}

int Random(lua_State* lua)
{
    const int count = lua_gettop(lua);
    luaL_argcheck(lua, count <= 2, 3, "wrong number of arguments");
    const std::uint64_t bits = GetGenerator(lua)();
    if (count == 0) {
        // The upper 53 bits fill a double exactly, which gives 0 up to 1 - 2^-53, never 1.
        lua_pushnumber(lua, static_cast<double>(bits >> 11) * 0x1p-53);
        return 1;
    }
    const lua_Integer low = count == 2 ? luaL_checkinteger(lua, 1) : 1;
    const lua_Integer high = luaL_checkinteger(lua, count);
    luaL_argcheck(lua, low <= high, count, "interval is empty");
    const std::uint64_t choices = static_cast<std::uint64_t>(high) - low + 1; // Zero for all of them.
    // For random(3, 7) there are 5 choices, and bits of 12 give 3 + 12 % 5 = 5. The sum is
    // unsigned, so it wraps to the right number for a negative low.
    lua_pushinteger(lua, static_cast<lua_Integer>(low + (choices == 0 ? bits : bits % choices)));
    return 1;
}

int SeedRandom(lua_State* lua)
{
    GetGenerator(lua).seed(std::bit_cast<std::uint64_t>(luaL_checknumber(lua, 1)));
    return 0;
}

// Lua's own uses the C library's generator, which anything in the process may draw from.
void ReplaceRandom(lua_State* lua, std::uint64_t seed)
{
    static_assert(std::is_trivially_destructible_v<Generator>);
    constexpr luaL_Reg kFunctions[] = {{"random", &Random}, {"randomseed", &SeedRandom}, {}};
    lua_getglobal(lua, "math");
    new (lua_newuserdata(lua, sizeof(Generator))) Generator(seed);
    // Both functions share the userdata as upvalue, so randomseed acts on what random draws from.
    luaL_setfuncs(lua, kFunctions, 1);
    lua_pop(lua, 1);
}

void RemoveFileSearchers(lua_State* lua)
{
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "searchers");
    // Keeps the first searcher, which looks in package.preload. Going backwards leaves no hole in
    // the list.
    for (lua_Integer index = luaL_len(lua, -1); index > 1; --index) {
        lua_pushnil(lua);
        lua_rawseti(lua, -2, index);
    }
    lua_pop(lua, 2);
}

} // namespace

void OpenStandardLibraries(lua_State* lua, std::uint64_t seed)
{
    luaL_openlibs(lua);
    lua_register(lua, "print", &Print);
    ReplaceRandom(lua, seed);

    // The numbers are argument positions: load has its mode third, loadfile second after the path.
    Wrap(lua, "_G", "load", &LoadTextOnly<3>);
    Wrap(lua, "_G", "loadfile", &LoadTextOnly<2, 1>);
    lua_register(lua, "dofile", &DoTextFile);
    Remove(lua, "_G", {"loadstring"});
    Remove(lua, "package", {"loadlib"});
    RemoveFileSearchers(lua);
    for (const char* function : {"open", "lines", "input", "output"})
        Wrap(lua, "io", function, &AfterSaves<1>);
    Wrap(lua, "os", "remove", &AfterSaves<1>);
    Wrap(lua, "os", "rename", &AfterSaves<2>);

    // getmetatable here would ignore __metatable, and getregistry would open the registry, where
    // the types' metatables and the protobuf schema lie.
    Remove(lua, "debug",
           {"debug", "getlocal", "setlocal", "getmetatable", "setmetatable", "getregistry", "getuservalue",
            "setuservalue", "upvalueid"});
    Wrap(lua, "debug", "getupvalue", &ForLuaFunctionsOnly);
    Wrap(lua, "debug", "setupvalue", &ForLuaFunctionsOnly);
}

} // namespace engine::script
