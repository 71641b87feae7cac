/*
 * Registers the gesture states, the common recognizer, its four concrete kinds and the system that
 * feeds them, so that reflection can find them by name.
 */
#include "kits/gesture/Types.h"

#include "engine/reflect/Type.h"
#include "kits/gesture/Gestures.h"

namespace engine {

void RegisterGestureTypes(Registry& registry)
{
    // The values are separate bits, so several states fit into one number: Began and Executing
    // together are 6.
    registry.AddEnum<GestureState>("Engine.GestureState",
                                   {{"Possible", GestureState::Possible},
                                    {"Began", GestureState::Began},
                                    {"Executing", GestureState::Executing},
                                    {"Ended", GestureState::Ended},
                                    {"EndPending", GestureState::EndPending},
                                    {"Failed", GestureState::Failed}},
                                   "Where a gesture recognizer is in its gesture, as flags.");
    registry.Add<GestureRecognizer>("Engine.GestureRecognizer");
    registry.Add<TapGestureRecognizer>("Engine.TapGestureRecognizer");
    registry.Add<LongPressGestureRecognizer>("Engine.LongPressGestureRecognizer");
    registry.Add<PanGestureRecognizer>("Engine.PanGestureRecognizer");
    registry.Add<ScaleGestureRecognizer>("Engine.ScaleGestureRecognizer");
    registry.Add<Gestures>("Engine.Gestures");
}

} // namespace engine
