#pragma once

#include <functional>
#include <string>

namespace host {

enum class AdKind { Interstitial, Rewarded };

struct AdEvent {
    enum class Kind { Loaded, LoadFailed, Displayed, DisplayFailed, Hidden, RevenuePaid, RewardReceived };

    Kind kind;
    std::string unitId;
    std::string networkName;
    double revenue = 0;
    /// The name of the error code, for the two failures.
    std::string error;
};

class AdMediation {
public:
    using Listener = std::function<void(const AdEvent&)>;

    virtual ~AdMediation() = default;

    virtual void Start(std::function<void()> initialised) = 0;
    /// Replaces the listener of that kind of ad.
    virtual void Subscribe(AdKind kind, Listener listener) = 0;

    virtual void Load(AdKind kind, const std::string& unitId) = 0;
    virtual bool IsReady(AdKind kind, const std::string& unitId) const = 0;
    virtual void Show(AdKind kind, const std::string& unitId) = 0;
};

} // namespace host
