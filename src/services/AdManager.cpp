/*
 * Runs the ad SDK for two kinds of ad, each with its own loaded flag, retry count and callbacks.
 * Once the SDK has started, each kind is subscribed and loaded, and from then on events drive the
 * work: a failed load is retried after a growing delay, and an ad that closes or fails to show
 * leads to the next load. Showing an ad uses up its loaded flag, which only a later load that ends
 * ready sets again. Displayed ads silence the game until they close.
 */
#include "services/AdManager.h"

#include "engine/reflect/Type.h"
#include "engine/sound/AudioListener.h"
#include "services/AdjustManager.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"

// The scripts' callbacks are guarded throughout: a fault in one must not leave the game muted or without its next ad.

namespace host {
namespace {

AdMediation& Sdk()
{
    return *GetSystem<Services>().ads;
}

float BackOffSeconds(int failures)
{
    // Doubles with each failure: 2 seconds after the first, 4 after the second, and 64 from the
    // sixth on. The cap also keeps the shift within the range of an int.
    return static_cast<float>(1 << std::min(6, failures));
}

} // namespace

void AdManager::OnStart()
{
    // Both ids must be read before the SDK starts, because its completion begins the loads that
    // use them.
    m_InterstitialID = ServiceSettings("ads/interstitial").GetText("unitId");
    m_VideoID = ServiceSettings("ads/rewarded").GetText("unitId");
    StartSdk();
}

void AdManager::AppTrackingIOSNativeCallback(const std::string&)
{
    LogInfo("---------AppTrackingIOSNativeCallback");
    StartSdk();
}

void AdManager::StartSdk()
{
    Sdk().Start([self = Ref<AdManager>(this)] {
        // Both OnStart and the tracking callback come here, so the start may complete twice. The
        // flag lets only the first completion subscribe and load.
        if (self && !self->m_HasSDKInit)
            self->OnSdkInitialised();
    });
}

void AdManager::OnSdkInitialised()
{
    m_HasSDKInit = true;
    // Each kind is subscribed before its first load, so that the result of that load finds a
    // handler.
    Subscribe(AdKind::Interstitial, &AdManager::OnInterstitialEvent);
    PrepareInterstitial();
    Subscribe(AdKind::Rewarded, &AdManager::OnVideoEvent);
    PrepareVideo();
}

void AdManager::Subscribe(AdKind kind, void (AdManager::*handler)(const AdEvent&))
{
    // The subscription holds only a weak reference, so it does not keep the component alive; an
    // event that finds it gone is dropped.
    Sdk().Subscribe(kind, [weak = WeakRef<AdManager>(this), handler](const AdEvent& event) {
        if (const Ref<AdManager> self = weak.Lock())
            (*self.*handler)(event);
    });
}

void AdManager::PauseGameByAds()
{
    AudioListener::SetPaused(true);
    AudioListener::SetVolume(0);
}

void AdManager::ResumeGameByAds()
{
    AudioListener::SetPaused(false);
    // Sets full volume, not the volume from before the pause.
    AudioListener::SetVolume(1);
}

void AdManager::PrepareInterstitial()
{
    LogInfo("PrepareInterstitial m_InterstitialID = {}", m_InterstitialID);
    Sdk().Load(AdKind::Interstitial, m_InterstitialID);
}

bool AdManager::IsInterstitialReady() const
{
    return Sdk().IsReady(AdKind::Interstitial, m_InterstitialID);
}

void AdManager::RetryLoadInterstitial()
{
    m_HasInterstitialLoaded = false;
    // The method is given as text, so the compiler will not notice a rename. The count rises
    // before the delay is worked out, which makes the first delay 2 seconds.
    Invoke("PrepareInterstitial", BackOffSeconds(++m_RetryInterstitialAttempt));
}

// True means only that the SDK was asked to show the ad; how it went arrives later in
// OnInterstitialEvent.
bool AdManager::ShowInterstitial()
{
    if (!m_HasSDKInit) {
        LogInfo("showInterstitial SDK init not finished yet");
        return false;
    }
    // Takes the flag whatever follows, so one load allows one attempt. If the SDK then says that
    // the ad is not ready after all, a new load is started and the caller gets false.
    if (!std::exchange(m_HasInterstitialLoaded, false)) {
        LogInfo("showInterstitial hasInterstitialLoaded is not loaded");
        return false;
    }
    if (!IsInterstitialReady()) {
        PrepareInterstitial();
        return false;
    }
    Sdk().Show(AdKind::Interstitial, m_InterstitialID);
    return true;
}

void AdManager::OnInterstitialEvent(const AdEvent& event)
{
    switch (event.kind) {
    case AdEvent::Kind::Loaded:
        OnInterstitialLoaded();
        break;
    case AdEvent::Kind::LoadFailed:
        RetryLoadInterstitial();
        break;
    case AdEvent::Kind::Displayed:
        PauseGameByAds();
        break;
    case AdEvent::Kind::DisplayFailed:
        // The flag is cleared before the new load is asked for, so that it cannot wipe out that
        // load's result. The callback is guarded, so the sound comes back even if it faults.
        m_HasInterstitialLoaded = false;
        PrepareInterstitial();
        AnswerInterstitial();
        ResumeGameByAds();
        break;
    case AdEvent::Kind::Hidden:
        m_HasInterstitialLoaded = false;
        PrepareInterstitial();
        ResumeGameByAds();
        AnswerInterstitial();
        break;
    case AdEvent::Kind::RevenuePaid:
        AdjustManager::TrackAdRevenueCustomEvent(event.revenue);
        AdjustManager::TrackDisplayAd();
        break;
    case AdEvent::Kind::RewardReceived:
        break;
    }
}

void AdManager::OnInterstitialLoaded()
{
    // A load reported as done still counts as a failure if the SDK does not call the ad ready.
    // Only a ready ad resets the delay.
    if (!IsInterstitialReady()) {
        RetryLoadInterstitial();
        return;
    }
    m_HasInterstitialLoaded = true;
    m_RetryInterstitialAttempt = 0;
}

void AdManager::AnswerInterstitial()
{
    Guarded("interstitial callback", [this] { m_InterstitialCb.CallOnce(); });
}

void AdManager::PrepareVideo()
{
    Sdk().Load(AdKind::Rewarded, m_VideoID);
}

bool AdManager::IsRewardReady() const
{
    return Sdk().IsReady(AdKind::Rewarded, m_VideoID);
}

void AdManager::RetryLoadVideo()
{
    hasVideoLoaded = false;
    Invoke("PrepareVideo", BackOffSeconds(++m_RetryVideoAttempt));
}

// When the video cannot be shown, `failedCb` is run directly and the stored callbacks stay as they
// were. Otherwise both are stored, and OnVideoEvent decides which one runs.
void AdManager::ShowVideo(RewardCallback finishedCb, Callback<void()> failedCb)
{
    if (!m_HasSDKInit || !hasVideoLoaded) {
        LogInfo("showVideo SDK init not finished yet");
        failedCb.CallIfSet();
        return;
    }
    hasVideoLoaded = false;
    if (!IsRewardReady()) {
        Guarded("video failure callback", [&] { failedCb.CallIfSet(); });
        PrepareVideo();
        return;
    }
    Sdk().Show(AdKind::Rewarded, m_VideoID);
    m_VideoFinishedCb = std::move(finishedCb);
    m_VideoFailedCb = std::move(failedCb);
}

void AdManager::OnVideoEvent(const AdEvent& event)
{
    switch (event.kind) {
    case AdEvent::Kind::Loaded:
        LogInfo("OnRewardedVideoLoadedEvent adUnitId = {}", event.unitId);
        OnVideoLoaded();
        break;
    case AdEvent::Kind::LoadFailed:
        LogInfo("OnRewardedAdLoadFailedEvent adUnitId = {} errorCode {}", event.unitId, event.error);
        RetryLoadVideo(); // First, since the callback may destroy this component.
        FailVideo();
        break;
    case AdEvent::Kind::Displayed:
        PauseGameByAds();
        break;
    case AdEvent::Kind::DisplayFailed:
        LogInfo("OnAdDisplayFailedEvent adUnitId = {} errorCode {}", event.unitId, event.error);
        ResumeGameByAds();
        PrepareVideo();
        // Dropped before the failure is reported, so that this video can no longer answer with
        // success.
        m_VideoFinishedCb = nullptr;
        FailVideo();
        break;
    case AdEvent::Kind::Hidden:
        // A reward has answered already; a video closed before it ends with neither answer.
        m_VideoFinishedCb = nullptr;
        m_VideoFailedCb = nullptr;
        ResumeGameByAds();
        PrepareVideo();
        break;
    case AdEvent::Kind::RewardReceived:
        OnReward(event);
        break;
    // A video's revenue is reported in OnReward instead, so one closed before its reward reports
    // none.
    case AdEvent::Kind::RevenuePaid:
        break;
    }
}

void AdManager::OnVideoLoaded()
{
    if (!IsRewardReady()) {
        RetryLoadVideo();
        return;
    }
    m_RetryVideoAttempt = 0;
    // Set before the callback runs, so that the callback can already show the video.
    hasVideoLoaded = true;
    Guarded("video loaded callback", [this] { m_VideoLoadedCb.CallIfSet(); });
}

void AdManager::OnReward(const AdEvent& event)
{
    // With the reward given, a later failure event must find no callback to run.
    m_VideoFailedCb = nullptr;
    Guarded("reward callback",
            [&] { m_VideoFinishedCb.CallOnce(event.networkName, event.unitId, event.revenue, "USD"); });
    // Outside the guard, so the revenue is still tracked if the callback faults.
    AdjustManager::TrackAdRevenueCustomEvent(event.revenue);
}

void AdManager::FailVideo()
{
    Guarded("video failure callback", [this] { m_VideoFailedCb.CallOnce(); });
}

void Describe(Type<AdManager>& type)
{
    type.Summary("Keeps one interstitial and one rewarded video loaded, and shows them on request.");
    type.Base<Component>();
    type.Field("m_HasInterstitialLoaded", &AdManager::m_HasInterstitialLoaded).NotStored();
    type.Field("hasVideoLoaded", &AdManager::hasVideoLoaded).NotStored();
    type.StaticMethod("GetInstance", &AdManager::GetInstance);
    type.Method("SetInterstitialCb", &AdManager::SetInterstitialCb);
    type.Method("ClearIntersititialCb", &AdManager::ClearIntersititialCb);
    type.Method("ShowInterstitial", &AdManager::ShowInterstitial);
    type.Method("IsRewardReady", &AdManager::IsRewardReady);
    type.Method("PrepareVideo", &AdManager::PrepareVideo);
    type.Method("ShowVideo", &AdManager::ShowVideo);
    type.Method("RegistVideoLoadedCb", &AdManager::RegistVideoLoadedCb);
    type.Method("PauseGameByAds", &AdManager::PauseGameByAds);
    type.Method("ResumeGameByAds", &AdManager::ResumeGameByAds);
    type.Method("AppTrackingIOSNativeCallback", &AdManager::AppTrackingIOSNativeCallback);
    type.Method("DealIOSAppTracking", &AdManager::DealIOSAppTracking);
    // Registered under the name that RetryLoadInterstitial passes to Invoke; PrepareVideo above
    // has the same part for RetryLoadVideo. Keep the texts in step.
    type.Method("PrepareInterstitial", &AdManager::PrepareInterstitial).Private();
}

} // namespace host
