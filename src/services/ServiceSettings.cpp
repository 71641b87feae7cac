/*
 * Reads typed settings from the "services" part of the game settings. The getters share Find,
 * which walks down the path and compares the kind of what it finds with the kind of the fallback.
 * A null result from Find makes a getter return its fallback.
 */
#include "services/ServiceSettings.h"

#include "engine/core/Strings.h"
#include "engine/scene/Application.h"

#include <nlohmann/json.hpp>

namespace host {

// Asks the world for the application, so it belongs on the main thread.
ServiceSettings::ServiceSettings(std::string path) : ServiceSettings(GetSystem<Application>(), std::move(path)) {}

ServiceSettings::ServiceSettings(const Application& application, std::string path)
    : m_Application(application), m_Path(std::move(path))
{
}

std::string ServiceSettings::GetText(std::string_view name, std::string fallback) const
{
    const Json* found = Find(name, fallback);
    return found ? found->get<std::string>() : fallback;
}

// The JSON library names integers and reals alike "number", so a setting of 3 is accepted here as
// well as 2.5.
double ServiceSettings::GetNumber(std::string_view name, double fallback) const
{
    const Json* found = Find(name, fallback);
    return found ? found->get<double>() : fallback;
}

bool ServiceSettings::GetFlag(std::string_view name, bool fallback) const
{
    const Json* found = Find(name, fallback);
    return found ? found->get<bool>() : fallback;
}

const Json* ServiceSettings::FindObject(std::string_view name) const
{
    // The empty object serves as a sample of the expected kind and is never returned.
    return Find(name, Json::object());
}

const Json* ServiceSettings::Find(std::string_view name, const Json& sameKind) const
{
    const std::string path = fmt::format("{}/{}", m_Path, name);
    const Json* found = &m_Application.GetGameSetting("services");
    for (const std::string& step : Split(path, '/')) {
        // Also false when the value reached so far is not an object, so a path that runs through a
        // text ends as a missing member, without a log entry.
        if (!found->contains(step))
            return nullptr;
        found = &found->at(step);
    }
    if (std::string_view(found->type_name()) == sameKind.type_name())
        return found;
    LogError("game.json: services/{}: expected {}, got {}", path, sameKind.type_name(), found->type_name());
    return nullptr;
}

} // namespace host
