/*
 * Extends the UI test world with the physics and input_ui types and an InputDetect, registering
 * the types before it spawns that dispatcher.
 */
#include "support/sprites/SpriteTest.h"

#include "engine/physics/Types.h"
#include "input_ui/Types.h"

using namespace host;

namespace test {

SpriteTest::SpriteTest(Vector2Int screenSize) : UITest(screenSize)
{
    RegisterPhysicsTypes(registry);
    RegisterInputUITypes(registry);
    dispatcher = SpawnDispatcher();
}

InputDetect& SpriteTest::SpawnDispatcher()
{
    InputDetect& made = Spawn<InputDetect>("InputDetect");
    made.layerMask = kAllLayers;
    made.penetrateObject = false;
    return made;
}

} // namespace test
