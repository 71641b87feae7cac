/*
 * Interface through which the host starts product analytics and sends it named events, with
 * optional properties, and user properties.
 */
#pragma once

#include "engine/reflect/JsonValue.h"

namespace host {

class ProductAnalytics {
public:
    virtual ~ProductAnalytics() = default;

    virtual void Initialise(const std::string& apiKey) = 0;
    virtual void LogEvent(const std::string& name, const std::optional<engine::Dictionary>& properties) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

} // namespace host
