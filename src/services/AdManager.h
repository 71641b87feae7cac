#pragma once

#include "services/outside/AdMediation.h"
#include "support/Host.h"

namespace host {

/// Keeps one interstitial and one rewarded video loaded, shows them on request, and silences the game meanwhile.
class AdManager : public Component {
public:
    using RewardCallback = Callback<void(std::string, std::string, double, std::string),
                                    Named<"networkName", "unitId", "revenue", "currency">>;

    static Ref<AdManager> GetInstance() { return m_Instance.Lock(); }

    /// Runs once, when the next interstitial closes or fails to show.
    void SetInterstitialCb(Callback<void()> cb) { m_InterstitialCb = std::move(cb); }
    void ClearIntersititialCb() { m_InterstitialCb = nullptr; }
    /// After false, no callback follows.
    bool ShowInterstitial();

    bool IsRewardReady() const;
    void PrepareVideo();
    /// Runs at most one of the two: a video that is closed before its reward ends with neither.
    void ShowVideo(RewardCallback finishedCb, Callback<void()> failedCb);
    /// Runs after every load that ends ready.
    void RegistVideoLoadedCb(Callback<void()> cb) { m_VideoLoadedCb = std::move(cb); }

    void PauseGameByAds();
    void ResumeGameByAds();

    void AppTrackingIOSNativeCallback(const std::string& msg);
    /// Nothing in this edition; the callback is not run.
    void DealIOSAppTracking(Callback<void()> /*cb*/) {}

    void OnCreate() override { m_Instance = Ref<AdManager>(this); }
    void OnStart() override;

    bool m_HasInterstitialLoaded = false;
    bool hasVideoLoaded = false;

private:
    friend void Describe(Type<AdManager>&);

    static inline WeakRef<AdManager> m_Instance;

    void StartSdk();
    void OnSdkInitialised();
    void Subscribe(AdKind kind, void (AdManager::*handler)(const AdEvent&));

    void PrepareInterstitial();
    bool IsInterstitialReady() const;
    void RetryLoadInterstitial();
    void OnInterstitialEvent(const AdEvent& event);
    void OnInterstitialLoaded();
    void AnswerInterstitial();

    void RetryLoadVideo();
    void OnVideoEvent(const AdEvent& event);
    void OnVideoLoaded();
    void OnReward(const AdEvent& event);
    void FailVideo();

    std::string m_InterstitialID;
    std::string m_VideoID;
    bool m_HasSDKInit = false;
    int m_RetryInterstitialAttempt = 0;
    int m_RetryVideoAttempt = 0;
    Callback<void()> m_InterstitialCb;
    RewardCallback m_VideoFinishedCb;
    Callback<void()> m_VideoFailedCb;
    Callback<void()> m_VideoLoadedCb;
};

} // namespace host
