#include "app/AllTypes.h"

#include "engine/assets/Types.h"
#include "engine/reflect/Types.h"
#include "engine/scene/Types.h"
#include "engine/script/Types.h"
#include "engine/sound/Types.h"
#include "host/support/Types.h"

namespace host {

using namespace engine;

void RegisterAllTypes(Registry& registry)
{
    RegisterReflectTypes(registry);
    RegisterSceneTypes(registry);
    RegisterAssetsTypes(registry);
    RegisterScriptTypes(registry);
    RegisterSoundTypes(registry);
    RegisterHostSupportTypes(registry);
}

} // namespace host
