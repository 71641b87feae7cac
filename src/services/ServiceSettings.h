#pragma once

#include "engine/core/Json.h"
#include "support/Host.h"

namespace engine {
class Application;
}

namespace host {

/// One object under "services" in game.json. A member that is missing reads as the fallback; so does one of the wrong
/// kind, which is logged without its value.
class ServiceSettings {
public:
    /// `path` leads down from "services": "ads/rewarded".
    explicit ServiceSettings(std::string path);
    /// For a worker, which cannot ask the world.
    ServiceSettings(const Application& application, std::string path);

    std::string GetText(std::string_view name, std::string fallback = {}) const;
    double GetNumber(std::string_view name, double fallback = 0) const;
    bool GetFlag(std::string_view name, bool fallback = false) const;
    /// Null for the fallback.
    const Json* FindObject(std::string_view name) const;

private:
    const Json* Find(std::string_view name, const Json& sameKind) const;

    const Application& m_Application;
    std::string m_Path;
};

} // namespace host
