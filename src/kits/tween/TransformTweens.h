#pragma once

#include "kits/tween/PathTween.h"
#include "kits/tween/Tweens.h"

namespace engine {

enum class RotateMode {
    Shortest,
    /// From the present angles to those given, however many turns that takes.
    Full,
    /// By the given angles, about the world's axes or about the object's own.
    AddWorld,
    AddLocal,
};

/// The transform is the target of each.
struct TransformTweens {
    static VectorTween& Move(Transform& transform, Vector3 end, float duration, bool snapping = false);
    static VectorTween& MoveX(Transform& transform, float end, float duration, bool snapping = false);
    static VectorTween& MoveY(Transform& transform, float end, float duration, bool snapping = false);
    static VectorTween& LocalMove(Transform& transform, Vector3 end, float duration, bool snapping = false);
    static VectorTween& LocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
    static VectorTween& LocalMoveY(Transform& transform, float end, float duration, bool snapping = false);

    static VectorTween& Scale(Transform& transform, Vector3 end, float duration);
    static VectorTween& ScaleX(Transform& transform, float end, float duration);
    static VectorTween& ScaleY(Transform& transform, float end, float duration);

    static PropertyTween& Rotate(Transform& transform, Vector3 degrees, float duration,
                                 RotateMode mode = RotateMode::Shortest);
    static PropertyTween& LocalRotate(Transform& transform, Vector3 degrees, float duration,
                                      RotateMode mode = RotateMode::Shortest);
    static PropertyTween& RotateQuaternion(Transform& transform, Quaternion end, float duration);
    static PropertyTween& LocalRotateQuaternion(Transform& transform, Quaternion end, float duration);

    /// Each jump is an arc `power` high over the straight way.
    static Sequence& Jump(Transform& transform, Vector3 end, float power, int jumps, float duration,
                          bool snapping = false);
    static Sequence& LocalJump(Transform& transform, Vector3 end, float power, int jumps, float duration,
                               bool snapping = false);

    static PathTween& Path(Transform& transform, Waypoints waypoints, float duration, PathMode mode = PathMode::Space);
    static PathTween& LocalPath(Transform& transform, Waypoints waypoints, float duration,
                                PathMode mode = PathMode::Space);

    /// `vibrato` swings a second, each up to `randomness` degrees off the way straight back. The shake is added to
    /// the local position, so shakes that overlap still leave the object where it was.
    static PropertyTween& ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                        float randomness = 90, bool snapping = false, bool fadeOut = true);

    friend void Describe(Type<TransformTweens>&);
};

} // namespace engine
