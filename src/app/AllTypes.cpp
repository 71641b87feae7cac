/*
 * Fills one registry with the types of the engine, the kits, the host and the game's own
 * libraries, and ends by checking it against what scripts count on.
 */
#include "app/AllTypes.h"

#include "app/LuaCustomExport.h"
#include "audio/Types.h"
#include "book/Types.h"
#include "devtools/Types.h"
#include "engine/animation/Types.h"
#include "engine/assets/Types.h"
#include "engine/input/Types.h"
#include "engine/physics/Types.h"
#include "engine/reflect/Types.h"
#include "engine/render/Types.h"
#include "engine/scene/Types.h"
#include "engine/script/Types.h"
#include "engine/sound/Types.h"
#include "engine/ui/Types.h"
#include "host/Types.h"
#include "input_ui/Types.h"
#include "kits/Types.h"
#include "puzzle/Types.h"
#include "services/Types.h"
#include "support/Types.h"

namespace host {

using namespace engine;

void RegisterAllTypes(Registry& registry)
{
    RegisterReflectTypes(registry);
    RegisterSceneTypes(registry);
    RegisterAssetsTypes(registry);
    RegisterScriptTypes(registry);
    RegisterInputTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterRenderTypes(registry);
    RegisterUITypes(registry);
    RegisterAnimationTypes(registry);
    RegisterSoundTypes(registry);
    RegisterKitsTypes(registry);
    RegisterHostSupportTypes(registry);
    RegisterHostTypes(registry);
    RegisterServicesTypes(registry);
    RegisterInputUITypes(registry);
    RegisterPuzzleTypes(registry);
    RegisterAudioTypes(registry);
    RegisterBookTypes(registry);
    RegisterDevtoolsTypes(registry);
    // Last, because the check looks the listed types up by name: a library registered after it
    // would count as missing and raise. What is raised here reaches the constructor of Game, which
    // calls this before it reads the package.
    LuaCustomExport::CheckBindings(registry);
}

} // namespace host
