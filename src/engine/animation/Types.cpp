/*
 * Enters the animation classes in a registry, each under its own "Engine." name.
 */
#include "engine/animation/Types.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Timeline.h"
#include "engine/reflect/Type.h"

namespace engine {

void RegisterAnimationTypes(Registry& registry)
{
    registry.Add<CurveKey>("Engine.CurveKey");
    registry.Add<AnimationCurve>("Engine.AnimationCurve");
    registry.Add<AnimationClip>("Engine.AnimationClip");
    // ClipPlayer and TimelineDirector, further down, name this class as their base in their
    // descriptions.
    registry.Add<AnimationDriver>("Engine.AnimationDriver");
    registry.Add<AnimatorStateInfo>("Engine.AnimatorStateInfo");
    registry.Add<StateBehaviour>("Engine.StateBehaviour");
    registry.Add<AnimatorController>("Engine.AnimatorController");
    registry.Add<Animator>("Engine.Animator");
    registry.Add<ClipPlayer>("Engine.ClipPlayer");
    // Its Cue type is declared as a nested one by the description of Timeline, not here.
    registry.Add<Timeline>("Engine.Timeline");
    registry.Add<TimelineDirector>("Engine.TimelineDirector");
}

} // namespace engine
