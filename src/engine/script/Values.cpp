/*
 * Converts between Lua stack slots and the engine's reflected Value, one switch for each
 * direction. Read picks the kind from the Lua type, and Push from the Value's own kind.
 */
#include "engine/script/Values.h"

#include "engine/script/Box.h"
#include "engine/script/Handles.h"
#include "engine/script/Scopes.h"

namespace engine::script {

Value Read(lua_State* lua, int index)
{
    switch (lua_type(lua, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
        return {};
    case LUA_TBOOLEAN:
        return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
        // Lua's integer and float subtypes stay apart: 3 becomes an Integer and 3.0 a Real.
        if (lua_isinteger(lua, index))
            return static_cast<std::int64_t>(lua_tointeger(lua, index));
        return lua_tonumber(lua, index);
    case LUA_TSTRING:
        return std::string(GetText(lua, index));
    case LUA_TTABLE:
        if (const TypeInfo* type = FindTypeOfTable(lua, index))
            return Value(*type);
        // A table that is no type's, like a userdata that is no Box, leaves the switch and becomes
        // a handle.
        break;
    case LUA_TUSERDATA:
        if (const Box* box = Box::Find(lua, index))
            return box->GetValue();
        break;
    }
    return GetHandle(lua, index);
}

void Push(lua_State* lua, const Value& value)
{
    switch (value.GetKind()) {
    case Value::Kind::Nil:
        return lua_pushnil(lua);
    case Value::Kind::Bool:
        return lua_pushboolean(lua, value.AsBool());
    case Value::Kind::Integer:
        return lua_pushinteger(lua, value.AsInteger());
    case Value::Kind::Real:
        return lua_pushnumber(lua, value.AsReal());
    case Value::Kind::String:
        return PushText(lua, value.AsString());
    case Value::Kind::Type:
        return PushTypeTable(lua, value.AsType().GetScriptView());
    case Value::Kind::Record:
        return Box::PushRecord(lua, value);
    case Value::Kind::Object:
        // The order matters: a new box is made only when neither an existing box nor a held value
        // could be pushed.
        if (!Box::PushExisting(lua, value.AsObject()) && !PushHeldValue(lua, value.AsObject()))
            Box::PushNew(lua, value.AsObject());
    }
}

} // namespace engine::script
