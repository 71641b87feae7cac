#include "host/Types.h"

#include "engine/reflect/Type.h"
#include "host/DownloadManager.h"
#include "host/NetworkManager.h"

namespace host {

void RegisterHostTypes(Registry& registry)
{
    registry.Add<DownloadManager>("Host.DownloadManager");
    registry.Add<NetworkManager>("Host.NetworkManager");
}

} // namespace host
