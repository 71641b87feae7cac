#include "engine/script/Handles.h"

#include "engine/core/Fault.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/Table.h"
#include "engine/script/Values.h"

#include <algorithm>

namespace engine::script {
namespace {

// A sparse table or a __len can claim any length, and whoever asks is about to copy that many elements.
constexpr lua_Integer kLongestTable = 1 << 22;

class Handle {
public:
    Handle(lua_State* lua, int index)
        : m_Interpreter(Interpreter::Of(lua).shared_from_this()),
          m_Address(lua_topointer(lua, index)),
          m_Type(lua_type(lua, index))
    {
    }

    bool BelongsTo(lua_State* lua) const { return m_Interpreter.get() == &Interpreter::Of(lua); }

    void PushValue(lua_State* lua) const
    {
        // A plain reference outlasts the last Ref until the frame ends, and a tick may come in between.
        if (lua_rawgetp(lua, LUA_REGISTRYINDEX, m_Address) != m_Type)
            throw Fault("the {} has been released", lua_typename(lua, m_Type));
    }

protected:
    /// Runs `action(lua)` with the value at index 1.
    template<class Action>
    void Use(const Action& action) const
    {
        m_Interpreter->Protected([&](lua_State* lua) {
            PushValue(lua);
            action(lua);
        });
    }

    std::string GetTypeName() const { return lua_typename(nullptr, m_Type); }

    Interpreter& GetInterpreter() const { return *m_Interpreter; }

private:
    std::shared_ptr<Interpreter> m_Interpreter;
    const void* m_Address;
    int m_Type;
};

template<class Interface>
class HandleAs : public Interface, public Handle {
public:
    using Handle::Handle;

    std::string ToString() const override { return GetTypeName(); }
};

class ScriptFunction final : public HandleAs<Callable> {
public:
    using HandleAs::HandleAs;

    /// A text too large for the state is refused before the function runs. Each argument is dropped once the state
    /// has its copy, so that a large one is held twice at most.
    Value Call(std::span<Value> arguments) override
    {
        constexpr std::size_t kStringOverhead = 64;
        std::size_t texts = 0;
        for (const Value& argument : arguments) {
            if (argument.GetKind() == Value::Kind::String)
                texts += argument.AsString().size() + kStringOverhead;
        }
        GetInterpreter().MakeRoom(texts);
        Value result;
        Use([&](lua_State* lua) {
            const int count = static_cast<int>(arguments.size());
            luaL_checkstack(lua, count + LUA_MINSTACK, nullptr);
            for (Value& argument : arguments) {
                Push(lua, argument);
                argument = Value();
            }
            lua_call(lua, count, 1);
            result = Read(lua, -1);
        });
        return result;
    }
};

/// Numbers in their order, then the other keys by kind and text: Lua's own order differs from run to run.
bool ComesBefore(const Value& a, const Value& b)
{
    if (a.IsNumber() != b.IsNumber())
        return a.IsNumber();
    if (a.IsNumber() && a.AsReal() != b.AsReal()) // No key is NaN.
        return a.AsReal() < b.AsReal();
    return a.GetKind() != b.GetKind() ? a.GetKind() < b.GetKind() : a.ToString() < b.ToString();
}

class ScriptTable final : public HandleAs<Table> {
public:
    using HandleAs::HandleAs;

    Value GetValue(const Value& key) const override
    {
        Value value;
        Use([&](lua_State* lua) {
            Push(lua, key);
            lua_gettable(lua, 1);
            value = Read(lua, -1);
        });
        return value;
    }

    void SetValue(const Value& key, const Value& value) override
    {
        Use([&](lua_State* lua) {
            Push(lua, key);
            Push(lua, value);
            lua_settable(lua, 1);
        });
    }

    int GetLength() const override
    {
        lua_Integer length = 0;
        Use([&](lua_State* lua) { length = luaL_len(lua, 1); });
        if (length < 0 || length > kLongestTable)
            throw Fault("a table's length of {} is out of range", length);
        return static_cast<int>(length);
    }

    std::vector<std::pair<Value, Value>> GetEntries() const override
    {
        std::vector<std::pair<Value, Value>> entries;
        Use([&](lua_State* lua) {
            for (lua_pushnil(lua); lua_next(lua, 1); lua_pop(lua, 1))
                entries.emplace_back(Read(lua, 2), Read(lua, 3));
        });
        std::ranges::stable_sort(entries, ComesBefore, &std::pair<Value, Value>::first);
        return entries;
    }
};

Ref<Object> NewHandle(lua_State* lua, int index)
{
    if (lua_istable(lua, index))
        return New<ScriptTable>(lua, index);
    if (lua_isfunction(lua, index))
        return New<ScriptFunction>(lua, index);
    return New<HandleAs<Object>>(lua, index);
}

} // namespace

Ref<Object> GetHandle(lua_State* lua, int index)
{
    const void* address = lua_topointer(lua, index);
    WeakRef<Object>& known = Interpreter::Of(lua).handles[address];
    if (Ref<Object> handle = known.Lock())
        return handle;

    const Ref<Object> handle = NewHandle(lua, index);
    lua_pushvalue(lua, index);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, address);
    known = handle;
    return handle;
}

bool PushHeldValue(lua_State* lua, const Ref<Object>& object)
{
    const auto* handle = dynamic_cast<const Handle*>(object.Get());
    if (!handle || !handle->BelongsTo(lua))
        return false;
    handle->PushValue(lua);
    return true;
}

void ReleaseDroppedValues(lua_State* lua)
{
    std::erase_if(Interpreter::Of(lua).handles, [lua](const auto& entry) {
        if (entry.second.Lock())
            return false;
        lua_pushnil(lua);
        lua_rawsetp(lua, LUA_REGISTRYINDEX, entry.first);
        return true;
    });
}

} // namespace engine::script
