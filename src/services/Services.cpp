#include "services/Services.h"

#include "engine/scene/Application.h"
#include "services/desktop/Desktop.h"

namespace host {

// Fills each service with its desktop implementation; the Android bridge gets the application
// passed in because a worker reads its settings later.
Services::Services(World& world)
    : appPlatform(MakeDesktopAppPlatform()),
      attribution(MakeDesktopAttribution()),
      productAnalytics(MakeDesktopProductAnalytics()),
      review(MakeDesktopReviewPrompt()),
      ads(MakeDesktopAdMediation()),
      android(MakeDesktopAndroidBridge(world.Get<Application>()))
{
}

} // namespace host
