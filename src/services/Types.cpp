/*
 * Makes the service types known to the reflection registry under their "Host." names.
 */
#include "services/Types.h"

#include "engine/reflect/Type.h"
#include "services/AdManager.h"
#include "services/AdjustManager.h"
#include "services/AmplitudeManager.h"
#include "services/CrossReviewManager.h"
#include "services/FirebaseManager.h"
#include "services/GAIDHelper.h"
#include "services/PlatformPorts.h"

namespace host {

// The name strings are separate from the C++ names, so a class can be renamed without changing
// what it is registered as. A new service type needs its own line here, and its header must be
// included above.
void RegisterServicesTypes(Registry& registry)
{
    registry.Add<EventParameter>("Host.EventParameter");
    registry.Add<ConfigValue>("Host.ConfigValue");
    registry.Add<FirebaseManager>("Host.FirebaseManager");
    registry.Add<AdjustManager>("Host.AdjustManager");
    registry.Add<AmplitudeManager>("Host.AmplitudeManager");
    registry.Add<CrossReviewManager>("Host.CrossReviewManager");
    registry.Add<GAIDHelper>("Host.GAIDHelper");
    registry.Add<AdManager>("Host.AdManager");
    registry.Add<StarkToolManager>("Host.StarkToolManager");
    registry.Add<WXToolManager>("Host.WXToolManager");
    registry.Add<ByteDanceInputField>("Host.ByteDanceInputField");
    registry.Add<WXInputField>("Host.WXInputField");
}

} // namespace host
