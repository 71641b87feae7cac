/*
 * Checks the boundary between Lua and the native types in both directions. The fixture registers
 * the types, then builds a Lua environment, and the tests send Lua text through Run and read the
 * answer back as a Value. From Lua, scripts look up types, enumerators and static methods, build a
 * scene and run routines; from native code, Lua functions are converted to callback types and
 * called. The two sides of a callback check meet in Lua globals: the function leaves its arguments
 * in got and returns whatever result holds at that moment, so result has to be set before the call
 * and got read after it.
 */
#include "app/AllTypes.h"
#include "app/LuaCustomExport.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Texture2D.h"
#include "engine/script/LuaEnvironment.h"
#include "engine/ui/UIRect.h"
#include "kits/gesture/GestureRecognizer.h"
#include "support/WorldTest.h"
#include "support/input/Player.h"

namespace test {
namespace {

using namespace host;

// Each name is looked up with "Host." before it, and a name with dots counts as one name. Adjacent
// literals are joined, so each but the last ends in a space; without it, two names would fuse into
// one that is not registered.
constexpr std::string_view kExportedClasses =
    "GameLaunch LuaDestroy ResourceManager DownloadManager NetworkManager Util InputDetect SpriteButton TopUI BottomUI "
    "UIDepth AnimationEvent BackgroundClicked EventTriggerListener DoubleClick InputTouch ViewAction BackPackUI "
    "ImageAdapter LuaFingerScrollRect NestedHorizontalScrollRect BackeyManager I18Manager AnimatorActionElement "
    "AudioActionElement BGMActionElement ButtonElement ButtonPair1 ButtonPair2 ClickAndDraggingElement ClickElement "
    "ClueActionElement CombineItemAction DelayTimeElement DoubleClickElement DraggingItem DragingMoveOriginElement "
    "DragingMoveTargetElement JigsawPuzzleElement LongClickElement MiniGameBaseElement MiniGameElement "
    "MoveOriginActionElement MoveTargetActionElement PasswordGameElement PolygonClickRecvElement "
    "PolygonClickSenderElement RuleUIActionElement BoneAnimationElement TribbleClickElement VisibleActionElement "
    "RotatingTilePuzzle RotatingTilePuzzle.RotatingTileDirectionRow GiftItem keypadLocker AnimationCurveComp "
    "Game.Script.VideoPlayer.VideoLines Game.Script.VideoPlayer.VideoLine PipelineSetting AudioManager "
    "ByteAudioManager AudioForAnimation FirebaseManager AdManager "
    "AdjustManager AmplitudeManager CrossReviewManager StarkToolManager WXToolManager";

struct ScriptBoundaryTest : WorldTest {
    ScriptBoundaryTest()
    {
        RegisterAllTypes(registry);
        lua = New<LuaEnvironment>();
    }

    Value Run(std::string_view script) { return lua->Run(script, "test"); }

    // Evaluates the type's name as a Lua expression, so every table on the way to it has to exist.
    // The assertion leaves this helper alone, and a caller's loop goes on with the next type.
    void ExpectReachable(const TypeInfo& type)
    {
        SCOPED_TRACE(type.name);
        ASSERT_FALSE(Run("return " + type.name).IsNil());
        for (const Enumerator& enumerator : type.enumerators)
            EXPECT_EQ(Run(fmt::format("return {}.{}", type.name, enumerator.name)).AsInteger(), enumerator.value);
        for (const Method& method : type.methods) {
            // Only the first overload decides whether the method counts as scriptable. A name
            // beginning with a symbol is passed over, since it would not parse after the dot. The
            // function is looked up but not called.
            if (method.isStatic && method.overloads[0].scriptable && std::isalpha(method.name[0]))
                Run(fmt::format("assert(type({}.{}) == 'function')", type.name, method.name));
        }
    }

    /// Differs from a default T, and for numbers and texts from the sample before it.
    template<class T>
    T Sample()
    {
        // Raised before use, so the first number is 1 and a bool comes out true. An int, a text
        // and a float sampled in that order give 1, "a", a zero byte and "2", and 3. The zero byte
        // would cut the text short in a conversion that stops at zeros.
        ++samples;
        if constexpr (std::is_arithmetic_v<T>)
            return static_cast<T>(samples);
        else if constexpr (std::is_enum_v<T>)
            return T{1};
        else if constexpr (std::is_convertible_v<std::string, T>)
            return std::string("a\0", 2) + std::to_string(samples);
        else if constexpr (std::same_as<T, Ref<GestureRecognizer>>)
            return New<TapGestureRecognizer>();
        else if constexpr (std::derived_from<T, RefBase>)
            return Spawn<std::remove_pointer_t<decltype(T().Get())>>();
        else if constexpr (std::same_as<T, Scene>)
            return {"Hall"};
        else
            return {1, 2};
    }

    // The type_identity argument selects the overload by type alone, without building a callback
    // for it.
    template<class Result, class... Parameters, class Names>
    void ExpectStandIn(std::type_identity<Callback<Result(Parameters...), Names>>)
    {
        SCOPED_TRACE(typeid(Result(Parameters...)).name());
        // table.pack stores the count in n, so nil arguments are counted too. The global result is
        // looked up when the function runs, which lets it be set after the conversion.
        const auto callback = FromValue<Callback<Result(Parameters...), Names>>(
            Run("return function(...) got = table.pack(...) return result end"));
        // Kept by value, because parameters may be references and the same arguments are compared
        // after the call. The braces fix the sampling order from left to right.
        const std::tuple<std::remove_cvref_t<Parameters>...> arguments{Sample<std::remove_cvref_t<Parameters>>()...};
        if constexpr (std::is_void_v<Result>) {
            std::apply(callback, arguments);
        } else {
            const Result result = Sample<Result>();
            lua->GetGlobals()->Set("result", result);
            EXPECT_TRUE(std::apply(callback, arguments) == result);
        }
        ExpectGot(std::apply([](const auto&... each) { return std::vector<Value>{ToValue(each)...}; }, arguments));
    }

    // Lua counts from 1, so position is raised before each read. Both sides are compared as the
    // text of a Value, after their number has been found equal.
    void ExpectGot(const std::vector<Value>& arguments)
    {
        ASSERT_EQ(Run("return got.n").AsInteger(), std::ssize(arguments));
        for (int position = 0; const Value& argument : arguments)
            EXPECT_EQ(Run(fmt::format("return got[{}]", ++position)).ToString(), argument.ToString());
    }

    void ExpectStandIn(std::type_identity<UIRect>) { ExpectReachable(TypeOf<UIRect>()); }

    // MoveNext answers true, true, false. Five steps leave room for more calls, so a count of 3
    // shows that the routine is left alone once it has answered false.
    void ExpectStandIn(std::type_identity<Routine>)
    {
        Spawn<UIRect>().StartRoutine(
            FromValue<Routine>(Run("steps = 0 return {MoveNext = function() steps = steps + 1 return steps < 3 end}")));
        Step(5);
        EXPECT_EQ(Run("return steps").AsInteger(), 3);
    }

    // Overload resolution picks the check for each type, so a type that no overload takes does not
    // compile.
    template<class... Types>
    void ExpectStandIns(TypeList<Types...>)
    {
        (ExpectStandIn(std::type_identity<Types>()), ...);
    }

    Ref<LuaEnvironment> lua;
    int samples = 0;
};

TEST_F(ScriptBoundaryTest, ScriptsReachEveryListedTypeAndExportedClass)
{
    // The fixed size makes a lost entry fail here instead of quietly shortening the loop below.
    EXPECT_EQ(LuaCustomExport::tween_lua_call_cs_list.size(), 76u);
    for (const TypeInfo* type : LuaCustomExport::tween_lua_call_cs_list)
        ExpectReachable(*type);
    for (const std::string& name : Split(kExportedClasses, ' ')) {
        if (const TypeInfo* type = registry.Find("Host." + name))
            ExpectReachable(*type);
        else
            ADD_FAILURE() << name << " is not registered";
    }
    EXPECT_THAT([] { LuaCustomExport::CheckBindings(Registry()); }, Raises("not registered"));
}

TEST_F(ScriptBoundaryTest, AScriptBuildsAButtonThatATapDestroys)
{
    // Passed as a global, so the path needs no escaping inside the script.
    lua->GetGlobals()->Set("path", folder.Write("door.png", New<Texture2D>(100, 100)->EncodeToPNG()).string());
    Run(R"(
        local camera = Engine.SceneObject("Camera"):AddComponent(Engine.Camera)
        camera.transform.position = Engine.Vector3(1, 2, -10)
        local dispatcher = camera.sceneObject:AddComponent(Host.InputDetect)
        dispatcher.layerMask, dispatcher.penetrateObject = -1, false

        local door = Engine.SceneObject("Door")
        door.layer = Host.Util.NameToLayer("GameStage")
        door.transform.position = Engine.Vector3(1, 2, 0)
        door:AddComponent(Engine.SpriteRenderer).sprite = Host.Util.LoadSprite(path)
        door:AddComponent(Engine.BoxCollider2D)
        door:AddComponent(Host.SpriteButton).OnClick:AddListener(function(event) Engine.Destroy(door) end))");
    // Camera and door share x 1 and y 2, which puts the door in the middle of the view. The first
    // tap misses it and has to leave it standing; the second hits it.
    Pointer::Mouse().Tap({100, 100});
    EXPECT_TRUE(SceneObject::Find("Door"));
    Pointer::Mouse().Tap({960, 540});
    EXPECT_FALSE(SceneObject::Find("Door"));
}

TEST_F(ScriptBoundaryTest, AScriptsRoutineCanUseEveryWait)
{
    // MoveNext resumes the coroutine and hands the yielded wait over in Current, until the body's
    // end yields the marker "done". Each wait notes the frame in which it was resumed.
    Run(R"(
        local function routine(body)
            local resume = coroutine.wrap(function() body() return "done" end)
            return { MoveNext = function(self) self.Current = resume() return self.Current ~= "done" end }
        end
        frames = {}
        local function wait(what)
            coroutine.yield(what)
            frames[#frames + 1] = Engine.Time.frameCount
        end
        local runner = Engine.SceneObject("Runner").transform
        Engine.Time.timeScale = 0.5
        runner:StartRoutine(routine(function()
            wait(Engine.FixedStep())
            wait(Engine.EndOfFrame())
            wait(nil)
            wait(Engine.Seconds(0.1))
            wait(Engine.RealSeconds(0.1))
            wait(Engine.Until(function() return Engine.Time.frameCount == 25 end))
            wait(routine(coroutine.yield))
            wait(runner:StartRoutine(routine(function() coroutine.yield(Engine.RealSeconds(0.05)) end)))
            wait("soon")
        end)))");
    Step(40);
    // At half speed, 0.1 scaled seconds take 12 frames (4 to 16) and 0.1 real seconds take 6 (16
    // to 22). The nested routine yields nil once and costs one frame. The text "soon" is no wait:
    // it is reported, and no ninth frame follows although the steps run on to 40.
    EXPECT_THAT(FromValue<std::vector<int>>(Run("return frames")), ElementsAre(3, 3, 4, 16, 22, 25, 26, 30));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("got string")));
}

TEST_F(ScriptBoundaryTest, AScriptStandsInForEveryCallbackType)
{
    EXPECT_EQ(LuaCustomExport::cs_call_lua_list.size(), 26u);
    ExpectStandIns(LuaCustomExport::StandIns());
}

} // namespace
} // namespace test
