#pragma once

#include "engine/reflect/JsonValue.h"
#include "support/Host.h"

#include <chrono>
#include <variant>

namespace host {

struct EventParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;

    friend void Describe(Type<EventParameter>&);
};

/// A remote-configuration value: a text, empty for an unknown key. Reading it as what it is not gives 0 or false.
struct ConfigValue {
    /// True for "1", "true", "t", "yes", "y" and "on", in any letter case.
    bool AsBool() const;
    double AsDouble() const;
    std::int64_t AsLong() const;

    std::string text;

    friend void Describe(Type<ConfigValue>&);
};

/// Analytics, crash reports and remote configuration.
class AppPlatform {
public:
    using Done = std::function<void()>;

    struct ConfigSettings {
        std::chrono::milliseconds fetchTimeout;
        std::chrono::milliseconds minimumFetchInterval;
    };

    struct FetchInfo {
        std::string status;
        std::string time;
    };

    static constexpr std::string_view kAvailable = "Available";
    static constexpr std::string_view kFetchSuccess = "Success";
    static constexpr const char* kPurchaseEvent = "purchase";
    static constexpr const char* kCurrencyParameter = "currency";
    static constexpr const char* kValueParameter = "value";

    virtual ~AppPlatform() = default;

    /// Answers with the name of a status, of which only kAvailable is good.
    virtual void CheckDependencies(std::function<void(const std::string& status)> done) = 0;
    virtual void ReportUncaughtExceptionsAsFatal() = 0;

    virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    /// Without a dictionary the defaults stay as they are.
    virtual void SetDefaults(const std::optional<Dictionary>& defaults, Done done) = 0;
    virtual void SetConfigSettings(const ConfigSettings& settings, Done done) = 0;
    /// What is fetched has no effect until Activate.
    virtual void Fetch(std::chrono::seconds cacheExpiry, std::function<void(bool succeeded)> done) = 0;
    virtual FetchInfo GetLastFetch() const = 0;
    virtual void Activate(Done done) = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

} // namespace host
