#include "host/Types.h"

#include "engine/reflect/Type.h"
#include "host/DateTime.h"
#include "host/DownloadManager.h"
#include "host/GameLaunch.h"
#include "host/NetworkManager.h"
#include "host/ResourceManager.h"
#include "host/TweenBridge.h"
#include "host/Util.h"

namespace host {

void RegisterHostTypes(Registry& registry)
{
    registry.Add<GameLaunch>("Host.GameLaunch");
    registry.Add<LoadingScene>("Host.LoadingScene");
    registry.Add<LuaDestroy>("Host.LuaDestroy");
    registry.Add<ResourceManager>("Host.ResourceManager");
    registry.Add<DateTime>("Host.DateTime");
    registry.Add<Util>("Host.Util");
    registry.Add<DownloadManager>("Host.DownloadManager");
    registry.Add<NetworkManager>("Host.NetworkManager");
    registry.Add<TweenBridge>("Host.TweenBridge");
}

} // namespace host
