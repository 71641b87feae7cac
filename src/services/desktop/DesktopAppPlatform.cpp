/*
 * Stands in for analytics and remote configuration on the desktop: analytics calls end in the
 * journal, while configuration values pass through three stores. Fetch fills m_Fetched from the
 * settings, Activate copies that to m_Active, and GetValue looks there first and in m_Defaults
 * second. Callers must therefore wait for the fetch to be answered before they activate, or the
 * earlier values are activated again.
 */
#include "engine/scene/Time.h"
#include "services/desktop/Desktop.h"
#include "services/outside/AppPlatform.h"

#include <nlohmann/json.hpp>

namespace host {
namespace {

class DesktopAppPlatform final : public AppPlatform {
public:
    void CheckDependencies(std::function<void(const std::string&)> done) override
    {
        WriteJournal(kService, "checkDependencies");
        const std::string status = m_Settings.GetText("status", std::string(kAvailable));
        AnswerLater([done, status] { done(status); }, m_Settings.GetNumber("checkSeconds"));
    }

    void ReportUncaughtExceptionsAsFatal() override { WriteJournal(kService, "reportUncaughtExceptionsAsFatal"); }

    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override
    {
        // Each value keeps its type, so an integer is journalled as a number and not as text. Of
        // two parameters with one name, the later wins.
        Json members = Json::object();
        for (const EventParameter& parameter : parameters)
            std::visit([&](const auto& value) { members[parameter.name] = value; }, parameter.value);
        WriteJournal(kService, "logEvent", {{"name", name}, {"parameters", members}});
    }

    void SetUserProperty(const std::string& name, const std::string& value) override
    {
        WriteJournal(kService, "setUserProperty", {{"name", name}, {"value", value}});
    }

    void SetDefaults(const std::optional<Dictionary>& defaults, Done done) override
    {
        const Json given = ValueToJson(ToValue(defaults));
        WriteJournal(kService, "setDefaults", {{"defaults", given}});
        if (defaults)
            m_Defaults = given;
        AnswerLater(std::move(done));
    }

    void SetConfigSettings(const ConfigSettings& settings, Done done) override
    {
        WriteJournal(kService, "setConfigSettings",
                     {{"fetchTimeoutMs", settings.fetchTimeout.count()},
                      {"minimumFetchIntervalMs", settings.minimumFetchInterval.count()}});
        AnswerLater(std::move(done));
    }

    void Fetch(std::chrono::seconds cacheExpiry, std::function<void(bool)> done) override
    {
        WriteJournal(kService, "fetch", {{"cacheExpirySeconds", cacheExpiry.count()}});
        // Receive runs when the answer is due, so the settings it reads are those after the delay.
        // The expiry is only journalled; no fetch is skipped for it.
        AnswerLater([this, done] { done(Receive()); }, m_Settings.GetNumber("fetchSeconds"));
    }

    FetchInfo GetLastFetch() const override { return m_LastFetch; }

    void Activate(Done done) override
    {
        WriteJournal(kService, "activate");
        // Takes effect at once, before `done` runs. With nothing fetched yet it leaves no active
        // values, and lookups fall to the defaults.
        m_Active = m_Fetched;
        AnswerLater(std::move(done));
    }

    ConfigValue GetValue(const std::string& key) const override
    {
        // A key that is active but null gives an empty value; it does not fall back to its
        // default.
        const Json& values = m_Active.contains(key) ? m_Active : m_Defaults;
        const auto found = values.find(key);
        if (found == values.end() || found->is_null())
            return {};
        // Text is given without quotes, anything else as JSON: true becomes "true", which AsBool
        // reads as true.
        return {found->is_string() ? found->get<std::string>() : WriteJson(*found)};
    }

private:
    static constexpr const char* kService = "appPlatform";

    bool Receive()
    {
        m_LastFetch = {m_Settings.GetText("fetch", std::string(kFetchSuccess)),
                       fmt::format("{:.2f} s after the start", Time::Real())};
        // A success replaces the whole store, even with nothing when the settings hold no values.
        // Any other status keeps what was fetched before.
        if (m_LastFetch.status == kFetchSuccess) {
            const Json* values = m_Settings.FindObject("remoteConfig");
            m_Fetched = values ? *values : Json();
        }
        return m_LastFetch.status != "Failure";
    }

    const ServiceSettings m_Settings{kService};
    FetchInfo m_LastFetch;
    Json m_Defaults;
    Json m_Fetched;
    Json m_Active;
};

} // namespace

std::shared_ptr<AppPlatform> MakeDesktopAppPlatform()
{
    return std::make_shared<DesktopAppPlatform>();
}

} // namespace host
