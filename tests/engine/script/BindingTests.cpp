/*
 * Runs Lua scripts against C++ objects and checks the result from both sides. The fixture
 * registers Lamp and Fuse, opens the environment and creates one Lamp, which the tests reach as
 * the script global lamp and as the C++ field of that name. A failed assert in a script fails its
 * Run, while raises in a script and Raises outside look for the text of an error. What C++ has
 * dropped is freed in Lua by Tick, so the test that counts held values calls it first. Later tests
 * deal with the environment itself: modules, files, printing, random numbers and its end.
 */
#include "ScriptTest.h"
#include "engine/core/Files.h"
#include "engine/reflect/Map.h"
#include "engine/reflect/Type.h"

using namespace engine;
namespace fs = std::filesystem;
using test::Raises;
using testing::ElementsAre;

namespace {

struct Note {
    std::string text;
};

struct Lamp : Component {
    // Blink is 4 rather than 1, so passing its position in the list instead of its value would
    // show.
    enum class Mode { Steady, Blink = 4 };

    // A static outlives the fixture, so its value carries over from one test to the next.
    static inline int made = 0;

    int count = 0;
    float level = 0;
    int secret = 0;
    Mode mode = Mode::Steady;
    Note note;
    Value anything;
    Ref<SceneObject> target;
    List<int> numbers;
    Map<std::string, int> scores;
    Map<int, std::string> names;
    Callback<int(int)> callback;
    Event<int> lit;
};

void Describe(Type<Lamp>& type)
{
    type.Base<Component>();
    type.Enum<Lamp::Mode>("Mode", {{"Steady", Lamp::Mode::Steady}, {"Blink", Lamp::Mode::Blink}});
    type.Nested<Note>("Note").Field("text", &Note::text);
    type.StaticField("made", &Lamp::made);
    type.Field("count", &Lamp::count);
    // The same member under a second name: read-only holds for this name, and count can still be
    // written.
    type.Field("fixedCount", &Lamp::count).ReadOnly();
    type.Field("level", &Lamp::level);
    type.Field("secret", &Lamp::secret).Private();
    type.Field("mode", &Lamp::mode);
    type.Field("note", &Lamp::note);
    type.Field("anything", &Lamp::anything);
    type.Field("target", &Lamp::target);
    type.Field("numbers", &Lamp::numbers);
    type.Field("scores", &Lamp::scores);
    type.Field("names", &Lamp::names);
    type.Field("callback", &Lamp::callback);
    type.Field("lit", &Lamp::lit);
    type.Method("Hidden", [](Lamp&) {}).Private();
    type.Method("Fire", [](Lamp& lamp, int number) { return lamp.callback(number); });
    // The overload is chosen by what the script passes: to Lua, 1 is an integer and 1.0 a float.
    // With text alone, times is 2.
    type.StaticMethod("Pick", [](int) -> std::string { return "integer"; });
    type.StaticMethod("Pick", [](float) -> std::string { return "real"; });
    type.StaticMethod("Pick", [](const std::string& text, int times) { return text + std::to_string(times); })
        .Defaults(2);
    // rest is a result although it stands between the inputs: the script passes 7 and 2 and gets
    // back 3 and 1.
    type.StaticMethod("Divide", [](int a, int& rest, int b) {
        rest = a % b;
        return a / b;
    });
    type.StaticMethod("Kind", [](const Value& value) { return DescribeKind(value); });
}

/// Kept from scripts.
struct Fuse : Lamp {
    int amps = 0;
};

// Only the type is marked private, not its members, which must be hidden from scripts because of
// the type alone.
void Describe(Type<Fuse>& type)
{
    type.Base<Lamp>();
    type.Private();
    type.Field("amps", &Fuse::amps);
    type.Method("Blow", [](Fuse& fuse) { fuse.amps = 0; });
    type.StaticMethod("Make", [] { return 1; });
}

class Binding : public test::ScriptTest {
protected:
    // Both types are registered before the environment opens. The script leaves Lamp and lamp as
    // globals, because later scripts use them.
    Binding()
    {
        registry.Add<Lamp>("Host.Room.Lamp");
        registry.Add<Fuse>("Host.Room.Fuse");
        Open();
        lamp = FromValue<Ref<Lamp>>(Run(R"(
            Lamp = Host.Room.Lamp
            lamp = Engine.SceneObject("Lamp"):AddComponent(Lamp)
            return lamp)"));
    }

    Ref<Lamp> lamp;
};

TEST_F(Binding, ReachesInstanceAndStaticMembers)
{
    // 3.0 has to arrive as the integer 3, and 2 has to be read back as a float. A method without a
    // result returns no values, while a search that finds nothing returns one, nil. In "a\0002"
    // Lua reads the escape \000 and then the character 2.
    Run(R"lua(
        lamp.count, lamp.level, lamp.mode, Lamp.made = 3.0, 2, Lamp.Mode.Blink, 7
        assert(math.type(lamp.count) == "integer" and math.type(lamp.level) == "float" and lamp.mode == 4)
        assert(Lamp.made == 7 and lamp.target == nil and lamp.name == "Lamp")
        assert(Lamp.Pick(1) == "integer" and Lamp.Pick(1.0) == "real" and Lamp.Pick("a\0") == "a\0002")
        assert(table.concat({Lamp.Divide(7, 2)}, " ") == "3 1")
        assert(select("#", lamp.sceneObject:SetActive(true)) == 0)
        assert(select("#", lamp.transform:Find("nothing")) == 1)
        assert(lamp:GetType() == Lamp and tostring(Lamp) == "Host.Room.Lamp")
        assert(tostring(lamp.sceneObject) == "Lamp (Engine.SceneObject)")
    )lua");
    EXPECT_EQ(lamp->count, 3);
    EXPECT_EQ(lamp->mode, Lamp::Mode::Blink);
    EXPECT_EQ(Lamp::made, 7);
}

TEST_F(Binding, MisuseIsAScriptErrorThatNamesTheMember)
{
    // The second string need only occur in the error. Calling with a dot makes the first argument
    // self. 1 << 40 does not fit an int, and '1' is refused although Lua's own arithmetic would
    // convert it.
    const std::pair<const char*, const char*> cases[] = {
        {"return lamp.nothing", "test:1: Host.Room.Lamp has no member 'nothing'"},
        {"lamp.secret = 1", "has no member 'secret'"},
        {"lamp:Hidden()", "has no member 'Hidden'"},
        {"lamp.Fire = print", "has no field 'Fire'"},
        {"lamp.fixedCount = 1", "Lamp.fixedCount: it is read-only"},
        {"lamp.count = 1.5", "test:1: Host.Room.Lamp.count: expected integer"},
        {"lamp.Fire(1)", "Lamp.Fire: expected Host.Room.Lamp as self, got number"},
        {"lamp.Fire(lamp.transform, 1)", "as self, got Engine.Transform"},
        {"lamp.Fire(io.stdout, 1)", "as self"},
        {"lamp.transform:GetChild(0)", "Engine.Transform.GetChild: "},
        {"lamp:Fire(1 << 40)", "Lamp.Fire: argument 1: expected integer"},
        {"lamp:Fire('1')", "Lamp.Fire: argument 1: expected integer"},
        {"Lamp.Pick(true)", "Lamp.Pick: no overload"},
        {"Lamp.Pick(table.unpack({}, 1, 100))", "arguments"},
        {"return Host.Nothing", "Host has no static member 'Nothing'"},
        {"Lamp.Pick = nil", "has no static field 'Pick'"},
        {"Lamp()", "Host.Room.Lamp has no constructor"},
        {"return lamp.numbers[0]", "out of range"},
        {"return lamp.names.count", "has no member 'count'"},
        {"lamp.numbers = setmetatable({}, {__len = function() return 1 << 40 end})", "out of range"},
        {"error({})", "table"},
        {"local function inner() error('x') end inner()", "in local 'inner'"},
        {"end", "test:1:"},
    };
    for (const auto& misuse : cases)
        EXPECT_THAT([&] { Run(misuse.first); }, Raises(misuse.second)) << misuse.first;
}

TEST_F(Binding, RecordsAreCopiesWithOperators)
{
    // Reading position or note gives a copy, so a change reaches the lamp only when it is assigned
    // back. In the long expression the sum is (2, 2, 4); negated, doubled and divided by 4 it is
    // (-1, -1, -2).
    Run(R"lua(
        local V = Engine.Vector3
        local place = V(1, 2)
        lamp.transform.position = place
        place.x = 5
        assert(lamp.transform.position == V(1, 2, 0) and place == V(5, 2, 0) and place ~= lamp)
        assert(2 * -(V(1, 2, 3) + V.one - V(0, 1, 0)) / 4 == V(-1, -1, -2))
        assert(tostring(place) == "(5.00, 2.00, 0.00)")

        local note = lamp.note
        note.text = ("long enough for the heap"):rep(2)
        assert(lamp.note.text == "")
        lamp.note = note
        collectgarbage()
        assert(lamp.note.text == note.text)
    )lua");
}

TEST_F(Binding, ListsAndMapsAreLiveAndTablesStandInForThem)
{
    // Lists count from 0. Removing the last number while at index 0 shortens the walk, which ends
    // after index 1. A table's keys are taken in sorted order, and later ones go to the end, so
    // Count follows e. A member hides a key of the same name: scores.Count is the size, 6, not 9.
    // Integer keys sort as numbers: -1, 9, 10.
    Run(R"(
        lamp.numbers = {10, 20}
        local numbers, seen = lamp.numbers, {}
        numbers:Add(30)
        numbers[0] = 5
        assert(#numbers == 3 and numbers[2] == 30)
        for index, number in pairs(numbers) do
            seen[#seen + 1] = index .. "=" .. number
            if index == 0 then numbers:RemoveAt(2) end
        end

        lamp.scores = {d = 4, b = 2, a = 1, c = 3}
        lamp.scores.e = 5
        lamp.scores:Add("Count", 9)
        assert(lamp.scores.b == 2 and lamp.scores.missing == nil and lamp.scores.Count == 6 and #lamp.scores == 6)
        for key, score in pairs(lamp.scores) do seen[#seen + 1] = key .. score end
        assert(table.concat(seen, " ") == "0=5 1=20 a1 b2 c3 d4 e5 Count9")

        lamp.names = {[10] = "ten", [-1] = "less", [9] = "nine"}
        assert(lamp.names.Keys[0] == -1 and lamp.names.Keys[2] == 10 and lamp.names[9] == "nine")
    )");
    EXPECT_THAT(lamp->numbers.Items(), ElementsAre(5, 20));
}

TEST_F(Binding, EveryValueComesBackAsItself)
{
    // rawequal asks for the very same Lua value, not one that compares equal, even after a
    // collection. RemoveListener likewise has to recognise the function that AddListener was
    // given.
    Run(R"(
        for _, value in ipairs {{}, print, function() end, coroutine.create(print), io.stdout, Lamp, Host, lamp,
                                lamp.numbers, math.mininteger, 0.1, false} do
            lamp.anything = value
            collectgarbage()
            assert(rawequal(lamp.anything, value), tostring(value))
        end
        assert(rawequal(lamp.transform, lamp.sceneObject.transform))

        heard = 0
        local function listener(number) heard = heard + number end
        lamp.lit:AddListener(listener)
        lamp.lit:AddListener(function() lamp.lit:RemoveListener(listener) end)
    )");
    lamp->lit.Invoke(1);
    // The second listener removed the first during the call with 1, so this 10 is not added.
    lamp->lit.Invoke(10);
    EXPECT_EQ(lua->GetGlobal("heard"), Value(1));
}

TEST_F(Binding, ADestroyedObjectStaysItselfButCannotBeUsed)
{
    Run(R"(door = Engine.SceneObject("Door"); lamp.target = door; Engine.Destroy(door))");
    Step(2);
    lua->Tick();
    // While the script holds door, target gives back that same dead object; once door has been
    // collected, target reads as nil. Looking up SetActive on the dead object still works, and
    // only the call fails.
    Run(R"(
        assert(rawequal(lamp.target, door) and Lamp.Kind(door) == "a destroyed object")
        assert(tostring(door) == "destroyed Engine.SceneObject")
        raises("name: the Engine.SceneObject has been destroyed", function() return door.name end)
        raises("has been destroyed", door.SetActive, door, true)
        door = nil
        collectgarbage()
        assert(lamp.target == nil)
    )");
}

TEST_F(Binding, ScriptsSeeAClassKeptFromThemAsItsBase)
{
    Fuse& fuse = Spawn<Fuse>("Fuse");
    // Blow would set this to 0, so the 5 at the end shows that neither the colon call nor Invoke
    // by name reached it.
    fuse.amps = 5;
    lua->GetGlobals()->Set("fuse", Ref<Fuse>(&fuse));
    // GetType and tostring tell the script Lamp, whereas Kind, answered in C++, names the real
    // class.
    Run(R"lua(
        raises("Host.Room has no static member 'Fuse'", function() return Host.Room.Fuse end)
        assert(fuse:GetType() == Lamp and Lamp.Kind(fuse) == "Host.Room.Fuse")
        assert(tostring(fuse) == "Fuse (Host.Room.Lamp)" and fuse:ToString() == tostring(fuse))
        fuse.count = 2
        raises("has no member 'amps'", function() return fuse.amps end)
        raises("has no member 'Blow'", function() fuse:Blow() end)
        raises("no public method Blow", fuse.Invoke, fuse, "Blow", 0)
    )lua");
    EXPECT_EQ(fuse.count, 2);
    EXPECT_EQ(fuse.amps, 5);
}

TEST_F(Binding, CallbacksGoBothWaysAndOutliveTheirCoroutine)
{
    lamp->callback = [](int number) { return number + 1; };
    Run(R"(
        assert(lamp.callback(1) == 2)
        coroutine.wrap(function()
            lamp.callback = function(number)
                assert(select(2, coroutine.running()), "not on the main thread")
                return 10 // number
            end
            assert(lamp:Fire(5) == 2)
        end)()
        collectgarbage()
        raises("Lamp.Fire: test:6: attempt to", lamp.Fire, lamp, 0)
    )");
    EXPECT_EQ(lamp->callback(2), 5);
    EXPECT_THAT([&] { lamp->callback(0); }, Raises("stack traceback"));
}

TEST_F(Binding, ATableRunsAsARoutine)
{
    // Starting makes the first call at once. Two frames later count is 3 and MoveNext returns
    // false, so the three steps left do not call it.
    Run(R"(lamp:StartRoutine {MoveNext = function() lamp.count = lamp.count + 1; return lamp.count < 3 end})");
    EXPECT_EQ(lamp->count, 1);
    Step(5);
    EXPECT_EQ(lamp->count, 3);
}

TEST_F(Binding, RunawayRecursionAndAllocationAreScriptErrors)
{
    // Fire and the first callback call each other without end. string.rep asks for 2^31 - 2 bytes,
    // a failure that has to reach the script as an error.
    Run(R"(
        lamp.callback = function() return lamp:Fire(0) end
        raises("stack overflow", lamp.Fire, lamp, 0)

        -- Each callback starts again from the main thread's count of C calls.
        local function dive(depth)
            if depth == 0 then return lamp:Fire(0) end
            string.gsub("x", "x", function() dive(depth - 1) end)
        end
        lamp.callback = function() coroutine.wrap(dive)(40) end
        raises("stack overflow", lamp.Fire, lamp, 0)

        raises("not enough memory", string.rep, "ab", (1 << 30) - 1)
    )");
}

TEST_F(Binding, ScriptsCannotGetAtTheMachinery)
{
    // The caught functions are called with wrong arguments on purpose, and pcall ignores the
    // outcome: they may raise errors but must not bring down the process. debug.sethook is taken
    // out because the call that ends the hook is caught too. Lua runs finalizers in the reverse of
    // the order they were set, so the holder saves the note before the note's own finalizer has
    // run; reading it later must raise an error.
    Run(R"(
        assert(getmetatable(lamp) == "Host.Room.Lamp" and not pcall(setmetatable, Lamp, {}))
        assert(not (debug.setmetatable or debug.getregistry or package.loadlib or debug.getupvalue(lamp.Fire, 1)))
        debug.setupvalue(lamp.Fire, 1, 0)

        -- A hook sees every function that Lua calls, our metamethods too.
        local caught = {}
        debug.sethook(function() caught[debug.getinfo(2, "f").func] = true end, "c")
        lamp.callback = function(number) return number end
        lamp.numbers:Add(lamp:Fire(#lamp.numbers))
        for _ in pairs(lamp.numbers) do lamp.note.text = tostring(-Engine.Vector2(Lamp.made) == lamp.note) end
        debug.sethook()
        caught[debug.sethook] = nil
        for stolen in pairs(caught) do
            pcall(stolen)
            for _, self in ipairs {1, {}, io.stdout, lamp.note, lamp.transform, lamp} do
                for _, key in ipairs {"count", "text", "Pick", 0} do pcall(stolen, self, key, self) end
            end
        end

        local revived
        setmetatable({lamp.note}, {__gc = function(holder) revived = holder[1] end})
        collectgarbage()
        raises("destroyed", function() return revived.text end)
    )");
}

TEST_F(Binding, TheTickFreesWhatTheHostHasDropped)
{
    lua->Tick();
    // Taken after a Tick, as a base for the counts below: what was held before the script does not
    // matter.
    const int held = lua->GetHeldCount();
    Run(R"(
        watched = setmetatable({}, {__mode = "v"})
        lamp.callback, lamp.anything = function() return watched end, {}
        watched[1], watched[2] = lamp.callback, lamp.anything
    )");
    // A weak table does not keep its values alive, so finding both after a Tick shows that the
    // lamp's fields do.
    lua->Tick();
    EXPECT_EQ(Run("return #watched"), Value(2));
    EXPECT_EQ(lua->GetHeldCount(), held + 2);

    lamp->callback = nullptr;
    lamp->anything = nullptr;
    Step();
    lua->Tick();
    EXPECT_EQ(Run("return next(watched)"), Value());
    EXPECT_EQ(lua->GetHeldCount(), held);
}

TEST_F(Binding, HandlesOutliveTheirEnvironment)
{
    // If keep's finalizer runs as the environment closes, it must not reach the lamp: count stays
    // 0. The callback and the table still exist as handles, but using them raises an error.
    Run(R"(lamp.callback = print; keep = setmetatable({}, {__gc = function() lamp.count = 1 end}))");
    const Ref<Table> table = lua->NewTable();
    lua = nullptr;
    Step();
    EXPECT_THAT([&] { lamp->callback(1); }, Raises("closed"));
    EXPECT_THAT([&] { table->GetLength(); }, Raises("closed"));
    EXPECT_EQ(lamp->count, 0);
}

using Environment = Binding;

TEST_F(Environment, FindsGlobalsByDottedPath)
{
    Run("Game = {number = 1, twice = function(n) return 2 * n end}");
    EXPECT_EQ(lua->FindFunction<int(int)>("Game.twice")(4), 8);
    // None of these leads to a function, and the third even indexes a number. The answer is an
    // empty callback, not an error.
    for (const char* path : {"Game", "Game.number", "Game.number.x", "Game.nothing", "Nothing.update"})
        EXPECT_FALSE(lua->FindFunction<void()>(path)) << path;

    const Ref<Table> table = lua->NewTable();
    table->Set("lamp", lamp);
    lua->GetGlobals()->Set("made", table);
    EXPECT_EQ(Run("return made.lamp == lamp and made"), Value(table));
}

TEST_F(Environment, LoadsModulesThroughTheLoaderUnderTheirFilesAndOnlyAsText)
{
    const std::string compiled = Run("return string.dump(function() end)").AsString();
    lua->GetGlobals()->Set("compiled", compiled);
    lua->GetGlobals()->Set("path", folder.Write("compiled.lua", compiled).string());
    // The loader returns the text and the file name it is known by. The module name arrives as the
    // script wrote it, double dot included. The default text starts with a UTF-8 byte-order mark,
    // which has to be skipped, and puts the two arguments a module gets, its name and its file,
    // into the table it returns.
    lua->SetModuleLoader([&](const std::string& name) -> LuaEnvironment::ModuleScript {
        if (name == "missing")
            throw Fault("not in the bundle");
        if (name == "broken")
            return {"return =", "Scripts/broken.lua"};
        return {name == "compiled" ? compiled
                                   : "\xEF\xBB\xBFreturn {name = ..., file = select(2, ...), f = function() end}",
                "Scripts/a.lua"};
    });
    // A precompiled chunk is refused even when load is asked for it with mode b. load and loadfile
    // return nil and a message, which assert turns into the error that raises expects.
    Run(R"(
        local module = require "a..b"
        assert(module.name == "a..b" and module.file == "Scripts/a.lua" and package.loaded["a..b"] == module)
        assert(debug.getinfo(module.f, "S").source == "@Scripts/a.lua" and require("a..b") == module)
        raises("Scripts/broken.lua:1: unexpected symbol near '='", require, "broken")
        raises("module 'missing': not in the bundle", require, "missing")
        raises("binary chunk", require, "compiled")
        raises("binary chunk", dofile, path)
        raises("binary chunk", assert, load(compiled, "x", "b"))
        raises("binary chunk", assert, loadfile(path))
        assert(load("return lamp")() == lamp and load("return x", "x", nil, {x = 1})() == 1)
    )");
    EXPECT_THAT([&] { Run(compiled); }, Raises("binary chunk"));
}

TEST_F(Environment, TheScriptsOwnFileFunctionsSeeTheSavesOnTheirWay)
{
    // Enough on its way that the saves below are still waiting when the script looks.
    for (int i = 0; i < 20; ++i)
        SaveFile(folder / fmt::format("busy-{}", i), std::string(1 << 20, 'x'));
    const fs::path saved = folder / "saved.lua", removed = folder / "removed", moved = folder / "moved";
    SaveFile(saved, "return 'saved'");
    SaveFile(removed, "to go");
    SaveFile(moved, "to move");
    lua->GetGlobals()->Set("folder", folder.Path().string());
    Run(R"(
        local file = assert(io.open(folder .. "/saved.lua"))
        assert(file:read("a") == "return 'saved'")
        file:close()
        for line in io.lines(folder .. "/saved.lua") do assert(line == "return 'saved'") end
        assert(dofile(folder .. "/saved.lua") == "saved" and loadfile(folder .. "/saved.lua")() == "saved")
        assert(os.remove(folder .. "/removed"))
        assert(os.rename(folder .. "/moved", folder .. "/renamed"))
    )");
    // A late write can show only once the queue is empty: it would bring back removed or moved.
    FinishFileWrites();
    EXPECT_FALSE(fs::exists(removed)) << "a save landed after the script removed its file";
    EXPECT_FALSE(fs::exists(moved));
    EXPECT_EQ(ReadFile(folder / "renamed"), "to move");
}

TEST_F(Environment, PrintGoesToTheLog)
{
    Run("print('a', 1, nil, lamp.sceneObject)");
    EXPECT_THAT(log.TakeInfos(), ElementsAre("a\t1\tnil\tLamp (Engine.SceneObject)"));
}

TEST_F(Environment, RandomNumbersFollowTheWorldsSeed)
{
    // The new environment takes its seed from the world, so the world is seeded first. Drawing
    // from the full integer range makes equal results from different seeds very unlikely.
    const auto draw = [&](int seed) {
        world.GetRandom().Seed(seed);
        return New<LuaEnvironment>()->Run("return math.random(math.mininteger, math.maxinteger)", "draw");
    };
    EXPECT_EQ(draw(1), draw(1));
    EXPECT_NE(draw(1), draw(2));
    // Three entries and no 0 put random(3) at 1 to 3. By the same rule random(0) means 1 to 0, an
    // empty interval.
    Run(R"(
        local seen = {}
        for _ = 1, 100 do
            seen[math.random(3)] = true
            assert(math.random() < 1 and math.abs(math.random(-1, 1)) <= 1)
        end
        assert(#seen == 3 and not seen[0])
        raises("interval is empty", math.random, 0)
    )");
}

TEST(WorldEnd, ClosesAnEnvironmentThatOnlyItsOwnScriptHolds)
{
    Object::FreeEnded(); // What a world that ran before this one ended.
    const std::size_t live = Object::GetLiveCount();
    {
        Registry registry;
        World world(registry);
        const Ref<LuaEnvironment> lua = New<LuaEnvironment>();
        // The environment now holds a Ref to itself through its globals, so letting go of lua does
        // not free it; the end of the World has to. The locals go in reverse order: lua, world,
        // registry.
        lua->GetGlobals()->Set("environment", lua);
    }
    Object::FreeEnded();
    EXPECT_EQ(Object::GetLiveCount(), live);
}

} // namespace
