#pragma once

#include "services/outside/AppPlatform.h"

namespace host {

/// The start-up gate, analytics and remote configuration. Until an Init has succeeded, events are dropped and
/// InitRemoteConfig answers at once.
class FirebaseManager : public Component {
public:
    enum class REMOTE_CONFIG_KEY { Plan };

    static Ref<FirebaseManager> GetInstance() { return __instance.Lock(); }

    /// Answers when the service's check has ended, whether or not the service can be used.
    void Init(Callback<void()> cb);

    /// Sets the defaults, then fetches and activates, and answers within the time-out whatever comes of it. A later
    /// request takes over the answer. JSON that is not an object gives no defaults.
    void InitRemoteConfig(const std::optional<Dictionary>& dic, Callback<void()> cb);
    void InitRemoteConfig(const std::string& jsonStr, Callback<void()> cb);
    /// Only sets the defaults.
    void InitRemoteConfigLocally(const std::optional<std::string>& jsonStr, Callback<void()> cb);

    ConfigValue GetConfigValue(const std::string& key) const;
    /// `defaultValue` while the service is unusable, and in place of an empty text.
    std::optional<std::string> GetConfigValue(const std::string& key,
                                              const std::optional<std::string>& defaultValue) const;
    bool GetBoolValue(const std::string& key) const { return GetConfigValue(key).AsBool(); }
    std::string GetStringValue(const std::string& key) const { return GetConfigValue(key).text; }
    double GetDoubleValue(const std::string& key) const { return GetConfigValue(key).AsDouble(); }
    std::int64_t GetLongValue(const std::string& key) const { return GetConfigValue(key).AsLong(); }

    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) const;
    /// Sends the members that are numbers or texts. Raises for a text that is neither empty nor a JSON object.
    void LogEvent(const std::string& name, const std::optional<std::string>& jsonStr) const;
    /// Sent even before a successful Init.
    void LogPayEvent(float value) const;
    void SetUserProperty(const std::string& name, const std::string& value) const;

    void OnCreate() override { __instance = Ref<FirebaseManager>(this); }
    /// A request still pending is answered as a failed fetch, and any made from then on at once.
    void OnDestroy() override;

private:
    friend void Describe(Type<FirebaseManager>&);

    static constexpr std::chrono::seconds remoteConfigTimeout{3};
    static inline WeakRef<FirebaseManager> __instance;

    /// A continuation that takes that step unless the component has gone by then.
    AppPlatform::Done Then(void (FirebaseManager::*step)());

    void DependenciesChecked(const std::string& status);
    void DefaultsSet();
    void ConfigSettingsSet();
    void FetchComplete(bool succeeded);
    void DealAfterFetch();

    Callback<void()> remoteConfigCb;
    std::optional<Dictionary> remoteDefaults = Dictionary();
    bool isAnalyticsEnable = false;
    bool useable = false;
};

} // namespace host
