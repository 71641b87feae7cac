/*
 * Times a full world step while the mouse holds one sprite button, among 10,000 buttons and among
 * 100. SpawnButtons lays them out around the origin, and a posted press at that point is handled
 * by one untimed step. No release follows, so the button stays held through the timed frames.
 */
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "input_ui/InputDetect.h"
#include "input_ui/SpriteButton.h"
#include "support/Ratio.h"

using namespace host;

namespace {

void SpawnButtons(int count)
{
    const int side = RoundToInt(std::sqrt(count));
    for (int index = 0; index < count; ++index) {
        const Ref<SceneObject> object = SceneObject::CreateDormant("Button");
        // Shifting by half a side puts one button exactly at the origin: for a side of 100, index
        // 5050 is column 50, row 50, which gives (0, 0).
        object->GetTransform().SetPosition(Vector3(index % side - side / 2, index / side - side / 2, 0) * 1.5f);
        object->AddComponent<SpriteRenderer>();
        object->AddComponent<BoxCollider2D>();
        object->AddComponent<SpriteButton>().NotAutoMatch = true;
        // The object wakes only now, when its components are all there and NotAutoMatch is set.
        SceneObject::Wake({&object, 1});
    }
}

/// A whole frame without drawing, with the mouse held on the button in the middle of a square of them.
void HeldFrame(benchmark::State& state)
{
    const Registry registry;
    World world(registry);
    const Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    InputDetect& dispatcher = SceneObject::Create("InputDetect").AddComponent<InputDetect>();
    dispatcher.layerMask = kAllLayers;
    dispatcher.penetrateObject = false;
    SpawnButtons(static_cast<int>(state.range(0)));
    world.Get<InputSystem>().Post(MouseEvent{PointerAction::Down, camera.WorldToScreenPoint({})});
    world.Step(1.0 / 60);

    for ([[maybe_unused]] auto round : state)
        world.Step(1.0 / 60);
    // Checked after the loop, so a press that missed or a hold that was lost makes the result an
    // error.
    if (dispatcher.TopItems().Count() != 1)
        state.SkipWithError("no button is held");
}

} // namespace

int main(int argc, char** argv)
{
    return bench::Compare(argc, argv,
                          {{{"held frame among 10,000 buttons", HeldFrame, 10000}, {"among 100", HeldFrame, 100}, 3}});
}
