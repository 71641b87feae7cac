#pragma once

#include "engine/reflect/Callback.h"
#include "engine/reflect/Table.h"

#include <memory>

struct lua_State;

namespace engine {

namespace script {
class Interpreter;
}

/// One Lua state, whose scripts reach every type that the current world's registry holds when it is made.
/// A script error is raised as a Fault with a traceback.
///
/// The state is closed when the environment is freed or the world ends, whichever comes first. Its tables and
/// functions may be held for longer; using one then raises a Fault.
class LuaEnvironment final : public Object {
public:
    /// Pushes the module's table, as a luaopen_ function does.
    using ModuleOpener = int (*)(lua_State*);
    /// What a loader gives for a module: its text, and the file that messages and tracebacks name its chunk by. The
    /// module keeps its own name in `require` and package.loaded.
    struct ModuleScript {
        std::string text;
        std::string file;
    };
    /// Gives the module of that name, or raises.
    using ModuleLoader = std::function<ModuleScript(const std::string& name)>;

    LuaEnvironment();
    ~LuaEnvironment() override;

    /// What each state may use: 1 GiB unless set otherwise, as tests do. A text that a host callback would give past
    /// it raises a LimitFault that names it, before the script function runs.
    static std::size_t GetMemoryLimit();
    static void SetMemoryLimit(std::size_t bytes);

    void AddBuiltInModule(const std::string& name, ModuleOpener open);
    /// Answers each `require` that no built-in module does. Nothing else is searched. The chunk receives the module's
    /// name and its file, as Lua's own loader passes them.
    void SetModuleLoader(ModuleLoader loader);

    /// Gives the chunk's first result. A compiled chunk is refused. Messages give the chunk's name as a file's, as in
    /// "Assets/HotUpdate/LuaScripts/GameMain.lua.txt:36: ...": Lua cuts one of more than 59 characters to "..." and its
    /// end.
    Value Run(std::string_view text, std::string_view chunkName);
    /// Compiles the chunk without running it, in a state of its own, so it needs no world. Raises a Fault with the
    /// parser's words for one that Run would refuse: "name:LINE: reason" for a syntax error.
    static void CheckChunk(std::string_view text, std::string_view name);

    Ref<Table> GetGlobals() const;
    Ref<Table> NewTable();
    /// By dotted path, as in "GameMain.update"; nil when the path names nothing.
    Value GetGlobal(std::string_view path) const;

    /// Empty when the path names no function.
    template<class Signature>
    Callback<Signature> FindFunction(std::string_view path) const
    {
        return Callback<Signature>(GetGlobal(path).AsObject().template As<Callable>());
    }

    /// The periodic clean-up: lets go of the tables and functions that the host has dropped, and gives the collector a
    /// bounded turn.
    void Tick();
    /// How many tables and functions are being kept for the host, for finding leaks. Only Tick lowers it.
    int GetHeldCount() const;

private:
    friend void Describe(Type<LuaEnvironment>&);

    std::shared_ptr<script::Interpreter> m_Interpreter;
    ModuleLoader m_ModuleLoader; // The searcher points at it, and the state closes before it goes.
};

} // namespace engine
