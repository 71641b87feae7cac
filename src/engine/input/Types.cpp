/*
 * Hands the input types to the registry in one pass, each under a name that begins with "Engine.";
 * the two enums also bring a table of their values.
 */
#include "engine/input/Types.h"

#include "engine/input/Input.h"
#include "engine/reflect/Type.h"

namespace engine {

void RegisterInputTypes(Registry& registry)
{
    // Key goes in with a name alone, so its values are not listed here as those of the two enums
    // are.
    registry.Add<Key>("Engine.Key");
    registry.AddEnum<MouseButton>(
        "Engine.MouseButton",
        {{"Left", MouseButton::Left}, {"Right", MouseButton::Right}, {"Middle", MouseButton::Middle}},
        "The buttons of the mouse.");
    registry.AddEnum<TouchPhase>("Engine.TouchPhase",
                                 {{"Began", TouchPhase::Began},
                                  {"Moved", TouchPhase::Moved},
                                  {"Stationary", TouchPhase::Stationary},
                                  {"Ended", TouchPhase::Ended},
                                  {"Canceled", TouchPhase::Canceled}},
                                 "What a finger did in this frame.");
    registry.Add<Touch>("Engine.Touch", [](Type<Touch>& type) {
        type.Summary("A finger on the screen, from the frame in which it lands to the one in which it leaves.");
        // Each name is paired with a member pointer, so renaming the C++ member leaves the
        // registered name as it was.
        type.Field("fingerId", &Touch::fingerId);
        type.Field("position", &Touch::position);
        type.Field("deltaPosition", &Touch::deltaPosition);
        type.Field("phase", &Touch::phase);
    });
    registry.Add<Input>("Engine.Input");
}

} // namespace engine
