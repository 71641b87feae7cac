#include "engine/script/LuaEnvironment.h"

#include "engine/core/Strings.h"
#include "engine/core/Work.h"
#include "engine/reflect/Type.h"
#include "engine/scene/World.h"
#include "engine/script/Box.h"
#include "engine/script/Handles.h"
#include "engine/script/Scopes.h"
#include "engine/script/StandardLibraries.h"
#include "engine/script/Values.h"

namespace engine {

using namespace script;

namespace {

// A whole collection for a small heap; a large one takes several ticks rather than one long frame.
constexpr int kKilobytesPerStep = 1024;

/// Closes the states when the world ends. Waiting for the last Ref would not do: a script may hold that one.
class Interpreters final : public System {
public:
    explicit Interpreters(World&) {}

    std::shared_ptr<Interpreter> Add() { return m_All.emplace_back(std::make_shared<Interpreter>()); }

    void Shutdown() override
    {
        for (const std::shared_ptr<Interpreter>& interpreter : m_All)
            interpreter->Close();
    }

private:
    std::vector<std::shared_ptr<Interpreter>> m_All;
};

/// An entry of package.searchers, whose upvalue points at the loader.
int SearchWithLoader(lua_State* lua)
{
    const std::string_view name = CheckText(lua, 1);
    return CallHost(lua, fmt::format("module '{}'", name), "", [&] {
        const WorkScope work(WorkKind::ScriptChunk, name);
        // A copy, since the module may set another loader while it loads.
        const LuaEnvironment::ModuleLoader loader = GetUpvalue<LuaEnvironment::ModuleLoader>(lua, 1);
        const LuaEnvironment::ModuleScript module = loader(std::string(name));
        LoadChunk(lua, module.text, module.file);
        PushText(lua, module.file);
        return 2;
    });
}

} // namespace

LuaEnvironment::LuaEnvironment() : m_Interpreter(GetSystem<Interpreters>().Add())
{
    m_Interpreter->Protected([](lua_State* lua) {
        World& world = World::Current();
        OpenStandardLibraries(lua, world.GetRandom().Range(0, std::numeric_limits<int>::max()));
        Box::Open(lua);
        OpenScopes(lua, world.GetRegistry());
    });
}

LuaEnvironment::~LuaEnvironment()
{
    m_Interpreter->Close();
}

std::size_t LuaEnvironment::GetMemoryLimit()
{
    return Interpreter::mostMemory;
}

void LuaEnvironment::SetMemoryLimit(std::size_t bytes)
{
    Interpreter::mostMemory = bytes;
}

void LuaEnvironment::AddBuiltInModule(const std::string& name, ModuleOpener open)
{
    m_Interpreter->Protected([&](lua_State* lua) {
        luaL_getsubtable(lua, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
        lua_pushcfunction(lua, open);
        lua_setfield(lua, -2, name.c_str());
    });
}

void LuaEnvironment::SetModuleLoader(ModuleLoader loader)
{
    m_ModuleLoader = std::move(loader);
    m_Interpreter->Protected([&](lua_State* lua) {
        lua_getglobal(lua, "package");
        lua_getfield(lua, -1, "searchers");
        PushPointer(lua, &m_ModuleLoader);
        lua_pushcclosure(lua, &SearchWithLoader, 1);
        lua_seti(lua, -2, 2);
    });
}

Value LuaEnvironment::Run(std::string_view text, std::string_view chunkName)
{
    const WorkScope work(WorkKind::ScriptChunk, chunkName);
    Value result;
    m_Interpreter->Protected([&](lua_State* lua) {
        LoadChunk(lua, text, chunkName);
        lua_call(lua, 0, 1);
        result = Read(lua, -1);
    });
    return result;
}

void LuaEnvironment::CheckChunk(std::string_view text, std::string_view name)
{
    std::optional<std::string> error;
    const auto interpreter = std::make_shared<Interpreter>();
    interpreter->Protected([&](lua_State* lua) {
        // Lua would cut a long name short, with "..." in front: the chunk has none, and the name goes before the line.
        if (ParseChunk(lua, text, "=") != LUA_OK)
            error = GetText(lua, -1);
    });
    if (error)
        throw Fault("{}{}{}", name, error->starts_with(':') ? "" : ": ", *error);
}

Ref<Table> LuaEnvironment::GetGlobals() const
{
    Ref<Table> globals;
    m_Interpreter->Protected([&](lua_State* lua) {
        lua_pushglobaltable(lua);
        globals = GetHandle(lua, -1).As<Table>();
    });
    return globals;
}

Ref<Table> LuaEnvironment::NewTable()
{
    Ref<Table> table;
    m_Interpreter->Protected([&](lua_State* lua) {
        lua_newtable(lua);
        table = GetHandle(lua, -1).As<Table>();
    });
    return table;
}

Value LuaEnvironment::GetGlobal(std::string_view path) const
{
    Value found = GetGlobals();
    for (const std::string& key : Split(path, '.')) {
        const Ref<Table> table = found.AsObject().As<Table>();
        found = table ? table->GetValue(key) : Value();
    }
    return found;
}

void LuaEnvironment::Tick()
{
    m_Interpreter->Protected([](lua_State* lua) {
        ReleaseDroppedValues(lua);
        if (!lua_gc(lua, LUA_GCISRUNNING, 0))
            return;
        // One whole cycle, begun after the release, for a small heap. For a large one, the first step may only finish
        // a cycle that has already marked what was just released.
        if (lua_gc(lua, LUA_GCCOUNT, 0) <= kKilobytesPerStep)
            return static_cast<void>(lua_gc(lua, LUA_GCCOLLECT, 0));
        lua_gc(lua, LUA_GCSTEP, kKilobytesPerStep);
        lua_gc(lua, LUA_GCSTEP, kKilobytesPerStep);
    });
}

int LuaEnvironment::GetHeldCount() const
{
    return static_cast<int>(m_Interpreter->handles.size());
}

void Describe(Type<LuaEnvironment>& type)
{
    type.Summary("One Lua state, whose scripts reach every type of the registry.");
    type.Property("globals", &LuaEnvironment::GetGlobals);
    type.Property("heldCount", &LuaEnvironment::GetHeldCount);
    type.Method("Run", &LuaEnvironment::Run).Defaults("chunk");
    type.Method("NewTable", &LuaEnvironment::NewTable);
    type.Method("GetGlobal", &LuaEnvironment::GetGlobal);
    type.Method("Tick", &LuaEnvironment::Tick);
}

} // namespace engine
