/*
 * Gives each reflected type one Lua metatable for its boxes, made on first request and then kept
 * in the registry under the type's address. Reading or assigning a key goes through Index or
 * NewIndex, which ask PushMember for the member. It looks in the shared table of known members and
 * lets LearnMember fill that from reflection on a miss. A key that names no member goes to the
 * type's indexer. Operators, length, iteration and calls are added just for types that support
 * them.
 */
#include "engine/script/Metatables.h"

#include "engine/reflect/Callback.h"
#include "engine/reflect/Map.h"
#include "engine/script/Box.h"
#include "engine/script/Members.h"
#include "engine/script/Values.h"

// A metamethod here has two upvalues: the type, and the table of its members that scripts have used so far, where a
// method is a function and a property is a pointer.

namespace engine::script {
namespace {

// Holds for the functions that PushNewMetatable registers. Next keeps its position in the same
// slot, so it must not call PushMember.
constexpr int kMembers = lua_upvalueindex(2);

const TypeInfo& GetOwnType(lua_State* lua)
{
    return GetUpvalue<TypeInfo>(lua, 1);
}

template<class T>
T& GetSelfAs(lua_State* lua)
{
    return static_cast<T&>(*static_cast<Object*>(Box::GetSelf(lua, ObjectType<T>())));
}

// Stores the member and pops it again, so the stack is unchanged and the caller has to look it up
// once more. A property wins over a method of the same name.
bool LearnMember(lua_State* lua)
{
    // A number key is not converted to text here, so `list[1]` goes on to the indexer.
    if (lua_type(lua, 2) != LUA_TSTRING)
        return false;
    const std::string_view name = GetText(lua, 2);
    if (const Property* property = FindScriptProperty(GetOwnType(lua), name, false))
        PushPointer(lua, property);
    else if (const Method* method = FindScriptMethod(GetOwnType(lua), name, false))
        PushMethod(lua, *method);
    else
        return false;
    lua_setfield(lua, kMembers, name.data());
    return true;
}

/// Pushes the member that the key at index 2 names, or nothing if there is none, and returns its Lua type.
int PushMember(lua_State* lua)
{
    lua_pushvalue(lua, 2);
    if (const int kind = lua_rawget(lua, kMembers); kind != LUA_TNIL)
        return kind;
    // The nil has to go, because CallIndexer hands on what lies from index 2 upwards.
    lua_pop(lua, 1);
    return LearnMember(lua) ? PushMember(lua) : LUA_TNIL;
}

const Property& GetPushedProperty(lua_State* lua)
{
    return *static_cast<const Property*>(lua_touserdata(lua, -1));
}

/// Where an indexer's keys are not texts, a text can only be a misspelt member.
bool TakesText(const TypeInfo& type, const Method& indexer)
{
    return std::ranges::any_of(indexer.overloads, [&](const Overload& overload) {
        return GetDistance("", type.key ? *type.key : *overload.inputs.front()).has_value();
    });
}

int CallIndexer(lua_State* lua, std::string_view name)
{
    const TypeInfo& type = GetOwnType(lua);
    const Method* indexer = FindScriptMethod(type, name, false);
    if (!indexer || (lua_type(lua, 2) == LUA_TSTRING && !TakesText(type, *indexer)))
        return RaiseNoMember(lua, type.name.c_str(), "member");
    return CallMethod(lua, *indexer, 2);
}

int Index(lua_State* lua)
{
    switch (PushMember(lua)) {
    case LUA_TFUNCTION:
        return 1;
    case LUA_TLIGHTUSERDATA:
        return ReadProperty(lua, GetPushedProperty(lua));
    default:
        return CallIndexer(lua, TypeInfo::kIndexGetter);
    }
}

int NewIndex(lua_State* lua)
{
    lua_settop(lua, 3);
    switch (PushMember(lua)) {
    case LUA_TFUNCTION:
        return RaiseNoMember(lua, GetOwnType(lua).name.c_str(), "field");
    case LUA_TLIGHTUSERDATA:
        return WriteProperty(lua, GetPushedProperty(lua));
    default:
        return CallIndexer(lua, TypeInfo::kIndexSetter);
    }
}

int Equal(lua_State* lua)
{
    // Lua calls this also when just one operand has this metatable, so either may be no box, which
    // makes them unequal.
    const Box* a = Box::Find(lua, 1);
    const Box* b = Box::Find(lua, 2);
    return CallHost(lua, GetOwnType(lua).name, "==", [&] {
        lua_pushboolean(lua, a && b && a->GetValue() == b->GetValue());
        return 1;
    });
}

int ToString(lua_State* lua)
{
    const TypeInfo& type = GetOwnType(lua);
    // Comes first, so that the type's own ToString is not called on an instance that is gone.
    if (const Box* box = Box::Find(lua, 1); box && !box->GetInstance()) {
        lua_pushfstring(lua, "destroyed %s", type.name.c_str());
        return 1;
    }
    if (const Method* method = FindScriptMethod(type, "ToString", false))
        return CallMethod(lua, *method, 2);
    PushText(lua, type.name);
    return 1;
}

int Negate(lua_State* lua)
{
    lua_settop(lua, 1); // Lua passes the operand twice.
    // __unm is set only where ChooseMetamethods found this operator, hence no check for null.
    // Subtraction has the same sign, so the single operand tells the two apart.
    return CallMethod(lua, *GetOwnType(lua).FindMethod("-", true), 1);
}

int Call(lua_State* lua)
{
    return CallHost(lua, GetOwnType(lua).name, "()", [&] {
        Callable& callable = GetSelfAs<Callable>(lua);
        Push(lua, callable.Call(Arguments(lua, 2).Get()));
        return 1;
    });
}

template<class Container>
int Length(lua_State* lua)
{
    return CallHost(lua, GetOwnType(lua).name, "Count", [&] {
        lua_pushinteger(lua, GetSelfAs<Container>(lua).Count());
        return 1;
    });
}

// Lets Next treat lists and maps alike. A list's keys are its positions, so three elements give 0,
// 1 and 2.
std::pair<Value, Value> GetEntry(const AnyList& list, int index)
{
    return {index, list.Get(index)};
}

std::pair<Value, Value> GetEntry(const AnyMap& map, int index)
{
    return map.GetEntry(index);
}

/// Its second upvalue is the next position. The count is read at every step, so the loop may change the container.
template<class Container>
int Next(lua_State* lua)
{
    return CallHost(lua, GetOwnType(lua).name, "pairs", [&] {
        const Container& container = GetSelfAs<Container>(lua);
        const auto position = static_cast<int>(lua_tointeger(lua, lua_upvalueindex(2)));
        if (position >= container.Count())
            return 0;
        // The position moves on in the closure, so the key that Lua passes back is not needed to
        // find the next entry.
        lua_pushinteger(lua, position + 1);
        lua_replace(lua, lua_upvalueindex(2));
        const auto [key, value] = GetEntry(container, position);
        Push(lua, key);
        Push(lua, value);
        return 2;
    });
}

template<class Container>
int Pairs(lua_State* lua)
{
    lua_settop(lua, 1);
    // Each call makes a closure with a position of its own, so nested loops over one container do
    // not disturb each other.
    PushPointer(lua, &GetOwnType(lua));
    lua_pushinteger(lua, 0);
    lua_pushcclosure(lua, &Next<Container>, 2);
    lua_pushvalue(lua, 1);
    return 2;
}

std::vector<luaL_Reg> ChooseMetamethods(const TypeInfo& type)
{
    std::vector<luaL_Reg> chosen{
        {"__index", &Index}, {"__newindex", &NewIndex}, {"__eq", &Equal}, {"__tostring", &ToString}};
    if (Box::NeedsFinalizer(type))
        chosen.push_back({"__gc", &Box::Finalize});
    if (FindScriptMethod(type, "-", true))
        chosen.push_back({"__unm", &Negate});
    if (type.IsA(ObjectType<Callable>()))
        chosen.push_back({"__call", &Call});
    if (type.IsA(ObjectType<AnyList>()))
        chosen.insert(chosen.end(), {{"__len", &Length<AnyList>}, {"__pairs", &Pairs<AnyList>}});
    if (type.IsA(ObjectType<AnyMap>()))
        chosen.insert(chosen.end(), {{"__len", &Length<AnyMap>}, {"__pairs", &Pairs<AnyMap>}});
    chosen.push_back({});
    return chosen;
}

void SetOperators(lua_State* lua, const TypeInfo& type)
{
    constexpr std::pair<const char*, const char*> kOperators[] = {
        {"+", "__add"}, {"-", "__sub"}, {"*", "__mul"}, {"/", "__div"}};
    for (const auto& [sign, event] : kOperators) {
        if (const Method* method = FindScriptMethod(type, sign, true)) {
            PushMethod(lua, *method);
            lua_setfield(lua, -2, event);
        }
    }
}

void PushNewMetatable(lua_State* lua, const TypeInfo& type)
{
    lua_newtable(lua);
    PushPointer(lua, &type);
    lua_newtable(lua);
    // Every function gets the same two upvalues, so a member learnt by reading is also known when
    // writing. They are popped here, which leaves the metatable on top.
    luaL_setfuncs(lua, ChooseMetamethods(type).data(), 2);
    SetOperators(lua, type);
    // With __metatable set, a script's getmetatable returns the name and its setmetatable fails.
    for (const char* field : {"__name", "__metatable"}) {
        PushText(lua, type.name);
        lua_setfield(lua, -2, field);
    }
}

} // namespace

void PushMetatable(lua_State* lua, const TypeInfo& type)
{
    if (lua_rawgetp(lua, LUA_REGISTRYINDEX, &type) != LUA_TNIL)
        return;
    lua_pop(lua, 1);
    PushNewMetatable(lua, type);
    lua_pushvalue(lua, -1);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, &type);
}

} // namespace engine::script
