/*
 * Stands in for the outside services on a desktop: calls are written to a journal file, and
 * answers come from the service settings. Answers that a caller waits for go through AnswerLater,
 * so they arrive after the call has returned. The Android bridge differs in that its advertising
 * id is read on a worker, so it holds settings bound to the application from the start.
 */
#include "services/desktop/Desktop.h"

#include "engine/net/Dispatcher.h"
#include "engine/scene/Application.h"
#include "engine/scene/Time.h"
#include "services/outside/AndroidBridge.h"
#include "services/outside/Attribution.h"
#include "services/outside/ProductAnalytics.h"
#include "services/outside/ReviewPrompt.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace host {
namespace {

class DesktopAttribution final : public Attribution {
public:
    void Start(const Config& config) override
    {
        WriteJournal(kService, "start", {{"environment", config.sandbox ? "sandbox" : "production"}});
        // The journal entry comes first, and a link is delivered only if one is configured. Both
        // the link and the function are copied, because config may be gone when the answer runs.
        if (const std::string link = ServiceSettings(kService).GetText("deferredLink"); !link.empty())
            AnswerLater([link, deliver = config.onDeferredLink] { deliver(link); });
    }

    void Track(const TrackedEvent& event) override
    {
        Json details{{"event", event.role}};
        // The "parameters" object comes into being with the first entry, so an event without
        // callback parameters is journalled without that member.
        for (const auto& [name, value] : event.callbackParameters)
            details["parameters"][name] = value;
        if (event.productId)
            details["productId"] = *event.productId;
        WriteJournal(kService, "track", details);
    }

private:
    static constexpr const char* kService = "attribution";
};

class DesktopProductAnalytics final : public ProductAnalytics {
public:
    void Initialise(const std::string&) override { WriteJournal(kService, "initialise"); }

    void LogEvent(const std::string& name, const std::optional<Dictionary>& properties) override
    {
        WriteJournal(kService, "logEvent", {{"name", name}, {"properties", ValueToJson(ToValue(properties))}});
    }

    void SetUserProperty(const std::string& name, const std::string& value) override
    {
        WriteJournal(kService, "setUserProperty", {{"name", name}, {"value", value}});
    }

private:
    static constexpr const char* kService = "productAnalytics";
};

class DesktopReviewPrompt final : public ReviewPrompt {
public:
    Ref<Step> RequestReviewFlow() override { return Begin("request", "requestError"); }
    Ref<Step> LaunchReviewFlow(const std::string&) override { return Begin("launch", "launchError"); }

private:
    static constexpr const char* kService = "review";

    // Returns a step that is not done yet. The error is stored before done is set, so whoever
    // waits for done can read the outcome at once; an empty error means success.
    static Ref<Step> Begin(std::string_view call, std::string_view errorSetting)
    {
        WriteJournal(kService, call);
        const Ref<Step> step = New<Step>();
        step->error = ServiceSettings(kService).GetText(errorSetting);
        // The captured reference lets the answer reach the step after this call has returned.
        AnswerLater([step] { step->done = true; });
        return step;
    }
};

class DesktopAndroidBridge final : public AndroidBridge {
public:
    explicit DesktopAndroidBridge(const Application& application) : m_Settings(application, kService) {}

    void AttachThread() override {}
    void DetachThread() override {}

    // Runs on a worker, so it must keep to m_Settings: WriteJournal asks the world for its
    // systems. A configured error wins over an id. Without an error, an empty id gives nullopt,
    // and otherwise the id is returned together with the limit flag, which GAIDHelper turns into
    // zeros.
    std::optional<AdvertisingIdInfo> GetAdvertisingIdInfo() override
    {
        if (const std::string error = m_Settings.GetText("advertisingError"); !error.empty())
            throw AndroidJavaException("{}", error);
        const std::string id = m_Settings.GetText("advertisingId");
        if (id.empty())
            return std::nullopt;
        return AdvertisingIdInfo{id, m_Settings.GetFlag("limitAdTracking")};
    }

    std::string GetDeviceIdentifier() override { return m_Settings.GetText("deviceIdentifier", "n/a"); }
    void OpenUrl(const std::string& url) override { WriteJournal(kService, "openUrl", {{"url", url}}); }

private:
    static constexpr const char* kService = "android";

    const ServiceSettings m_Settings;
};

} // namespace

std::shared_ptr<Attribution> MakeDesktopAttribution()
{
    return std::make_shared<DesktopAttribution>();
}

std::shared_ptr<ProductAnalytics> MakeDesktopProductAnalytics()
{
    return std::make_shared<DesktopProductAnalytics>();
}

std::shared_ptr<ReviewPrompt> MakeDesktopReviewPrompt()
{
    return std::make_shared<DesktopReviewPrompt>();
}

std::shared_ptr<AndroidBridge> MakeDesktopAndroidBridge(const Application& application)
{
    return std::make_shared<DesktopAndroidBridge>(application);
}

// Appends one JSON object per line, such as frame 120, service "review", call "request", followed
// by the details. A detail named "frame", "service" or "call" would replace the standard member,
// because update overwrites equal keys.
void WriteJournal(std::string_view service, std::string_view call, const Json& details)
{
    Json line{{"frame", Time::FrameCount()}, {"service", service}, {"call", call}};
    line.update(details);
    const std::filesystem::path path = GetSystem<Application>().GetInfo().persistentRoot / "services.jsonl";
    std::ofstream journal(path, std::ios::app);
    // The flush makes a write error show up in this test. A file that could not be opened ends
    // here too, so a lost entry costs a warning and the game goes on.
    if (!(journal << WriteJson(line) + '\n' << std::flush))
        LogWarning("cannot append to {}", path.string());
}

void WriteJournal(std::string_view service, std::string_view call)
{
    WriteJournal(service, call, Json::object());
}

void AnswerLater(std::function<void()> answer, double seconds)
{
    // The delay is in seconds. Going through the dispatcher keeps the answer from running inside
    // the call that asked for it.
    GetSystem<Dispatcher>().PostAfter(seconds, std::move(answer));
}

} // namespace host
