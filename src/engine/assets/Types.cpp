/*
 * Adds the asset types to the registry under their "Engine." names, Asset ahead of TextAsset,
 * which names it as its base. AssetFile gets its description right here. ParseJsonAhead is called
 * once all of them are added.
 */
#include "engine/assets/Types.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/reflect/Type.h"

namespace engine {

void RegisterAssetsTypes(Registry& registry)
{
    registry.Add<Asset>("Engine.Asset");
    registry.Add<AssetFile>("Engine.AssetFile", [](Type<AssetFile>& type) {
        type.Summary("The file that an asset is being imported from.");
    });
    registry.Add<AssetBundle>("Engine.AssetBundle");
    registry.Add<TextAsset>("Engine.TextAsset");
    registry.Add<Mesh>("Engine.Mesh");
    registry.Add<Resources>("Engine.Resources");
    ParseJsonAhead();
}

} // namespace engine
