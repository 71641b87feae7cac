/*
 * Checks the edges where platform events and Lua scripts meet the service classes: parameters
 * turned into JSON, keyboard text passed to a field, overloads chosen by the kind of Lua value,
 * and a class that scripts must not reach. The script tests register the types before they create
 * the Lua environment, and compare the journal or the error raised with what is expected.
 */
#include "engine/script/LuaEnvironment.h"
#include "engine/script/Types.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/text/InputField.h"
#include "services/AmplitudeManager.h"
#include "services/FirebaseManager.h"
#include "services/GAIDHelper.h"
#include "services/PlatformPorts.h"
#include "services/ServicesTest.h"

namespace test {
namespace {

using namespace host;
using namespace testing;

TEST_F(ServicesTest, TheShownAgainHookPassesItsParametersAsJson)
{
    Spawn<StarkToolManager>();
    StarkToolManager& tools = *StarkToolManager::GetInstance();
    const Dictionary parameters{{"scene", "sidebar"}, {"count", 2}};
    // The first call comes before there is a callback and must pass without one.
    tools.OnShowOneParam(parameters);

    std::string received;
    tools.RegistOnShowCallback([&](std::string json) { received = json; });
    tools.OnShowOneParam(parameters);
    EXPECT_EQ(received, R"({"scene":"sidebar","count":2})");
}

TEST_F(ServicesTest, KeyboardInputReachesOnlyAFieldThatIsBeingEdited)
{
    Spawn<EventSystem>();
    InputField& field = Spawn<InputField>();
    field.SetText("old");
    ByteDanceInputField& adapter = field.GetSceneObject().AddComponent<ByteDanceInputField>();
    Step();
    adapter.OnKeyboardInput("ignored");
    EXPECT_EQ(field.GetText(), "old");
    // Selecting the field is what lets the adapter's text through; the same kind of call just
    // before left the old text alone.
    field.Select();
    adapter.OnKeyboardInput("new");
    EXPECT_EQ(field.GetText(), "new");
}

TEST_F(ServicesTest, AScriptReachesEachOverloadWithTablesTextsAndNil)
{
    RegisterScriptTypes(registry);
    const auto lua = New<LuaEnvironment>();
    Spawn<AmplitudeManager>();
    // The dependency check must be over before the script runs. What it sends is dropped, so the
    // journal holds only the script's calls.
    Spawn<FirebaseManager>().Init(nullptr);
    Step();
    TakeSent();

    // The numbers 2 and 2.0 must stay apart, and nil must select an overload just as a table or
    // text does. Each level of wide holds the level below twice, so 61 tables would unfold into
    // 2^60 leaves; the call has to refuse them instead of writing them out. Lua's error serves as
    // a callback that would raise if it were called during the run.
    lua->Run(R"(
        local platform, Parameter = Host.FirebaseManager.GetInstance(), Host.EventParameter
        platform:LogEvent("a", {Parameter("i", 2), Parameter("r", 2.0), Parameter("t", "2")})
        platform:LogEvent("b", '{"i": 1}')
        platform:LogEvent("c")
        platform:InitRemoteConfig({lives = 3})
        assert(platform:GetConfigValue("lives").LongValue == 3)
        assert(platform:GetConfigValue("lives", "none") == "3")
        assert(platform:GetConfigValue("unknown", nil) == nil)

        local analytics = Host.AmplitudeManager.GetInstance()
        analytics:LogEvent("d", {path = {1, {to = "x"}}})
        analytics:LogEvent("e", nil)

        local wide = {}
        for _ = 1, 60 do wide = {wide, wide} end
        assert(not pcall(analytics.LogEvent, analytics, "endless", {wide = wide}))

        Host.WXToolManager.shareCb = error
        Host.WXToolManager.Login(error, error))",
             "test");
    // Six entries: the refused event leaves nothing behind.
    EXPECT_THAT(TakeSent(), ElementsAre(EndsWith(R"({"i":2,"r":2.0,"t":"2"}})"), EndsWith(R"({"i":1}})"),
                                        EndsWith(R"("c","parameters":{}})"), EndsWith(R"({"lives":3}})"),
                                        EndsWith(R"({"path":[1,{"to":"x"}]}})"), EndsWith("null}")));
}

TEST_F(ServicesTest, ScriptsCannotReachTheAdvertisingIdHelper)
{
    RegisterScriptTypes(registry);
    const auto lua = New<LuaEnvironment>();
    Spawn<GAIDHelper>("Helper");
    // Gets hold of the object itself as a plain component, so the second case shows that having an
    // instance opens no way round the missing class. The variable is global because each Run is a
    // separate chunk.
    lua->Run(R"(helper = Engine.SceneObject.Find("Helper"):GetComponents(Engine.Component)[1])", "test");
    const std::pair<const char*, const char*> cases[] = {
        {"return Host.GAIDHelper", "Host has no static member 'GAIDHelper'"},
        {"helper:FetchGAID(print)", "Engine.Component has no member 'FetchGAID'"},
    };
    for (const auto& [script, error] : cases)
        EXPECT_THAT([&] { lua->Run(script, "test"); }, Raises(error)) << script;
}

} // namespace
} // namespace test
