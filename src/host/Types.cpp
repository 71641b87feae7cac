#include "host/Types.h"

#include "engine/reflect/Type.h"
#include "host/DownloadManager.h"
#include "host/NetworkManager.h"
#include "host/TweenBridge.h"

namespace host {

void RegisterHostTypes(Registry& registry)
{
    registry.Add<DownloadManager>("Host.DownloadManager");
    registry.Add<NetworkManager>("Host.NetworkManager");
    registry.Add<TweenBridge>("Host.TweenBridge");
}

} // namespace host
