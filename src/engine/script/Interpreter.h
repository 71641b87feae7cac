#pragma once

#include "engine/reflect/Object.h"

#include <lua.hpp>

#include <memory>
#include <string_view>
#include <unordered_map>

// Two kinds of exception are about: Lua's errors and the host's Faults. Neither may cross the other side's frames, so
// every way into Lua is Interpreter::Protected and every way out of it is CallHost.

namespace engine::script {

/// Owns a Lua state, and knows which of its values the host holds.
class Interpreter : public std::enable_shared_from_this<Interpreter> {
public:
    Interpreter();
    ~Interpreter() { Close(); }
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    static Interpreter& Of(lua_State* lua) { return **static_cast<Interpreter**>(lua_getextraspace(lua)); }

    /// The finalisers that this runs can no longer reach the host.
    void Close();
    void CheckOpen() const
    {
        if (!m_Main)
            RaiseClosed();
    }

    /// Runs `action(lua)` on the main Lua thread with an empty stack, and raises a script error as a ScriptError.
    template<class Action>
    void Protected(const Action& action)
    {
        Enter({&action, [](const void* erased, lua_State* lua) { (*static_cast<const Action*>(erased))(lua); }});
    }

    /// Of every state (LuaEnvironment::SetMemoryLimit).
    static inline std::size_t mostMemory = std::size_t{1} << 30;

    /// Raises a LimitFault, which names the limit, unless `bytes` more fit in the state, if need be after a full
    /// collection.
    void MakeRoom(std::size_t bytes);

    /// The host's handles, by the address of the Lua value. The registry keeps each value under the same address.
    std::unordered_map<const void*, WeakRef<Object>> handles;

private:
    struct Entry {
        const void* action = nullptr;
        void (*run)(const void* action, lua_State* lua) = nullptr;
    };

    [[noreturn]] static void RaiseClosed();
    static void* Allocate(void* interpreter, void* block, std::size_t oldSize, std::size_t newSize);
    static int RunPending(lua_State* lua);
    void Enter(Entry entry);

    lua_State* m_Main = nullptr;
    std::size_t m_Allocated = 0;
    Entry m_Pending;
    std::uintptr_t m_StackBase = 0; // Of the outermost entry.
};

/// Raises "owner.member: reason" as a script error at the calling line.
int RaiseInScript(lua_State* lua, std::string_view owner, std::string_view member, const std::exception& fault);

/// The body of a function that scripts call: whatever it raises becomes a script error that names the member.
template<class Name, class Body>
int CallHost(lua_State* lua, const Name& owner, std::string_view member, const Body& body)
{
    try {
        Interpreter::Of(lua).CheckOpen();
        return body();
    } catch (const std::exception& fault) {
        return RaiseInScript(lua, owner, member, fault);
    }
}

inline void PushText(lua_State* lua, std::string_view text)
{
    lua_pushlstring(lua, text.data(), text.size());
}

/// Of a value that is known to be a string. Good for as long as that stays on the stack.
inline std::string_view GetText(lua_State* lua, int index)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(lua, index, &length);
    return {text, length};
}

/// Of an argument, which must be a string or a number.
inline std::string_view CheckText(lua_State* lua, int index)
{
    luaL_checkstring(lua, index);
    return GetText(lua, index);
}

inline void PushPointer(lua_State* lua, const void* pointer)
{
    lua_pushlightuserdata(lua, const_cast<void*>(pointer));
}

/// What an upvalue of the running function points at.
template<class T>
const T& GetUpvalue(lua_State* lua, int number)
{
    return *static_cast<const T*>(lua_touserdata(lua, lua_upvalueindex(number)));
}

/// Pushes the chunk as a function, or raises a script error.
void LoadChunk(lua_State* lua, std::string_view text, std::string_view name);
/// Pushes the chunk as a function, or the parser's message, and gives Lua's status. A leading byte-order mark is
/// skipped, and a compiled chunk is refused. `chunkName` is Lua's, as in "@Door.lua.txt".
int ParseChunk(lua_State* lua, std::string_view text, const char* chunkName);

} // namespace engine::script
