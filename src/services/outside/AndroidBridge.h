#pragma once

#include "engine/core/Fault.h"

#include <optional>
#include <string>

namespace host {

/// An exception that came out of the Android runtime.
class AndroidJavaException : public engine::Fault {
public:
    using Fault::Fault;
};

/// What the host asks of the device.
class AndroidBridge {
public:
    struct AdvertisingIdInfo {
        /// "getId"; empty for null.
        std::string id;
        /// "isLimitAdTrackingEnabled"
        bool limited = false;
    };

    virtual ~AndroidBridge() = default;

    /// A worker's calls must lie between these two.
    virtual void AttachThread() = 0;
    virtual void DetachThread() = 0;

    /// "getAdvertisingIdInfo" of "com.google.android.gms.ads.identifier.AdvertisingIdClient", given the player's
    /// "currentActivity". It blocks, may be called on a worker, and raises an AndroidJavaException where the service
    /// is missing.
    virtual std::optional<AdvertisingIdInfo> GetAdvertisingIdInfo() = 0;

    /// "n/a" where the device has none.
    virtual std::string GetDeviceIdentifier() = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};

} // namespace host
