/*
 * Drives the Firebase services through AppPlatform and keeps two flags that open them:
 * isAnalyticsEnable for events and user properties, purchases excepted, and useable for remote
 * configuration. A remote configuration request is a chain of continuations: set the defaults, set
 * the time-outs, fetch, activate, then call remoteConfigCb. The component may be destroyed between
 * two steps, and the chain then stops. Init has to succeed before InitRemoteConfig starts this
 * chain, and OnDestroy closes that gate again.
 */
#include "services/FirebaseManager.h"

#include "engine/net/Dispatcher.h"
#include "engine/reflect/Type.h"
#include "services/Services.h"

namespace host {
namespace {

AppPlatform& Platform()
{
    return *GetSystem<Services>().appPlatform;
}

// Keeps integers apart from reals and skips members of other kinds without a message: {"level": 3,
// "won": true, "mode": "easy"} gives level and mode. An empty text returns before the parser sees
// it, so an event without parameters does not raise.
std::vector<EventParameter> ParseEventParameters(const std::string& json)
{
    if (json.empty())
        return {};
    const std::optional<Dictionary> members = ParseDictionary(json);
    if (!members)
        throw Fault("the parameters of an event must be a JSON object");

    std::vector<EventParameter> parameters;
    for (const auto& [name, value] : *members) {
        if (value.GetKind() == Value::Kind::Integer)
            parameters.emplace_back(name, value.AsInteger());
        else if (value.GetKind() == Value::Kind::Real)
            parameters.emplace_back(name, value.AsReal());
        else if (value.GetKind() == Value::Kind::String)
            parameters.emplace_back(name, value.AsString());
    }
    return parameters;
}

} // namespace

void FirebaseManager::Init(Callback<void()> cb)
{
    Platform().CheckDependencies([self = Ref<FirebaseManager>(this), cb](const std::string& status) {
        // The component may have gone during the check. The flags are set before cb runs, so cb
        // can go straight on to InitRemoteConfig.
        if (self)
            self->DependenciesChecked(status);
        cb.CallIfSet();
    });
}

void FirebaseManager::DependenciesChecked(const std::string& status)
{
    if (status != AppPlatform::kAvailable) {
        LogError("Could not resolve all Firebase dependencies: {}", status);
        return;
    }
    LogInfo("-------------Firebase depends finished");
    isAnalyticsEnable = true;
    Platform().ReportUncaughtExceptionsAsFatal();
    useable = true;
}

void FirebaseManager::InitRemoteConfig(const std::optional<Dictionary>& dic, Callback<void()> cb)
{
    // This answer comes from inside the call, unlike the one at the end of the chain, so the
    // caller must be ready for cb before it asks.
    if (!useable) {
        cb.CallIfSet();
        return;
    }
    remoteDefaults = dic;
    LogInfo("=========InitRemoteConfig");
    Platform().SetDefaults(remoteDefaults, Then(&FirebaseManager::DefaultsSet));
    remoteConfigCb = std::move(cb); // Last, so that a request whose defaults are refused takes over nothing.
}

void FirebaseManager::InitRemoteConfig(const std::string& jsonStr, Callback<void()> cb)
{
    InitRemoteConfig(ParseDictionary(jsonStr), std::move(cb));
}

void FirebaseManager::InitRemoteConfigLocally(const std::optional<std::string>& jsonStr, Callback<void()> cb)
{
    // Runs whether or not useable is set. The answer travels in its own lambda and not in
    // remoteConfigCb, so a request already under way keeps its callback.
    remoteDefaults = ParseDictionary(jsonStr.value_or(""));
    Platform().SetDefaults(remoteDefaults, [cb] { cb.CallIfSet(); });
}

AppPlatform::Done FirebaseManager::Then(void (FirebaseManager::*step)())
{
    return [self = Ref<FirebaseManager>(this), step] {
        if (self)
            (*self.*step)();
    };
}

void FirebaseManager::DefaultsSet()
{
    LogInfo("=========SetDefaultsAsync");
    Platform().SetConfigSettings({.fetchTimeout = remoteConfigTimeout, .minimumFetchInterval = {}},
                                 Then(&FirebaseManager::ConfigSettingsSet));
}

// Starts the fetch and a timer together, and the first to report decides. A fetch that answers
// after 1 second finds decided false and goes on to FetchComplete; the timer at 3 seconds then
// finds it true and does nothing. If the fetch takes 5 seconds, the timer has already reported
// failure and the late result is dropped.
void FirebaseManager::ConfigSettingsSet()
{
    LogInfo("=========SetConfigSettingsAsync");
    // The flag sits behind a shared_ptr because firstWins is copied into both callbacks; a plain
    // bool would give each copy its own.
    const auto firstWins = [self = Ref<FirebaseManager>(this), decided = std::make_shared<bool>()](bool succeeded) {
        if (!std::exchange(*decided, true) && self)
            self->FetchComplete(succeeded);
    };
    Platform().Fetch(std::chrono::seconds(0), firstWins);
    GetSystem<Dispatcher>().PostAfter(remoteConfigTimeout.count(), [firstWins] { firstWins(false); });
}

void FirebaseManager::FetchComplete(bool succeeded)
{
    if (!succeeded) {
        LogError("RemoteConfig Fetch 超时或失败！");
        DealAfterFetch();
        return;
    }
    LogInfo("=======FetchComplete");
    // A fetch reported as successful must also have left a successful status before its values are
    // activated.
    const AppPlatform::FetchInfo fetch = Platform().GetLastFetch();
    if (fetch.status != AppPlatform::kFetchSuccess) {
        LogError("FetchComplete was unsuccessful\nLastFetchStatus: {}", fetch.status);
        DealAfterFetch();
        return;
    }
    // The caller is answered after activation, not after the fetch, so that it does not read the
    // values from before.
    Platform().Activate([time = fetch.time, answer = Then(&FirebaseManager::DealAfterFetch)] {
        LogInfo("Remote data loaded and ready for use. Last fetch time {}.", time);
        answer();
    });
}

void FirebaseManager::DealAfterFetch()
{
    remoteConfigCb.CallOnce();
}

void FirebaseManager::OnDestroy()
{
    // Cleared before the pending answer goes out: a callback that asks for the configuration again
    // is then answered at once and starts no new chain.
    useable = false;
    if (remoteConfigCb)
        FetchComplete(false);
}

ConfigValue FirebaseManager::GetConfigValue(const std::string& key) const
{
    return Platform().GetValue(key);
}

std::optional<std::string> FirebaseManager::GetConfigValue(const std::string& key,
                                                           const std::optional<std::string>& defaultValue) const
{
    // An empty text counts as no value: with "A" as the default the result is "A", and without a
    // default it is nullopt.
    const std::string text = useable ? GetStringValue(key) : "";
    return text.empty() ? defaultValue : text;
}

void FirebaseManager::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) const
{
    if (isAnalyticsEnable)
        Platform().LogEvent(name, parameters);
}

void FirebaseManager::LogEvent(const std::string& name, const std::optional<std::string>& jsonStr) const
{
    // Tested before the parsing, so a malformed text raises only while analytics is enabled.
    if (isAnalyticsEnable)
        LogEvent(name, ParseEventParameters(jsonStr.value_or("")));
}

void FirebaseManager::LogPayEvent(float value) const
{
    // Widening the float keeps its rounding: 0.99f goes out as about 0.99000001.
    Platform().LogEvent(AppPlatform::kPurchaseEvent,
                        {{AppPlatform::kCurrencyParameter, "USD"}, {AppPlatform::kValueParameter, double{value}}});
}

void FirebaseManager::SetUserProperty(const std::string& name, const std::string& value) const
{
    if (isAnalyticsEnable)
        Platform().SetUserProperty(name, value);
}

void Describe(Type<FirebaseManager>& type)
{
    type.Summary("The start-up gate, analytics and remote configuration.");
    using Self = FirebaseManager;
    using Text = const std::string&;
    using TextOrNil = const std::optional<std::string>&;

    type.Base<Component>();
    type.Enum<Self::REMOTE_CONFIG_KEY>("REMOTE_CONFIG_KEY", {{"Plan", Self::REMOTE_CONFIG_KEY::Plan}},
                                       "The keys of the remote configuration that the host knows.");
    type.Field("isAnalyticsEnable", &Self::isAnalyticsEnable).NotStored().ReadOnly();
    type.Field("useable", &Self::useable).NotStored().ReadOnly();
    type.StaticMethod("GetInstance", &Self::GetInstance);
    type.Method("Init", &Self::Init);
    // Taking selects an overload by its parameter types, since the bare name would be ambiguous.
    type.Method("InitRemoteConfig",
                Taking<const std::optional<Dictionary>&, Callback<void()>>(&Self::InitRemoteConfig));
    type.Method("InitRemoteConfig", Taking<Text, Callback<void()>>(&Self::InitRemoteConfig));
    type.Method("InitRemoteConfigLocally", &Self::InitRemoteConfigLocally);
    type.Method("GetConfigValue", Taking<Text>(&Self::GetConfigValue));
    type.Method("GetConfigValue", Taking<Text, TextOrNil>(&Self::GetConfigValue));
    type.Method("GetBoolValue", &Self::GetBoolValue);
    type.Method("GetStringValue", &Self::GetStringValue);
    type.Method("GetDoubleValue", &Self::GetDoubleValue);
    type.Method("GetLongValue", &Self::GetLongValue);
    type.Method("LogEvent", Taking<Text, TextOrNil>(&Self::LogEvent));
    type.Method("LogEvent", Taking<Text, const std::vector<EventParameter>&>(&Self::LogEvent));
    type.Method("LogPayEvent", &Self::LogPayEvent);
    type.Method("SetUserProperty", &Self::SetUserProperty);
}

} // namespace host
