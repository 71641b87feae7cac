/*
 * Reports game events to the attribution service through static functions, so callers need no
 * instance. Each function names a role and perhaps some parameters, and Track swaps the role for a
 * token from the settings before sending. Init starts the service and gives it a handler that
 * passes deferred links on to product analytics.
 */
#include "services/AdjustManager.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Application.h"
#include "services/AmplitudeManager.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "services/outside/Attribution.h"

namespace host {
namespace {

std::string GetAppToken()
{
    return ServiceSettings("attribution").GetText("appToken");
}

void Track(Attribution::TrackedEvent event)
{
    // The role is the key of the token in the settings, so renaming a role here means renaming its
    // key there. The event is taken by value so that the token can be filled in.
    event.token = ServiceSettings("attribution/eventTokens").GetText(event.role);
    GetSystem<Services>().attribution->Track(event);
}

void ForwardDeferredLink(const std::string& link)
{
    LogInfo("Deferred deeplink received: {}", link);
    // Without an analytics component the link is only logged.
    if (const Ref<AmplitudeManager> analytics = AmplitudeManager::GetInstance())
        analytics->LogEvent("adjust_link", Dictionary{{"url", link}});
}

} // namespace

void AdjustManager::Init()
{
    const StoredSettings& settings = GetSystem<Application>().GetSettings();
    // A stored value overrides `isTest` only if there is one: 1 turns it on, any other number off.
    // This has to be settled before Start, which is given the result.
    if (const std::string key(ADJUST_SANDBOX_TAG); settings.HasKey(key))
        isTest = settings.GetInt(key) == 1;
    GetSystem<Services>().attribution->Start({GetAppToken(), isTest, ForwardDeferredLink});
}

void AdjustManager::TrackFirstOpenGame()
{
    Track({.role = "firstOpen"});
}

void AdjustManager::TrackRegistUser()
{
    Track({.role = "userRegistered"});
}

void AdjustManager::TrackNextDayRetention(int num)
{
    Track({.role = "nextDayRetention", .callbackParameters = {{"count", std::to_string(num)}}});
}

void AdjustManager::TrackCreatePurchase(const std::string& productId)
{
    Track({.role = "purchaseCreated", .productId = productId});
}

void AdjustManager::TrackAdRevenueCustomEvent(double revenue)
{
    // Formatted with fmt because std::to_string keeps six decimals: 0.0001234 would become
    // 0.000123, a real loss for such small sums.
    Track({.role = "adRevenue", .callbackParameters = {{"revenue", fmt::format("{}", revenue)}, {"count", "1"}}});
}

void AdjustManager::TrackDisplayAd()
{
    Track({.role = "adDisplayed"});
}

void AdjustManager::TrackTestEvent()
{
    Track({.role = "test", .callbackParameters = {{"key1", "test1"}}});
}

void Describe(Type<AdjustManager>& type)
{
    type.Summary("The attribution service.");
    type.Base<Component>();
    type.StaticProperty("APP_TOKEN", &GetAppToken);
    type.StaticField("ADJUST_SANDBOX_TAG", &AdjustManager::ADJUST_SANDBOX_TAG);
    type.StaticField("isTest", &AdjustManager::isTest);
    type.StaticMethod("Init", &AdjustManager::Init);
    type.StaticMethod("TrackFirstOpenGame", &AdjustManager::TrackFirstOpenGame);
    type.StaticMethod("TrackRegistUser", &AdjustManager::TrackRegistUser);
    type.StaticMethod("TrackNextDayRetention", &AdjustManager::TrackNextDayRetention);
    type.StaticMethod("TrackCreatePurchase", &AdjustManager::TrackCreatePurchase);
    type.StaticMethod("TrackAdRevenueCustomEvent", &AdjustManager::TrackAdRevenueCustomEvent);
    type.StaticMethod("TrackDisplayAd", &AdjustManager::TrackDisplayAd);
    type.StaticMethod("TrackTestEvent", &AdjustManager::TrackTestEvent);
    type.StaticMethod("TrackAdRevenue", &AdjustManager::TrackAdRevenue);
}

} // namespace host
