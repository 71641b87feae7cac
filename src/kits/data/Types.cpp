/*
 * Registers the file and REST types, the response as well as the client, under their reflected
 * names.
 */
#include "kits/data/Types.h"

#include "engine/reflect/Type.h"
#include "kits/data/FileInfo.h"
#include "kits/data/RestClient.h"

namespace engine {

void RegisterDataTypes(Registry& registry)
{
    registry.Add<FileInfo>("Engine.FileInfo");
    registry.Add<RestResponse>("Engine.RestResponse");
    registry.Add<RestClient>("Engine.RestClient");
}

} // namespace engine
