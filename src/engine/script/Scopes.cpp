#include "engine/script/Scopes.h"

#include "engine/reflect/Registry.h"
#include "engine/script/Members.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

// A scope's own table stays empty, so that every assignment reaches its __newindex. Its __index is a second table, of
// the constant members found so far, and only what is missing there reaches Index.
//
// A metamethod here has two upvalues: the scope's dotted name, and its type, which is null for a mere namespace.

namespace engine::script {
namespace {

// The registry's keys for two tables.
const char kNames = 0;      // Each dotted name, to its type or to a null pointer.
const char kTypeTables = 0; // Each type to its table, and each such table to its type.

const char* GetOwnName(lua_State* lua)
{
    return lua_tostring(lua, lua_upvalueindex(1));
}

const TypeInfo* GetType(lua_State* lua, int index)
{
    return static_cast<const TypeInfo*>(lua_touserdata(lua, index));
}

const TypeInfo* GetOwnType(lua_State* lua)
{
    return GetType(lua, lua_upvalueindex(2));
}

const Property* FindStaticProperty(lua_State* lua)
{
    const TypeInfo* type = GetOwnType(lua);
    return type && lua_type(lua, 2) == LUA_TSTRING ? FindScriptProperty(*type, GetText(lua, 2), true) : nullptr;
}

void PushNewScope(lua_State* lua, const std::string& name, const TypeInfo* type);

bool PushNamedScope(lua_State* lua, const std::string& name)
{
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &kNames);
    const bool exists = lua_getfield(lua, -1, name.c_str()) != LUA_TNIL;
    const TypeInfo* type = GetType(lua, -1);
    lua_pop(lua, 2);
    if (type)
        PushTypeTable(lua, *type);
    else if (exists)
        PushNewScope(lua, name, nullptr);
    return exists;
}

bool PushConstantMember(lua_State* lua, std::string_view name)
{
    if (const TypeInfo* type = GetOwnType(lua)) {
        if (const Method* method = FindScriptMethod(*type, name, true)) {
            PushMethod(lua, *method);
            return true;
        }
        const auto enumerator = std::ranges::find(type->enumerators, name, &Enumerator::name);
        if (enumerator != type->enumerators.end()) {
            lua_pushinteger(lua, enumerator->value);
            return true;
        }
    }
    return PushNamedScope(lua, fmt::format("{}.{}", GetOwnName(lua), name));
}

int Index(lua_State* lua)
{
    if (const Property* property = FindStaticProperty(lua))
        return ReadProperty(lua, *property);
    luaL_checktype(lua, 1, LUA_TTABLE);
    if (lua_type(lua, 2) != LUA_TSTRING || !PushConstantMember(lua, GetText(lua, 2)))
        return RaiseNoMember(lua, GetOwnName(lua), "static member");
    lua_pushvalue(lua, 2);
    lua_pushvalue(lua, -2);
    lua_rawset(lua, 1);
    return 1;
}

int NewIndex(lua_State* lua)
{
    const Property* property = FindStaticProperty(lua);
    return property ? WriteProperty(lua, *property) : RaiseNoMember(lua, GetOwnName(lua), "static field");
}

int Construct(lua_State* lua)
{
    const TypeInfo* type = GetOwnType(lua);
    const Method* constructor = type ? FindScriptMethod(*type, TypeInfo::kConstructor, true) : nullptr;
    return constructor ? CallMethod(lua, *constructor, 2) : luaL_error(lua, "%s has no constructor", GetOwnName(lua));
}

int ToString(lua_State* lua)
{
    lua_pushstring(lua, GetOwnName(lua));
    return 1;
}

/// Pushes an empty table and, above it, the metatable for it.
void PushTableAndMetatable(lua_State* lua, const std::string& name, const TypeInfo* type, const luaL_Reg* metamethods)
{
    lua_newtable(lua);
    lua_newtable(lua);
    PushText(lua, name);
    lua_setfield(lua, -2, "__metatable");
    PushText(lua, name);
    PushPointer(lua, type);
    luaL_setfuncs(lua, metamethods, 2);
}

void PushNewScope(lua_State* lua, const std::string& name, const TypeInfo* type)
{
    constexpr luaL_Reg kOfScope[] = {{"__newindex", &NewIndex}, {"__call", &Construct}, {"__tostring", &ToString}, {}};
    constexpr luaL_Reg kOfMembers[] = {{"__index", &Index}, {}};
    PushTableAndMetatable(lua, name, type, kOfScope);
    PushTableAndMetatable(lua, name, type, kOfMembers);
    lua_setmetatable(lua, -2);
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
}

void PushNames(lua_State* lua, const Registry& registry)
{
    lua_newtable(lua);
    const auto add = [lua](const std::string& name, const TypeInfo* type) {
        PushPointer(lua, type);
        lua_setfield(lua, -2, name.c_str());
    };
    add("Engine", nullptr);
    add("Host", nullptr);
    auto named = registry.GetTypes() | std::views::filter(&TypeInfo::scriptable);
    for (const TypeInfo* type : named) {
        for (auto dot = type->name.find('.'); dot != std::string::npos; dot = type->name.find('.', dot + 1))
            add(type->name.substr(0, dot), nullptr);
    }
    // Last, because a type may double as a namespace.
    for (const TypeInfo* type : named)
        add(type->name, type);
}

} // namespace

void OpenScopes(lua_State* lua, const Registry& registry)
{
    PushNames(lua, registry);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, &kNames);
    lua_newtable(lua);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, &kTypeTables);
    for (const char* name : {"Engine", "Host"}) {
        PushNamedScope(lua, name);
        lua_setglobal(lua, name);
    }
}

void PushTypeTable(lua_State* lua, const TypeInfo& type)
{
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &kTypeTables);
    if (lua_rawgetp(lua, -1, &type) == LUA_TNIL) {
        lua_pop(lua, 1);
        PushNewScope(lua, type.name, &type);
        lua_pushvalue(lua, -1);
        lua_rawsetp(lua, -3, &type);
        lua_pushvalue(lua, -1);
        PushPointer(lua, &type);
        lua_rawset(lua, -4);
    }
    lua_replace(lua, -2);
}

const TypeInfo* FindTypeOfTable(lua_State* lua, int index)
{
    lua_pushvalue(lua, index);
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &kTypeTables);
    lua_insert(lua, -2);
    lua_rawget(lua, -2);
    const TypeInfo* type = GetType(lua, -1);
    lua_pop(lua, 2);
    return type;
}

} // namespace engine::script
