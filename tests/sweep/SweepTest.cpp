// Calls everything that scripts can reach with everything that they should not pass. sweep.lua makes the calls; this
// file gives it the registry and a world, and watches it. To sweep one type or one member:
//
//     SWEEP_ONLY=Engine.Camera.rect build/sanitize/tests/sweep/sweep_tests

#include "Watch.h"
#include "app/Game.h"
#include "engine/core/Files.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/script/LuaEnvironment.h"
#include "support/input/Player.h"
#include "support/programs/Programs.h"
#include "support/sound/Sound.h"

namespace test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// Each test case takes a shard number from 0 to 15 and hands it to the script with this count, so
// the cases and the script must share one constant.
constexpr int kShards = 16;
// Bounds the restarts: each mishap costs a process, and after twenty the rest of the shard stays
// unswept.
constexpr int kMostMishaps = 20;
constexpr Vector2Int kScreenSize{48, 32};

/// The descriptions of types as Lua tables.
class Catalogue {
public:
    explicit Catalogue(LuaEnvironment& lua) : m_Lua(lua) {}

    Ref<Table> Of(const std::vector<const TypeInfo*>& types)
    {
        return ListOf(types, [&](const TypeInfo* type) { return Of(type); });
    }

private:
    // Nil entries are skipped and the next one goes to length plus one, so the list has no holes:
    // if the second of three overloads gives nil, the third lands at index 2.
    Ref<Table> ListOf(const auto& items, auto convert)
    {
        const Ref<Table> list = m_Lua.NewTable();
        for (const auto& item : items) {
            if (const Value entry = convert(item); !entry.IsNil())
                list->SetValue(list->GetLength() + 1, entry);
        }
        return list;
    }

    Ref<Table> Fill(const Ref<Table>& table, std::initializer_list<std::pair<const char*, Value>> fields)
    {
        for (const auto& [name, value] : fields)
            table->SetValue(name, value);
        return table;
    }

    // A property closed to scripts is still listed, with `readable` and `writable` false.
    Ref<Table> Of(const Property& property)
    {
        return Fill(m_Lua.NewTable(), {{"name", property.name},
                                       {"type", Of(property.type)},
                                       {"static", property.isStatic},
                                       {"stored", property.stored},
                                       {"readable", property.scriptable},
                                       {"writable", property.scriptable && property.scriptsMayWrite &&
                                                        static_cast<bool>(property.setter)}});
    }

    Ref<Table> Of(const Method& method)
    {
        const Ref<Table> overloads = ListOf(method.overloads, [&](const Overload& overload) -> Ref<Table> {
            if (!overload.scriptable)
                return nullptr;
            // One table serves as both list and record: the inputs sit at 1, 2 and so on, the
            // result under a string key.
            return Fill(Of(overload.inputs), {{"result", Of(&overload.function.result())}});
        });
        return Fill(m_Lua.NewTable(), {{"name", method.name}, {"static", method.isStatic}, {"overloads", overloads}});
    }

    Ref<Table> Of(const TypeInfo* type)
    {
        // Indexed by the number of the TypeKind, so the names must keep the order of its
        // enumerators.
        constexpr const char* kKinds[] = {"void",   "any",  "bool",     "integer", "enum",  "real",
                                          "string", "type", "optional", "record",  "object"};
        // A null type, such as the element of a type that has none, becomes nil.
        if (!type || m_Known.contains(type))
            return type ? m_Known[type] : nullptr;
        // Recorded before it is filled, because types refer to each other: a base lists its
        // derived types and they name their base. Recorded afterwards, the recursion would never
        // end.
        const Ref<Table> table = m_Known[type] = m_Lua.NewTable();
        const auto describe = [&](const auto& member) { return Of(member); };
        const auto source = [&](const Function& conversion) { return Of(&conversion.parameters.front().type()); };
        return Fill(table, {{"name", type->name},
                            {"kind", kKinds[static_cast<int>(type->kind)]},
                            {"class", Value(*type)},
                            {"min", type->min},
                            {"max", type->max},
                            {"values", ListOf(type->enumerators, [](const Enumerator& each) { return each.value; })},
                            {"element", Of(type->element)},
                            {"key", Of(type->key)},
                            {"base", Of(type->base)},
                            {"derived", Of(type->derived)},
                            {"convertsFrom", ListOf(type->conversions, source)},
                            {"creatable", type->create || type->layout.construct},
                            {"component", type->IsA(ObjectType<Component>())},
                            {"properties", ListOf(type->properties, describe)},
                            {"methods", ListOf(type->methods, describe)}});
    }

    LuaEnvironment& m_Lua;
    std::map<const TypeInfo*, Ref<Table>> m_Known;
};

/// No text that the sweep passes leads out of the working folder, and no request gets past a proxy of an unknown kind.
void Confine(const fs::path& folder)
{
    fs::current_path(folder);
    for (const char* variable : {"http_proxy", "https_proxy"})
        setenv(variable, "nowhere://0", 1);
    // Hosts listed in these would bypass the proxy.
    for (const char* variable : {"no_proxy", "NO_PROXY"})
        unsetenv(variable);
}

/// The sample game, with a bundle and a sound under the name that the sweep uses for everything.
void Prepare(const TestGame& game)
{
    game.CopyFrom(SourceFolder() / "game");
    game.Write("Assets/HotUpdate/Res/x/x.txt", "x");
    game.Write("Resources/x.wav", MakeSoundFile(".wav", 0.2f));
    // Packed last, so that both files are there to be packed. A failed assertion leaves only this
    // function, so the caller has to check for it.
    ASSERT_THAT(game.Pack(), Succeeded());
}

/// Drags across the middle of the screen, where the sweep puts everything.
void PlayFrames(World& world)
{
    // Comes to (24, 16). The drag ends at (36, 17), still inside the screen.
    const Vector2 middle = Vector2(kScreenSize) / 2.0f;
    Pointer mouse = Pointer::Mouse();
    mouse.Press(middle);
    mouse.Post(PointerAction::Move, middle + Vector2(12, 1));
    world.Step(0.1);
    mouse.Release();
}

void DestroyEverything(World& world)
{
    for (SceneObject* object : world.GetAllObjects(Inactive::Include)) {
        // Destroying one object may take along others that are still in the list.
        if (!object->IsDestroyed())
            object->DestroyNow();
    }
}

/// What a scene file can do and a script cannot.
void Store(Value instance, const std::string& name, const Value& value)
{
    if (const TypeInfo* type = instance.GetInstanceType())
        type->FindProperty(name)->Set(instance.GetInstance(), value);
}

// Wrapping the function in std::function deduces its signature, which the inner lambda then names
// for Callback: `&Store` gives `void(Value, const std::string&, const Value&)`. An overloaded
// function or a generic lambda has no single signature to deduce.
template<class Function>
Value ForScript(Function function)
{
    return []<class Signature>(std::function<Signature> native) {
        return ToValue(Callback<Signature>(std::move(native)));
    }(std::function(function));
}

/// Leaves out the shard's first `membersDone` members.
void Sweep(const fs::path& package, int shard, int membersDone, const fs::path& folder, Progress& progress)
{
    // Has to come before the game is made, whose `data` folder is relative to the working folder.
    Confine(folder);
    setenv("LP_NUM_THREADS", "0", 1); // For so small a screen the software renderer's threads only cost time.
    const host::Game game(
        {.package = package, .data = "data", .screen = kScreenSize, .headless = true, .editAids = true});
    World& world = World::Current();

    const Ref<LuaEnvironment> lua = New<LuaEnvironment>();
    const Ref<Table> sweep = lua->NewTable();
    const char* only = std::getenv("SWEEP_ONLY");
    sweep->Set("types", Catalogue(*lua).Of(world.GetRegistry().GetTypes()));
    sweep->Set("shard", shard);
    sweep->Set("shards", kShards);
    sweep->Set("only", std::string(only ? only : ""));
    // Counts a member and says whether to sweep it. With `membersDone` at 7, the first seven calls
    // give false and the eighth true. A restart skips the right members only if the script asks in
    // the same order every time. The count lies in shared memory, where the watcher finds it after
    // a crash.
    sweep->Set("begin", ForScript([&] { return ++progress.members > membersDone; }));
    sweep->Set("announce", ForScript([&](const std::string& what) { progress.Announce(what); }));
    sweep->Set("create", ForScript([](const TypeInfo& type) { return type.Create(); }));
    sweep->Set("store", ForScript(&Store));
    sweep->Set("play", ForScript([&] { PlayFrames(world); }));
    sweep->Set("clear", ForScript([&] {
                   DestroyEverything(world);
                   lua->Tick();
                   // Seeding anew keeps the random numbers after a clear independent of how many
                   // were drawn before it.
                   world.GetRandom().Seed(0);
               }));
    lua->GetGlobals()->Set("Sweep", sweep);

    SetLogLevel(LogLevel::Off);
    // A shared_ptr calls its deleter even for a null pointer, so the level is restored also when
    // the script throws. Declared last, it goes first, and errors are logged again while Lua and
    // the game are torn down.
    const std::shared_ptr<void> restoreLog(nullptr, [](void*) { SetLogLevel(LogLevel::Error); });
    lua->Run(ReadFile(SourceFolder() / "tests/sweep/sweep.lua"), "sweep.lua");
    // Locals are destroyed after this, so a crash in teardown is reported under this text and not
    // under the last member's.
    progress.Announce("the end of the world");
}

class SweepTest : public testing::TestWithParam<int> {};

TEST_P(SweepTest, EveryMemberReturnsOrRaises)
{
    const TestGame game;
    ASSERT_NO_FATAL_FAILURE(Prepare(game));

    int membersDone = 0;
    for (int mishaps = 0; mishaps < kMostMishaps; ++mishaps) {
        // Each attempt starts in a fresh folder, without what the last one left behind.
        const TemporaryFolder folder;
        const std::optional<Mishap> mishap =
            Watch([&](Progress& progress) { Sweep(game.package, GetParam(), membersDone, folder.Path(), progress); });
        if (!mishap)
            return;
        ADD_FAILURE() << mishap->description;
        // The process went wrong before it began a new member, as in start-up or teardown. Another
        // attempt would skip the same members and get no further.
        if (mishap->member <= membersDone)
            return;
        // Also skips the member that went wrong: after a mishap at member 8, the next process
        // starts with member 9.
        membersDone = mishap->member;
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, SweepTest, testing::Range(0, kShards));

} // namespace
} // namespace test
