/*
 * Gives scripts their access to reflected properties and methods. The Find functions pass over
 * what is not marked scriptable; reading, writing and calling then run inside CallHost, so an
 * exception becomes a script error under the member's name. A call to a method with a single
 * overload first tries to read its arguments into a small array, and otherwise goes through
 * overload choice, which reads them again from the Lua stack.
 */
#include "engine/script/Members.h"

#include "engine/core/Fault.h"
#include "engine/script/Box.h"
#include "engine/script/Values.h"

#include <algorithm>

namespace engine::script {
namespace {

template<class Member>
void* GetSelf(lua_State* lua, const Member& member)
{
    return member.isStatic ? nullptr : Box::GetSelf(lua, *member.owner);
}

int CallUpvalueMethod(lua_State* lua)
{
    const auto& method = GetUpvalue<Method>(lua, 1);
    // An instance method has its object at index 1, so its arguments start at 2.
    return CallMethod(lua, method, method.isStatic ? 1 : 2);
}

/// The short way for the commonest call, which passes exactly the numbers, booleans and texts that the overload takes.
/// `values` must hold nils.
bool ReadPlainArguments(lua_State* lua, int first, const Overload& overload, std::span<Value> values)
{
    const auto count = std::ssize(overload.function.parameters);
    // With `first` at 2 and the top at 4, there are 4 - 2 + 1 = 3 arguments. Each parameter must
    // also be an input, because this way returns no outputs.
    if (count > std::ssize(values) || count != std::ssize(overload.inputs) || count != lua_gettop(lua) - first + 1)
        return false;
    for (int i = 0; i < count; ++i) {
        const TypeInfo& type = *overload.inputs[i];
        // Constructing over the old value skips its destructor, hence the need for nils. An
        // integer 3 arrives as 3.0.
        if (type.kind == TypeKind::Real && lua_type(lua, first + i) == LUA_TNUMBER)
            std::construct_at(&values[i], lua_tonumber(lua, first + i));
        else if (type.kind == TypeKind::Object || type.kind == TypeKind::Record ||
                 !HoldsPlainly(type, values[i] = Read(lua, first + i)))
            return false;
    }
    return true;
}

int PushResult(lua_State* lua, const Overload& overload, const Value& result)
{
    if (overload.function.result == &TypeOf<void>)
        return 0;
    Push(lua, result);
    return 1;
}

int ChooseAndCall(lua_State* lua, const Method& method, void* self, int first)
{
    Arguments arguments(lua, first);
    const Overload& overload = method.Choose(arguments.Get(), Caller::Script);
    std::vector<Value> outputs;
    // The result goes first: one result and two outputs return 3, while a void method returns its
    // outputs alone.
    const int results = PushResult(lua, overload, overload.Call(self, arguments.Get(), &outputs));
    for (const Value& output : outputs) {
        luaL_checkstack(lua, LUA_MINSTACK, nullptr);
        Push(lua, output);
    }
    return results + static_cast<int>(outputs.size());
}

} // namespace

// Delegating makes the destructor run if a later value cannot be read.
Arguments::Arguments(lua_State* lua, int first) : Arguments()
{
    const int last = lua_gettop(lua);
    // From index 2, a top of 25 is 24 arguments and passes; 26 raises.
    if (last - first >= kMost)
        throw Fault("more than {} arguments", kMost);
    // The count rises only after a value is built, so the destructor never touches an unbuilt one.
    for (int index = first; index <= last; ++index, ++m_Count)
        new (&m_Values[m_Count]) Value(Read(lua, index));
}

const Property* FindScriptProperty(const TypeInfo& type, std::string_view name, bool isStatic)
{
    const Property* property = type.FindProperty(name, isStatic);
    return property && property->scriptable && property->owner->scriptable ? property : nullptr;
}

const Method* FindScriptMethod(const TypeInfo& type, std::string_view name, bool isStatic)
{
    const Method* method = type.FindMethod(name, isStatic);
    const bool reachable = method && method->owner->scriptable;
    // One scriptable overload is enough. If it is the sole one, CallMethod may use it without
    // Choose.
    return reachable && std::ranges::any_of(method->overloads, &Overload::scriptable) ? method : nullptr;
}

int ReadProperty(lua_State* lua, const Property& property)
{
    return CallHost(lua, property.owner->name, property.name, [&] {
        Push(lua, property.Get(GetSelf(lua, property)));
        return 1;
    });
}

int WriteProperty(lua_State* lua, const Property& property)
{
    return CallHost(lua, property.owner->name, property.name, [&] {
        if (!property.setter || !property.scriptsMayWrite)
            throw Fault("it is read-only");
        property.Set(GetSelf(lua, property), Read(lua, 3));
        return 0;
    });
}

int CallMethod(lua_State* lua, const Method& method, int first)
{
    return CallHost(lua, method.owner->name, method.name, [&] {
        void* self = GetSelf(lua, method);
        const Overload& overload = method.overloads.front();
        // More than four parameters always take the longer way.
        if (Value plain[4]; method.overloads.size() == 1 && ReadPlainArguments(lua, first, overload, plain))
            return PushResult(lua, overload, overload.function.thunk(overload.function.target, self, plain));
        return ChooseAndCall(lua, method, self, first);
    });
}

void PushMethod(lua_State* lua, const Method& method)
{
    // The closure keeps only the address, so the Method must outlive it.
    PushPointer(lua, &method);
    lua_pushcclosure(lua, &CallUpvalueMethod, 1);
}

int RaiseNoMember(lua_State* lua, const char* owner, const char* kindOfMember)
{
    // luaL_tolstring also names keys that are not strings, such as true.
    return luaL_error(lua, "%s has no %s '%s'", owner, kindOfMember, luaL_tolstring(lua, 2, nullptr));
}

} // namespace engine::script
