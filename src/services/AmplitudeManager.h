#pragma once

#include "engine/reflect/JsonValue.h"
#include "support/Host.h"

#include <memory>

namespace host {

class ProductAnalytics;

/// Product analytics. Everything is dropped until InitSDK, which the component's creation calls.
class AmplitudeManager : public Component {
public:
    static Ref<AmplitudeManager> GetInstance() { return __instance.Lock(); }

    void InitSDK();

    void LogEvent(const std::string& name, const std::optional<Dictionary>& dic) const;
    /// Text that is not a JSON object gives an event without properties.
    void LogEvent(const std::string& name, const std::string& jsonstr) const;
    void SetUserProperty(const std::string& name, const std::string& value) const;

    void OnCreate() override;

private:
    friend void Describe(Type<AmplitudeManager>&);

    static inline WeakRef<AmplitudeManager> __instance;

    std::shared_ptr<ProductAnalytics> m_Sdk;
};

} // namespace host
