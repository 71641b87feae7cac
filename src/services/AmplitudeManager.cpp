/*
 * Passes events and user properties to the product analytics service, which it takes from Services
 * when the component is created. Both forms of LogEvent end in the one that takes a dictionary,
 * where events are dropped while there is no service.
 */
#include "services/AmplitudeManager.h"

#include "engine/reflect/Type.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "services/outside/ProductAnalytics.h"

namespace host {
namespace {

std::string GetApiKey()
{
    return ServiceSettings("productAnalytics").GetText("apiKey");
}

} // namespace

void AmplitudeManager::OnCreate()
{
    // The latest component to be created becomes the one that GetInstance returns.
    __instance = Ref<AmplitudeManager>(this);
    InitSDK();
}

void AmplitudeManager::InitSDK()
{
    m_Sdk = GetSystem<Services>().productAnalytics;
    m_Sdk->Initialise(GetApiKey());
}

void AmplitudeManager::LogEvent(const std::string& name, const std::optional<Dictionary>& dic) const
{
    if (m_Sdk)
        m_Sdk->LogEvent(name, dic);
}

void AmplitudeManager::LogEvent(const std::string& name, const std::string& jsonstr) const
{
    LogEvent(name, ParseDictionary(jsonstr));
}

void AmplitudeManager::SetUserProperty(const std::string& name, const std::string& value) const
{
    if (m_Sdk)
        m_Sdk->SetUserProperty(name, value);
}

void Describe(Type<AmplitudeManager>& type)
{
    type.Summary("Product analytics.");
    using Text = const std::string&;

    type.Base<Component>();
    type.StaticProperty("API_KEY", &GetApiKey);
    type.StaticMethod("GetInstance", &AmplitudeManager::GetInstance);
    type.Method("InitSDK", &AmplitudeManager::InitSDK);
    // Both overloads share one name for scripts; Taking picks each by its parameter types.
    type.Method("LogEvent", Taking<Text, const std::optional<Dictionary>&>(&AmplitudeManager::LogEvent));
    type.Method("LogEvent", Taking<Text, Text>(&AmplitudeManager::LogEvent));
    type.Method("SetUserProperty", &AmplitudeManager::SetUserProperty);
}

} // namespace host
