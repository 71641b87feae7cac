#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/script/Interpreter.h"

// Using described members from Lua, the same for instances and for types. A static member's self is null.

namespace engine::script {

/// The values on the stack from one index up, kept off the heap.
class Arguments {
public:
    Arguments(lua_State* lua, int first);
    ~Arguments() { std::destroy_n(m_Values, m_Count); }

    std::span<Value> Get() { return {m_Values, m_Count}; }

private:
    static constexpr int kMost = 24;

    Arguments() {}

    std::size_t m_Count = 0;
    union {
        Value m_Values[kMost];
    };
};

// Null for a member that is private too.
const Property* FindScriptProperty(const TypeInfo& type, std::string_view name, bool isStatic);
const Method* FindScriptMethod(const TypeInfo& type, std::string_view name, bool isStatic);

// These serve an __index and a __newindex, and return what those do.
int ReadProperty(lua_State* lua, const Property& property);
int WriteProperty(lua_State* lua, const Property& property);

/// Calls a method from FindScriptMethod with the arguments from index `first` up, and pushes the result and the
/// outputs. Returns how many those are.
int CallMethod(lua_State* lua, const Method& method, int first);
/// Pushes the method as a function.
void PushMethod(lua_State* lua, const Method& method);

/// A script error about the key at index 2.
int RaiseNoMember(lua_State* lua, const char* owner, const char* kindOfMember);

} // namespace engine::script
