/*
 * Drives AdManager through configured loads, displays and failures, and checks what it sends, whom
 * it answers and whether the game's sound comes back. Tests set the behaviour of the ads, let
 * world time pass, and then take the journal and the log, which empties them for the next check.
 * The manager is spawned with the fixture but starts only when the world steps, so most tests
 * first call StartAndLoad. Callbacks write into one list, which therefore shows their order as
 * well as their number.
 */
#include "engine/sound/AudioListener.h"
#include "services/AdManager.h"
#include "services/ServicesTest.h"

namespace test {
namespace {

using namespace host;
using namespace testing;

const std::string kLoadInterstitial = R"(ads load {"kind":"interstitial"})";
const std::string kLoadVideo = R"(ads load {"kind":"rewarded"})";

struct AdsTest : ServicesTest {
    /// The same settings for both kinds of ad.
    void ConfigureAds(std::string_view members)
    {
        // The members go into both objects, and doubled braces stand for single ones: "revenue":
        // 0.25 ends up under interstitial and under rewarded.
        Configure(fmt::format(R"({{"ads": {{"interstitial": {{{0}}}, "rewarded": {{{0}}}}}}})", members));
    }

    void StartAndLoad()
    {
        // Three frames cover the start and both loads. Their calls and messages are dropped so
        // that a test sees only what it causes itself.
        Step(3);
        TakeSent();
        log.TakeInfos();
    }

    // Not the opposite of IsAudible: a listener that is still paused but back at volume 1 is
    // neither, so a half restored sound fails both checks.
    static bool IsSilenced() { return AudioListener::IsPaused() && AudioListener::GetVolume() == 0; }
    static bool IsAudible() { return !AudioListener::IsPaused() && AudioListener::GetVolume() == 1; }

    void ShowVideo()
    {
        const auto finished = [this](std::string network, std::string unit, double revenue, std::string currency) {
            answers.push_back(fmt::format("{} {} {} {}", network, unit, revenue, currency));
        };
        ads.ShowVideo(finished, [this] { answers.emplace_back("failed"); });
    }

    /// Both kinds must load again after just that long.
    void ExpectRetryAfter(double seconds)
    {
        SCOPED_TRACE(seconds);
        TakeSent();
        world.Step(0);
        const double start = world.GetClock().GetTime();
        // For 2 seconds this makes seven quarter steps, up to 1.75, during which nothing may be
        // sent; the eighth must bring both loads. It ends just after a load, so calls can be
        // chained to follow a growing delay.
        while (world.GetClock().GetTime() < start + seconds - 0.25)
            world.Step(0.25);
        EXPECT_THAT(TakeSent(), IsEmpty());
        world.Step(0.25);
        EXPECT_THAT(TakeSent(), ElementsAre(kLoadInterstitial, kLoadVideo));
    }

    AdManager& ads = Spawn<AdManager>();
    std::vector<std::string> answers;
};

TEST_F(AdsTest, NothingShowsBeforeTheStartAndASecondStartLoadsNothingTwice)
{
    EXPECT_FALSE(ads.ShowInterstitial());
    ShowVideo();
    EXPECT_THAT(answers, ElementsAre("failed"));
    EXPECT_THAT(log.TakeInfos(),
                ElementsAre("showInterstitial SDK init not finished yet", "showVideo SDK init not finished yet"));

    // This callback starts the service a second time, hence two starts in the journal, but each
    // kind of ad may still load only once.
    ads.AppTrackingIOSNativeCallback("");
    Step(5);
    EXPECT_THAT(TakeSent(), ElementsAre("ads start", "ads start", kLoadInterstitial, kLoadVideo));
}

TEST_F(AdsTest, FailedAndUnreadyLoadsBackOffUntilOneIsReady)
{
    ConfigureAds(R"("loadError": "NoFill")");
    world.Step(0);
    // The wait doubles after each failure and stays at 64 seconds, which the repeated last value
    // checks.
    for (const int seconds : {2, 4, 8, 16, 32, 64, 64})
        ExpectRetryAfter(seconds);

    ConfigureAds("");
    // 260 quarter steps make 65 seconds, enough to outlast the 64 second wait still running when
    // the loads begin to succeed.
    for (int quarter = 0; quarter < 4 * 65; ++quarter)
        world.Step(0.25);
    ASSERT_TRUE(ads.m_HasInterstitialLoaded && ads.hasVideoLoaded);

    // Loaded ads that turn out not to be ready are refused and loaded again. The waits begin at 2
    // seconds, so the successful load has reset the delay.
    ConfigureAds(R"("ready": false)");
    EXPECT_FALSE(ads.ShowInterstitial());
    ShowVideo();
    EXPECT_THAT(answers, ElementsAre("failed"));
    for (const int seconds : {2, 4})
        ExpectRetryAfter(seconds);
}

TEST_F(AdsTest, AnInterstitialSilencesTheGameAndAnswersOnceTheSoundIsBack)
{
    ConfigureAds(R"("revenue": 0.25)");
    StartAndLoad();
    ads.SetInterstitialCb([&] {
        answers.emplace_back(IsAudible() ? "audible" : "silent");
        // The callback replaces itself while it is running. The three shows in this test give only
        // two answers, so a callback is used up by the show it answers.
        ads.SetInterstitialCb([&] { answers.emplace_back("next"); });
    });
    EXPECT_TRUE(ads.ShowInterstitial());
    // The first show has already used up the loaded ad, so a second one is turned down until the
    // next load.
    EXPECT_FALSE(ads.ShowInterstitial());
    EXPECT_THAT(log.TakeInfos(), ElementsAre("showInterstitial hasInterstitialLoaded is not loaded"));
    Step();
    EXPECT_TRUE(IsSilenced());
    StepSeconds(1.1);
    EXPECT_THAT(TakeSent(), ElementsAre(StartsWith("ads show"), HasSubstr(R"("revenue":"0.25")"),
                                        HasSubstr("adDisplayed"), kLoadInterstitial));

    for (int again = 0; again < 2; ++again) {
        EXPECT_TRUE(ads.ShowInterstitial());
        StepSeconds(1.1);
    }
    EXPECT_THAT(answers, ElementsAre("audible", "next"));
}

TEST_F(AdsTest, AFailedDisplayGivesTheSoundBackEvenIfTheCallbackRaises)
{
    ConfigureAds(R"("displayError": "Busy")");
    StartAndLoad();
    ads.PauseGameByAds();
    // After a failed display the callback runs before the sound is restored, unlike after a normal
    // close. What it throws ends up in the log, and neither the sound nor the next load may be
    // lost by it.
    ads.SetInterstitialCb([&] { throw Fault("raised while {}", IsSilenced() ? "silent" : "audible"); });
    EXPECT_TRUE(ads.ShowInterstitial());
    Step(2);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("raised while silent")));
    EXPECT_TRUE(IsAudible());
    EXPECT_TRUE(ads.m_HasInterstitialLoaded);
}

TEST_F(AdsTest, ARewardIsTheVideosOnlyAnswer)
{
    ConfigureAds(R"("unitId": "unit", "network": "net", "revenue": 0.5)");
    ads.RegistVideoLoadedCb([&] { answers.emplace_back("loaded"); });
    StartAndLoad();
    ShowVideo();
    Step();
    EXPECT_TRUE(IsSilenced());

    // Set while the video is still on, so that the load following it fails. That failure must be
    // logged without adding "failed" to a video that has given its reward.
    ConfigureAds(R"("network": "net", "revenue": 0.5, "loadError": "NoFill")");
    StepSeconds(1.1);
    EXPECT_TRUE(IsAudible());
    EXPECT_THAT(log.TakeInfos(), ElementsAre("OnRewardedAdLoadFailedEvent adUnitId = unit errorCode NoFill"));
    EXPECT_THAT(TakeSent(), ElementsAre(StartsWith("ads show"), HasSubstr(R"("revenue":"0.5")"), kLoadVideo));

    ConfigureAds("");
    StepSeconds(2.1);
    EXPECT_THAT(answers, ElementsAre("loaded", "net unit 0.5 USD", "loaded"));
}

TEST_F(AdsTest, AVideoClosedEarlyGivesNoAnswerAndAFailedDisplayOne)
{
    ConfigureAds(R"("reward": false)");
    StartAndLoad();
    ShowVideo();
    ConfigureAds(R"("reward": false, "loadError": "NoFill")");
    // The failed load must not be mistaken for a failure of the video, which was shown and merely
    // closed without a reward.
    StepSeconds(1.1); // Closed, and the load that follows fails.
    ConfigureAds("");
    StepSeconds(2.1);
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_TRUE(ads.hasVideoLoaded);

    ConfigureAds(R"("displayError": "Busy", "loadError": "NoFill")");
    ShowVideo();
    Step();
    EXPECT_THAT(answers, ElementsAre("failed"));
    // Long enough for the first retry after 2 seconds to fail as well, which must not repeat the
    // answer.
    StepSeconds(3);
    EXPECT_THAT(answers, ElementsAre("failed"));
}

} // namespace
} // namespace test
