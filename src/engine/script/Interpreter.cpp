#include "engine/script/Interpreter.h"

#include "engine/core/Fault.h"
#include "engine/core/Memory.h"
#include "engine/core/Strings.h"

#include <cctype>
#include <cstdlib>

namespace engine::script {
namespace {

// Lua counts its nested C calls for each thread, and a callback starts again from the main thread's count. Coroutines
// and callbacks in turn would get round that limit, so the stack itself is measured.
constexpr std::uintptr_t kMostStack = 2 << 20;

int AddTraceback(lua_State* lua)
{
    constexpr std::string_view kHeading = "\nstack traceback:", kEntry = "\n\t[C]: in ?";
    const char* message = luaL_tolstring(lua, 1, nullptr);
    // An error that has come up through the host has the traceback of where it began.
    if (std::string_view(message).find(kHeading) != std::string_view::npos)
        return 1;
    luaL_traceback(lua, lua, message, 1);
    // The last frame is the host's way in, which no author can place. Without it, a chunk that does not compile has
    // nothing to trace.
    std::string_view traced = GetText(lua, -1);
    if (traced.ends_with(kEntry))
        traced.remove_suffix(kEntry.size());
    if (traced.ends_with(kHeading))
        traced.remove_suffix(kHeading.size());
    PushText(lua, traced);
    return 1;
}

} // namespace

Interpreter::Interpreter()
{
    m_Main = lua_newstate(&Allocate, this);
    if (!m_Main)
        throw Fault("no memory for a script environment");
    *static_cast<Interpreter**>(lua_getextraspace(m_Main)) = this;
}

void Interpreter::Close()
{
    if (m_Main)
        lua_close(std::exchange(m_Main, nullptr));
    handles.clear();
}

void Interpreter::RaiseClosed()
{
    throw Fault("the script environment has been closed");
}

void* Interpreter::Allocate(void* interpreter, void* block, std::size_t oldSize, std::size_t newSize)
{
    std::size_t& allocated = static_cast<Interpreter*>(interpreter)->m_Allocated;
    const std::size_t others = allocated - (block ? oldSize : 0);
    if (newSize == 0) {
        std::free(block);
        allocated = others;
        return nullptr;
    }
    void* resized = others <= mostMemory && newSize <= mostMemory - others ? std::realloc(block, newSize) : nullptr;
    if (!resized)
        return nullptr;
    allocated = others + newSize;
    // A long text is copied in whole as soon as it has its room.
    if (const std::size_t kept = block ? oldSize : 0; newSize > kept)
        FaultInLargeBlock(static_cast<char*>(resized) + kept, newSize - kept);
    return resized;
}

void Interpreter::MakeRoom(std::size_t bytes)
{
    const auto fits = [&] { return m_Allocated <= mostMemory && bytes <= mostMemory - m_Allocated; };
    if (fits())
        return;
    Protected([](lua_State* lua) { lua_gc(lua, LUA_GCCOLLECT, 0); });
    if (!fits())
        throw LimitFault("a script environment may use at most {}", ToByteCount(mostMemory));
}

// The action is not an argument because debug.getinfo lets a script get hold of this function and call it.
int Interpreter::RunPending(lua_State* lua)
{
    const Entry entry = std::exchange(Of(lua).m_Pending, {});
    if (!entry.run)
        return luaL_error(lua, "only the host may call this function");
    lua_settop(lua, 0);
    return CallHost(lua, "Engine.LuaEnvironment", "", [&] {
        entry.run(entry.action, lua);
        return 0;
    });
}

void Interpreter::Enter(Entry entry)
{
    CheckOpen();
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::uintptr_t base = m_StackBase ? m_StackBase : here;
    if (base - here > kMostStack || !lua_checkstack(m_Main, 2))
        throw Fault("stack overflow in calls between scripts and the host");

    const int top = lua_gettop(m_Main);
    const std::uintptr_t outerBase = std::exchange(m_StackBase, base);
    const Entry outerEntry = std::exchange(m_Pending, entry);
    lua_pushcfunction(m_Main, &AddTraceback);
    lua_pushcfunction(m_Main, &RunPending);
    const bool failed = lua_pcall(m_Main, 0, 0, top + 1) != LUA_OK;
    m_Pending = outerEntry;
    m_StackBase = outerBase;

    const bool explained = failed && lua_type(m_Main, -1) == LUA_TSTRING;
    const std::string message(explained ? GetText(m_Main, -1) : "");
    lua_settop(m_Main, top);
    if (failed)
        throw ScriptError("{}", explained ? message : "a script error without a message");
}

int RaiseInScript(lua_State* lua, std::string_view owner, std::string_view member, const std::exception& fault)
{
    const bool isWord = !member.empty() && std::isalpha(static_cast<unsigned char>(member.front()));
    const std::string message = fmt::format("{}{}{}: {}", owner, isWord ? "." : "", member, fault.what());
    lua_settop(lua, 0);
    return luaL_error(lua, "%s", message.c_str());
}

void LoadChunk(lua_State* lua, std::string_view text, std::string_view name)
{
    if (ParseChunk(lua, text, fmt::format("@{}", name).c_str()) != LUA_OK)
        lua_error(lua);
}

int ParseChunk(lua_State* lua, std::string_view text, const char* chunkName)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return luaL_loadbufferx(lua, text.data(), text.size(), chunkName, "t");
}

} // namespace engine::script
