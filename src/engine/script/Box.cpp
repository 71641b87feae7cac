#include "engine/script/Box.h"

#include "engine/core/Fault.h"
#include "engine/script/Metatables.h"
#include "engine/script/Values.h"

namespace engine::script {
namespace {

// The registry's key for the weak table of boxes by the identity of their objects.
const char kBoxes = 0;

/// A script's own finaliser can revive a box whose finaliser then runs in the middle of a call on it. An object's
/// memory lasts until the frame ends, so a record that lives in one survives that.
struct RecordKeeper final : Object {
    explicit RecordKeeper(Value record) : record(std::move(record)) {}

    Value record;
};

} // namespace

void Box::Open(lua_State* lua)
{
    lua_newtable(lua);
    lua_newtable(lua);
    lua_pushliteral(lua, "v");
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, &kBoxes);
}

Box& Box::PushEmpty(lua_State* lua, const TypeInfo& type, std::size_t extraBytes)
{
    Box* box = new (lua_newuserdata(lua, sizeof(Box) + extraBytes)) Box(type);
    PushMetatable(lua, type);
    lua_setmetatable(lua, -2);
    return *box;
}

void Box::PushRecord(lua_State* lua, const Value& record)
{
    const TypeInfo& type = *record.GetInstanceType();
    if (NeedsFinalizer(type)) {
        const Ref<RecordKeeper> keeper = New<RecordKeeper>(record);
        Box& box = PushEmpty(lua, type);
        box.m_Object = keeper;
        box.m_Record = keeper->record.GetInstance();
    } else {
        Box& box = PushEmpty(lua, type, type.layout.size);
        box.m_Record = &box + 1;
        std::memcpy(box.m_Record, record.GetInstance(), type.layout.size);
    }
}

bool Box::PushExisting(lua_State* lua, const Ref<Object>& object)
{
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &kBoxes);
    if (lua_rawgetp(lua, -1, object.GetIdentity()) == LUA_TNIL) {
        lua_pop(lua, 2);
        return false;
    }
    lua_replace(lua, -2);
    return true;
}

void Box::PushNew(lua_State* lua, const Ref<Object>& object)
{
    if (!object)
        return lua_pushnil(lua);
    PushEmpty(lua, object->GetType().GetScriptView()).m_Object = object;
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &kBoxes);
    lua_pushvalue(lua, -2);
    lua_rawsetp(lua, -2, object.GetIdentity());
    lua_pop(lua, 1);
}

int Box::Finalize(lua_State* lua)
{
    if (Box* box = Find(lua, 1)) {
        box->m_Object = nullptr;
        box->m_Record = nullptr;
    }
    return 0;
}

void Box::RaiseBadSelf(lua_State* lua, const TypeInfo& type)
{
    if (const Box* box = Find(lua, 1); box && !box->GetInstance())
        throw Fault("the {} has been destroyed", box->m_Type->name);
    throw Fault("expected {} as self, got {} (a method is called with a colon)", type.name, DescribeKind(Read(lua, 1)));
}

} // namespace engine::script
