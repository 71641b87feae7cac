#pragma once

#include "support/Host.h"

namespace host {

/// The attribution service. Its tokens are settings of game.json.
class AdjustManager : public Component {
public:
    /// The stored setting that selects the test environment, with the value 1.
    static constexpr std::string_view ADJUST_SANDBOX_TAG = "ADJUST_SANDBOX_TAG";
    static inline bool isTest = false;

    static void Init();

    static void TrackFirstOpenGame();
    static void TrackRegistUser();
    static void TrackNextDayRetention(int num);
    static void TrackCreatePurchase(const std::string& productId);
    static void TrackAdRevenueCustomEvent(double revenue);
    static void TrackDisplayAd();
    static void TrackTestEvent();
    /// Sends nothing: revenue goes as the custom event.
    static void TrackAdRevenue(const std::string& /*network*/, const std::string& /*placementId*/, double /*revenue*/,
                               const std::string& /*unit*/)
    {
    }

private:
    friend void Describe(Type<AdjustManager>&);
};

} // namespace host
