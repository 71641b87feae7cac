/*
 * Holds the shared helpers that set up the services and read their journal, and tests the
 * analytics, remote configuration, attribution, review and advertising id classes with them. A
 * test configures outcomes, calls a manager, steps the world so that pending answers arrive, and
 * then compares the journal, the log and the recorded callbacks. TakeSent and the log's Take
 * methods consume what they return, so each check covers only what happened since the one before.
 * Many tests go on stepping after the answer, to show that a late result does not answer again.
 */
#include "services/ServicesTest.h"

#include "engine/core/Files.h"
#include "engine/scene/Application.h"
#include "services/AdjustManager.h"
#include "services/AmplitudeManager.h"
#include "services/CrossReviewManager.h"
#include "services/FirebaseManager.h"
#include "services/GAIDHelper.h"
#include "services/Services.h"
#include "services/outside/Attribution.h"
#include "support/http/TestServer.h"

#include <nlohmann/json.hpp>

namespace test {

using namespace host;
using namespace testing;

void ServicesTest::Configure(std::string_view json)
{
    // Tests pass only the part below "services", as the text of one JSON object.
    world.Get<Application>().SetGameSettings({{"services", ParseJson(json)}});
}

std::vector<std::string> ServicesTest::TakeSent()
{
    const std::filesystem::path journal = folder / "data/services.jsonl";
    std::vector<std::string> sent;
    // With no journal, nothing has been sent since the last take.
    if (!exists(journal))
        return sent;
    // Trimming drops the newline at the end, which would otherwise leave an empty last line that
    // is not JSON.
    for (const std::string& line : Split(Trim(ReadFile(journal)), '\n')) {
        Json entry = ParseJson(line);
        const std::string call = entry["service"].get<std::string>() + ' ' + entry["call"].get<std::string>();
        // Service and call already stand at the front of the text, and the frame number would tie
        // every expectation to exact timing. An entry with service ads, call load and kind
        // rewarded becomes: ads load {"kind":"rewarded"}. With no other members only the two words
        // remain.
        for (const char* common : {"frame", "service", "call"})
            entry.erase(common);
        sent.push_back(entry.empty() ? call : call + ' ' + WriteJson(entry));
    }
    // Makes the next take begin with the calls that follow this one.
    remove(journal);
    return sent;
}

namespace {

struct AppPlatformTest : ServicesTest {
    // Gets the dependency check out of the way for tests about what comes after it, and drops its
    // traces from the journal and the log.
    void PassGate()
    {
        manager.Init(nullptr);
        Step();
        TakeSent();
        log.TakeInfos();
    }

    Callback<void()> Note(char letter)
    {
        // Each answer adds one letter, so a single string shows which callbacks ran, in what order
        // and how often. The callback uses the fixture and must not outlive it.
        return [this, letter] { answers += letter; };
    }

    FirebaseManager& manager = Spawn<FirebaseManager>();
    std::string answers;
};

TEST_F(AppPlatformTest, AFailedCheckStillAnswersAndLeavesTheServiceUnused)
{
    Configure(R"({"appPlatform": {"status": "UnavailableMissing"}})");
    manager.Init(Note('g'));
    manager.InitRemoteConfigLocally(R"({"plan": "local"})", Note('l'));
    // Both requests wait for the check. Once it is over, even with a failure, they are answered in
    // the order they were made, and a later request is answered at once without a step.
    EXPECT_EQ(answers, "");
    Step(5);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Could not resolve all Firebase dependencies: UnavailableMissing"));
    TakeSent();

    manager.InitRemoteConfig("{}", Note('r'));
    EXPECT_EQ(answers, "glr");
    EXPECT_EQ(manager.GetConfigValue("plan", "fallback"), "fallback");
    // The two getters differ when the service is unusable: GetConfigValue gives the caller's
    // fallback, while GetStringValue still reads the values set locally.
    EXPECT_EQ(manager.GetStringValue("plan"), "local");
    // The text is not JSON and would raise if it were parsed, so the event must be dropped before
    // that. LogPayEvent is the exception that is sent in spite of the failed check.
    manager.LogEvent("dropped", "not even parsed");
    manager.SetUserProperty("dropped", "too");
    manager.LogPayEvent(0.5f);
    EXPECT_THAT(TakeSent(),
                ElementsAre(R"(appPlatform logEvent {"name":"purchase","parameters":{"currency":"USD","value":0.5}})"));
}

TEST_F(AppPlatformTest, TheGateAnswersEvenIfItsObjectHasGone)
{
    manager.Init(Note('g'));
    // The object goes while its check is still running. The caller waiting for the answer must get
    // it all the same.
    DestroyImmediate(manager.GetSceneObject());
    Step();
    EXPECT_EQ(answers, "g");
    EXPECT_FALSE(FirebaseManager::GetInstance());
}

TEST_F(AppPlatformTest, FetchesAndActivatesForARequestMadeInsideTheGate)
{
    Configure(R"({"appPlatform": {"remoteConfig": {"plan": "b", "big": 5000000000, "rate": 0.25, "on": true}}})");
    // The request is made from within the gate's own callback, when the gate is only just opening,
    // and must still run through every stage from the defaults to activation.
    manager.Init([&] { manager.InitRemoteConfig(R"({"plan": "a", "lives": 3, "blank": ""})", Note('r')); });
    StepSeconds(4);

    EXPECT_EQ(answers, "r");
    EXPECT_THAT(TakeSent(),
                ElementsAre("appPlatform checkDependencies", "appPlatform reportUncaughtExceptionsAsFatal",
                            R"(appPlatform setDefaults {"defaults":{"plan":"a","lives":3,"blank":""}})",
                            R"(appPlatform setConfigSettings {"fetchTimeoutMs":3000,"minimumFetchIntervalMs":0})",
                            R"(appPlatform fetch {"cacheExpirySeconds":0})", "appPlatform activate"));
    // Fetched values win over the defaults: plan turns from a to b, while lives, which is not
    // fetched, keeps its default of 3.
    EXPECT_EQ(manager.GetConfigValue("plan", "fallback"), "b");
    EXPECT_EQ(manager.GetConfigValue("blank", "fallback"), "fallback");
    EXPECT_EQ(manager.GetLongValue("lives"), 3);
    // Too large for 32 bits, so the value must be kept in 64 all the way.
    EXPECT_EQ(manager.GetLongValue("big"), 5000000000);
    EXPECT_EQ(manager.GetLongValue("rate"), 0);
    EXPECT_EQ(manager.GetDoubleValue("rate"), 0.25);
    EXPECT_TRUE(manager.GetBoolValue("on"));
    EXPECT_FALSE(manager.GetBoolValue("unknown"));
}

TEST_F(AppPlatformTest, ASlowOrFailedFetchAnswersOnceWithTheDefaults)
{
    // Each case gives the settings, the second at which the answer is due, and the error logged. A
    // fetch of 5 seconds is given up after 3; one that ends badly after 1 second is answered right
    // then.
    const std::tuple<const char*, double, const char*> cases[] = {
        {R"("fetchSeconds": 5)", 3, "RemoteConfig Fetch 超时或失败！"},
        {R"("fetchSeconds": 1, "fetch": "Failure")", 1, "RemoteConfig Fetch 超时或失败！"},
        {R"("fetchSeconds": 1, "fetch": "Pending")", 1, "FetchComplete was unsuccessful\nLastFetchStatus: Pending"},
    };
    PassGate();
    for (const auto& [setting, seconds, error] : cases) {
        SCOPED_TRACE(setting);
        Configure(fmt::format(R"({{"appPlatform": {{{}, "remoteConfig": {{"plan": "b"}}}}}})", setting));
        answers.clear();
        manager.InitRemoteConfig(Dictionary{{"plan", "a"}}, Note('r'));
        // Brackets the moment of the answer: for 3 seconds there must be none at 2.9 and one by
        // 3.1.
        StepSeconds(seconds - 0.1);
        EXPECT_EQ(answers, "");
        StepSeconds(0.2);
        EXPECT_EQ(answers, "r");
        // Lets the fetch of 5 seconds finish long after it was given up. It must neither answer
        // again nor replace the default a with the fetched b.
        StepSeconds(5);
        EXPECT_EQ(answers, "r");
        EXPECT_THAT(log.TakeErrors(), ElementsAre(error));
        EXPECT_EQ(manager.GetStringValue("plan"), "a");
    }
}

TEST_F(AppPlatformTest, ALaterRequestTakesOverAndOneMadeInTheAnswerIsKept)
{
    PassGate();
    manager.InitRemoteConfig("{}", Note('1'));
    // Replaces the request before it, whose callback is then never run, so the digit 1 is missing
    // from the answers.
    manager.InitRemoteConfig("[]", Note('2'));
    Step(10);
    // The new request is made while the old one is being answered. Finishing the old one must not
    // clear it away.
    manager.InitRemoteConfig("{}", [&] { manager.InitRemoteConfig("{}", Note('3')); });
    Step(20);
    EXPECT_EQ(answers, "23");
}

TEST_F(AppPlatformTest, ARequestPendingWhenTheObjectGoesIsAnsweredOnceAsAFailedFetch)
{
    Configure(R"({"appPlatform": {"fetchSeconds": 5}})");
    for (const double secondsBeforeGoing : {0.0, 1.0}) { // While the defaults are being set, and while fetching.
        SCOPED_TRACE(secondsBeforeGoing);
        FirebaseManager& going = Spawn<FirebaseManager>();
        going.Init(nullptr);
        Step();
        answers.clear();
        // A request made in the answer finds the service gone, and is answered at once.
        going.InitRemoteConfig("{}", [&] {
            answers += 'r';
            going.InitRemoteConfig("{}", Note('n'));
        });
        StepSeconds(secondsBeforeGoing);
        DestroyImmediate(going.GetSceneObject());
        EXPECT_EQ(answers, "rn");
        // Outlasts the fetch of 5 seconds, whose result must not reach a request that has already
        // been answered.
        StepSeconds(6);
        EXPECT_EQ(answers, "rn");
        EXPECT_THAT(log.TakeErrors(), ElementsAre("RemoteConfig Fetch 超时或失败！"));
    }
}

TEST_F(AppPlatformTest, EventsFromJsonKeepNumbersAndTexts)
{
    PassGate();
    // Only numbers and texts become parameters; the boolean, the null, the array and the nested
    // object are left out. The whole number 1 stays whole next to 1.5.
    manager.LogEvent("e", R"({"z": 1, "f": 1.5, "t": "x", "b": true, "n": null, "a": [1], "o": {}})");
    manager.LogEvent("bare", std::nullopt);
    // An array has no names for parameters, so it raises an error and nothing is sent.
    EXPECT_THAT([&] { manager.LogEvent("bad", "[1]"); }, Raises("JSON object"));
    manager.SetUserProperty("level", "3");
    EXPECT_THAT(TakeSent(), ElementsAre(R"(appPlatform logEvent {"name":"e","parameters":{"z":1,"f":1.5,"t":"x"}})",
                                        R"(appPlatform logEvent {"name":"bare","parameters":{}})",
                                        R"(appPlatform setUserProperty {"name":"level","value":"3"})"));
}

TEST_F(ServicesTest, TheStoredTagSelectsTheAttributionEnvironment)
{
    AdjustManager::Init();
    // With no tag stored the first start used production; 1 selects the sandbox and 2 production
    // again. The tag is read at each Init, so it must be stored beforehand.
    for (const int tag : {1, 2}) {
        world.Get<Application>().GetSettings().SetInt("ADJUST_SANDBOX_TAG", tag);
        AdjustManager::Init();
    }
    EXPECT_THAT(TakeSent(), ElementsAre(HasSubstr("production"), HasSubstr("sandbox"), HasSubstr("production")));
}

TEST_F(ServicesTest, TokensReachTheServiceButNeitherTheJournalNorTheLog)
{
    // The token for test is an array on purpose: the error may name its path and kind but not its
    // content, and the event is tracked nonetheless.
    Configure(R"({"attribution": {"appToken": "secret1", "eventTokens": {"adRevenue": "secret2", "test": ["secret3"]}},
                  "productAnalytics": {"apiKey": "secret4"}})");
    Spawn<AmplitudeManager>();
    AdjustManager::Init();
    AdjustManager::TrackAdRevenueCustomEvent(0.5);
    AdjustManager::TrackCreatePurchase("gems");
    AdjustManager::TrackTestEvent();
    EXPECT_THAT(TakeSent(),
                ElementsAre("productAnalytics initialise", R"(attribution start {"environment":"production"})",
                            R"(attribution track {"event":"adRevenue","parameters":{"revenue":"0.5","count":"1"}})",
                            R"(attribution track {"event":"purchaseCreated","productId":"gems"})",
                            R"(attribution track {"event":"test","parameters":{"key1":"test1"}})"));
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("game.json: services/attribution/eventTokens/test: expected string, got array"));

    // Takes the place of the attribution service to see the tokens themselves, which the journal
    // leaves out.
    struct Recorder : Attribution {
        void Start(const Config& config) override { tokens += config.appToken; }
        void Track(const TrackedEvent& event) override { tokens += event.token; }
        std::string tokens;
    };
    // Shared, so that the test can still read the tokens after handing the recorder over to the
    // services.
    const auto recorder = std::make_shared<Recorder>();
    world.Get<Services>().attribution = recorder;
    AdjustManager::Init();
    AdjustManager::TrackAdRevenueCustomEvent(1);
    EXPECT_EQ(recorder->tokens, "secret1secret2");
}

TEST_F(ServicesTest, ADeferredLinkIsForwardedOnceThereIsAnAnalyticsClient)
{
    Configure(R"({"attribution": {"deferredLink": "game://door"}})");
    AdjustManager::Init();
    Step();
    EXPECT_THAT(log.TakeInfos(), ElementsAre("Deferred deeplink received: game://door"));
    // Without an analytics client the link is logged and goes no further. The second Init below
    // delivers it again, this time with a client to forward it to.
    EXPECT_THAT(TakeSent(), ElementsAre(StartsWith("attribution start")));

    Spawn<AmplitudeManager>();
    AdjustManager::Init();
    Step();
    EXPECT_EQ(TakeSent().back(),
              R"(productAnalytics logEvent {"name":"adjust_link","properties":{"url":"game://door"}})");
}

TEST_F(ServicesTest, AnalyticsPropertiesMayBeNestedOrAbsentButNotEndless)
{
    const AmplitudeManager& analytics = Spawn<AmplitudeManager>();
    TakeSent();
    analytics.LogEvent("a", R"({"list":[1,2.0,null],"map":{"on":true}})");
    // An array in place of an object is sent as null here, whereas FirebaseManager's LogEvent
    // raises an error for the same text.
    analytics.LogEvent("b", "[1]");

    const Dictionary endless;
    // The dictionary now contains itself, so writing it out would never end; the limit on nesting
    // has to stop it.
    endless.Set("self", ToValue(endless));
    EXPECT_THAT([&] { analytics.LogEvent("c", endless); }, Raises("nested"));
    // Breaks the circle, so that the dictionary no longer holds itself.
    endless.Clear();

    EXPECT_THAT(TakeSent(), ElementsAre(EndsWith(R"("a","properties":{"list":[1,2.0,null],"map":{"on":true}}})"),
                                        EndsWith(R"("b","properties":null})")));
}

TEST_F(ServicesTest, AReviewEndsAtTheStepThatFails)
{
    // With no manager spawned yet, the call must raise an error.
    EXPECT_THROW(CrossReviewManager::GotoReview(), Fault);
    Spawn<CrossReviewManager>();
    using Lines = std::vector<std::string>;
    // Each case gives the settings, the calls expected and the lines logged. A failed request
    // stops before the launch, while a failed launch has already been sent and only adds its error
    // to the log.
    const std::tuple<const char*, Lines, Lines> cases[] = {
        {"{}", {"review request", "review launch"}, {}},
        {R"({"review": {"requestError": "NoStore"}})", {"review request"}, {"RequestReviewFlow.Error = NoStore"}},
        {R"({"review": {"launchError": "Busy"}})",
         {"review request", "review launch"},
         {"LaunchReviewFlow.Error = Busy"}},
    };
    for (const auto& [settings, sent, logged] : cases) {
        Configure(settings);
        CrossReviewManager::GotoReview();
        Step(5);
        EXPECT_EQ(TakeSent(), sent);
        EXPECT_EQ(log.TakeInfos(), logged);
    }
}

TEST_F(ServicesTest, TheAdvertisingIdHonoursTheLimitAndSurvivesAFailure)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"android": {"advertisingId": "abc"}})", "abc"},
        {R"({"android": {"advertisingId": "abc", "limitAdTracking": true}})", "00000000-0000-0000-0000-000000000000"},
        {"{}", ""},
        {R"({"android": {"advertisingId": "abc", "advertisingError": "no service"}})", ""},
    };
    for (const auto& [settings, expected] : cases) {
        Configure(settings);
        // Tells an answer that is empty from one that has not come yet. The callback writes to
        // this local, so the loop must not go on before it has run.
        std::optional<std::string> id;
        GAIDHelper::FetchGAID([&](std::string answer) { id = answer; });
        StepUntil([&] { return id.has_value(); });
        EXPECT_EQ(id, expected);
    }
    // Only the case with advertisingError logs anything; an id that is simply not configured is no
    // error.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("GAID Fetch Failed: no service"));
}

} // namespace
} // namespace test
