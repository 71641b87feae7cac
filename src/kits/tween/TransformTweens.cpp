/*
 * Builds tweens that move, turn, scale, jump and shake a transform. World and local versions share
 * one helper each, which takes a table of accessors for the space. Plain values go through
 * Tweens::Of; motions that need their own formula go through Tweens::Custom, whose outer lambda
 * reads the start at the first move and returns an inner one that writes each progress. Jumps are
 * wrapped in a sequence, and paths are started directly on the tween system.
 */
#include "kits/tween/TransformTweens.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Random.h"
#include "kits/tween/TweenSystem.h"

namespace engine {

namespace {

using Blend = PropertyTween::Blend;

// Bounds the list of turning points, whatever duration and vibrato are asked for.
constexpr int kMostSwings = 10'000;

/// A transform's accessors for the world, or for its parent's space.
struct Space {
    // Plain function pointers, so both tables can be constants. Lambdas without captures convert
    // to them.
    Vector3 (*getPosition)(const Transform&);
    void (Transform::*setPosition)(Vector3);
    Vector3 (*getAngles)(const Transform&);
    void (Transform::*setAngles)(Vector3);
    // Rotations are offered besides angles because combining and slerping turns needs quaternions.
    Quaternion (*getRotation)(const Transform&);
    void (Transform::*setRotation)(Quaternion);
};

constexpr Space kWorld{
    [](const Transform& transform) { return transform.GetPosition(); },    &Transform::SetPosition,
    [](const Transform& transform) { return transform.GetEulerAngles(); }, &Transform::SetEulerAngles,
    [](const Transform& transform) { return transform.GetRotation(); },    &Transform::SetRotation,
};
constexpr Space kLocal{
    [](const Transform& transform) { return transform.GetLocalPosition(); },    &Transform::SetLocalPosition,
    [](const Transform& transform) { return transform.GetLocalEulerAngles(); }, &Transform::SetLocalEulerAngles,
    [](const Transform& transform) { return transform.GetLocalRotation(); },    &Transform::SetLocalRotation,
};

VectorTween& MoveIn(const Space& space, Transform& transform, Vector3 end, float duration, bool snapping)
{
    return Tweens::Of(transform, space.getPosition, space.setPosition, end, duration).SetSnapping(snapping);
}

/// `turn` gives the rotation for a progress, from the one at the start.
PropertyTween& TurnIn(const Space& space, const Ref<Transform>& transform, float duration,
                      const std::function<Quaternion(Quaternion start, float progress)>& turn)
{
    // Captured by value, including the accessors and `turn`, since both lambdas outlive this call.
    return Tweens::Custom(transform, duration, [=]() -> Blend {
        const Quaternion start = space.getRotation(*transform);
        // Each frame is worked out from the rotation at the start and not from the last one
        // written, so errors do not pile up.
        return [=](float progress) { std::invoke(space.setRotation, *transform, turn(start, progress)); };
    });
}

PropertyTween& RotateIn(const Space& space, Transform& transform, Vector3 degrees, float duration, RotateMode mode)
{
    switch (mode) {
    // Both Add modes choose their own space and ignore `space`, so Rotate and LocalRotate do the
    // same for them.
    case RotateMode::AddWorld:
        return TurnIn(kWorld, transform, duration,
                      [=](Quaternion start, float t) { return FromEuler(degrees * t) * start; });
    case RotateMode::AddLocal:
        return TurnIn(kLocal, transform, duration,
                      [=](Quaternion start, float t) { return start * FromEuler(degrees * t); });
    default:
        // The angles are tweened as three numbers. From 350 to 10, Full runs back through 340
        // degrees, while the other mode goes on by 20.
        return Tweens::Of(transform, space.getAngles, space.setAngles, degrees, duration)
            .SetShortestTurn(mode != RotateMode::Full);
    }
}

PropertyTween& SlerpIn(const Space& space, Transform& transform, Quaternion end, float duration)
{
    return TurnIn(space, transform, duration,
                  [end = glm::normalize(end)](Quaternion start, float t) { return glm::slerp(start, end, t); });
}

// The jump is one custom tween inside a sequence, and the caller gets the sequence.
Sequence& JumpIn(const Space& space, const Ref<Transform>& transform, Vector3 end, float power, int jumps,
                 float duration, bool snapping)
{
    PropertyTween& flight = Tweens::Custom(transform, duration, [=]() -> Blend {
        const Vector3 start = space.getPosition(*transform);
        return [=](float progress) {
            // The share of the current hop that is done, from 0 up to 1. Counts below 1 are
            // treated as one hop.
            const float arc = glm::fract(progress * static_cast<float>(std::max(jumps, 1)));
            // The parabola is 0 at both ends of a hop and reaches `power` in the middle. With
            // power 2 and two hops, progress 0.25 gives an arc of 0.5 and a height of 4 * 2 * 0.25
            // = 2. At progress 1 the arc is 0 again, so the object lands on `end`.
            const Vector3 position = glm::mix(start, end, progress) + Vector3(0, 4 * power * arc * (1 - arc), 0);
            std::invoke(space.setPosition, *transform, snapping ? glm::round(position) : position);
        };
    });
    // The flight would otherwise take the default ease from the settings. Being linear, it leaves
    // the pace to whatever ease the caller sets on the sequence.
    Sequence& sequence = Tweens::NewSequence().Append(flight.SetEase(Ease::Linear));
    // A new sequence has no target of its own.
    sequence.SetTarget(transform);
    return sequence;
}

/// The turning points of a shake, which begins and ends at rest.
std::vector<Vector3> PlanShake(int swings, Vector3 strength, float randomness, bool fadeOut)
{
    std::vector<Vector3> offsets{Vector3()};
    float heading = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < swings - 1; ++i) {
        // Half a turn sends each swing to the far side, and the random part keeps it off a single
        // line. With a randomness of 0 the object goes back and forth along one line.
        heading += 180 + Random::Range(-randomness, randomness);
        const float tilt = Random::Range(-randomness, randomness);
        // With 10 swings the first offset has full strength and the last, at i = 8, has 0.2.
        const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(swings) : 1;
        // A vector along x is turned first and then scaled axis by axis, so a strength of 0 on an
        // axis keeps the shake off that axis.
        offsets.push_back(FromEuler({0, tilt, heading}) * Vector3(fade, 0, 0) * strength);
    }
    offsets.emplace_back();
    return offsets;
}

Vector3 SampleShake(const std::vector<Vector3>& offsets, float progress)
{
    const int swings = static_cast<int>(offsets.size()) - 1;
    const float place = Clamp01(progress) * static_cast<float>(swings);
    // At progress 1 the place equals `swings`, which would read past the last point. The limit
    // keeps it in the last swing with a share of 1. With 10 swings, progress 0.25 gives place 2.5,
    // halfway in time between points 2 and 3.
    const int swing = std::min(ToInt(place), swings - 1);
    return glm::mix(offsets[swing], offsets[swing + 1],
                    Eases::Evaluate(Ease::OutQuad, place - static_cast<float>(swing)));
}

} // namespace

VectorTween& TransformTweens::Move(Transform& transform, Vector3 end, float duration, bool snapping)
{
    return MoveIn(kWorld, transform, end, duration, snapping);
}

VectorTween& TransformTweens::MoveX(Transform& transform, float end, float duration, bool snapping)
{
    // Vector3(end) fills all three numbers, but only x is used. The others are read back at each
    // write, so MoveX and MoveY can run on one transform together.
    return Move(transform, Vector3(end), duration, snapping).SetAxes(Axes::X);
}

VectorTween& TransformTweens::MoveY(Transform& transform, float end, float duration, bool snapping)
{
    return Move(transform, Vector3(end), duration, snapping).SetAxes(Axes::Y);
}

VectorTween& TransformTweens::LocalMove(Transform& transform, Vector3 end, float duration, bool snapping)
{
    return MoveIn(kLocal, transform, end, duration, snapping);
}

VectorTween& TransformTweens::LocalMoveX(Transform& transform, float end, float duration, bool snapping)
{
    return LocalMove(transform, Vector3(end), duration, snapping).SetAxes(Axes::X);
}

VectorTween& TransformTweens::LocalMoveY(Transform& transform, float end, float duration, bool snapping)
{
    return LocalMove(transform, Vector3(end), duration, snapping).SetAxes(Axes::Y);
}

VectorTween& TransformTweens::Scale(Transform& transform, Vector3 end, float duration)
{
    // Works on the local scale only, hence no world and local pair.
    return Tweens::Of(transform, &Transform::GetLocalScale, &Transform::SetLocalScale, end, duration);
}

VectorTween& TransformTweens::ScaleX(Transform& transform, float end, float duration)
{
    return Scale(transform, Vector3(end), duration).SetAxes(Axes::X);
}

VectorTween& TransformTweens::ScaleY(Transform& transform, float end, float duration)
{
    return Scale(transform, Vector3(end), duration).SetAxes(Axes::Y);
}

PropertyTween& TransformTweens::Rotate(Transform& transform, Vector3 degrees, float duration, RotateMode mode)
{
    // World angles are used for the Full and Shortest modes only; the Add modes pick their own
    // space.
    return RotateIn(kWorld, transform, degrees, duration, mode);
}

PropertyTween& TransformTweens::LocalRotate(Transform& transform, Vector3 degrees, float duration, RotateMode mode)
{
    return RotateIn(kLocal, transform, degrees, duration, mode);
}

PropertyTween& TransformTweens::RotateQuaternion(Transform& transform, Quaternion end, float duration)
{
    return SlerpIn(kWorld, transform, end, duration);
}

PropertyTween& TransformTweens::LocalRotateQuaternion(Transform& transform, Quaternion end, float duration)
{
    // `end` is relative to the parent here.
    return SlerpIn(kLocal, transform, end, duration);
}

Sequence& TransformTweens::Jump(Transform& transform, Vector3 end, float power, int jumps, float duration,
                                bool snapping)
{
    return JumpIn(kWorld, transform, end, power, jumps, duration, snapping);
}

Sequence& TransformTweens::LocalJump(Transform& transform, Vector3 end, float power, int jumps, float duration,
                                     bool snapping)
{
    return JumpIn(kLocal, transform, end, power, jumps, duration, snapping);
}

PathTween& TransformTweens::Path(Transform& transform, Waypoints waypoints, float duration, PathMode mode)
{
    // Started on the system directly, as the caller needs the PathTween type for SetFacing. The
    // waypoints are moved along to spare a copy of the points.
    return GetSystem<TweenSystem>().Start<PathTween>(transform, PathTween::Space::World, std::move(waypoints), duration,
                                                     mode);
}

PathTween& TransformTweens::LocalPath(Transform& transform, Waypoints waypoints, float duration, PathMode mode)
{
    return GetSystem<TweenSystem>().Start<PathTween>(transform, PathTween::Space::Local, std::move(waypoints), duration,
                                                     mode);
}

PropertyTween& TransformTweens::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                                              float randomness, bool snapping, bool fadeOut)
{
    // Vibrato is swings per second: 10 over half a second gives 5. Two is the least that leaves a
    // turning point between the two rests.
    const int swings = std::clamp(ToInt(static_cast<float>(vibrato) * duration), 2, kMostSwings);
    const Ref<Transform> shaken = transform;
    PropertyTween& shake = Tweens::Custom(shaken, duration, [=]() -> Blend {
        // The plan and the position are taken at the first move. The lambda is mutable because
        // `rest` and `written` carry over from one write to the next.
        return [=, offsets = PlanShake(swings, strength, randomness, fadeOut), rest = shaken->GetLocalPosition(),
                written = shaken->GetLocalPosition()](float progress) mutable {
            // Whatever moved the object since the last write shifts the resting place. If the
            // shake wrote x = 0.3 and something else moved it to 1.3, `rest` grows by 1 and the
            // shake goes on around the new spot.
            rest += shaken->GetLocalPosition() - written;
            const Vector3 offset = SampleShake(offsets, progress);
            // Only the offset is rounded, so a resting place between whole numbers stays where it
            // is.
            written = rest + (snapping ? glm::round(offset) : offset);
            shaken->SetLocalPosition(written);
        };
    });
    // The swings are already eased one by one in SampleShake, so the default ease from the
    // settings is replaced.
    shake.SetEase(Ease::Linear);
    return shake;
}

void Describe(Type<TransformTweens>& type)
{
    type.Summary("Tweens of a transform's position, rotation and scale.");
    type.StaticMethod("Move", &TransformTweens::Move).Defaults(false);
    type.StaticMethod("MoveX", &TransformTweens::MoveX).Defaults(false);
    type.StaticMethod("MoveY", &TransformTweens::MoveY).Defaults(false);
    type.StaticMethod("LocalMove", &TransformTweens::LocalMove).Defaults(false);
    type.StaticMethod("LocalMoveX", &TransformTweens::LocalMoveX).Defaults(false);
    type.StaticMethod("LocalMoveY", &TransformTweens::LocalMoveY).Defaults(false);
    type.StaticMethod("Scale", &TransformTweens::Scale);
    type.StaticMethod("ScaleX", &TransformTweens::ScaleX);
    type.StaticMethod("ScaleY", &TransformTweens::ScaleY);
    type.StaticMethod("Rotate", &TransformTweens::Rotate).Defaults(RotateMode::Shortest);
    type.StaticMethod("LocalRotate", &TransformTweens::LocalRotate).Defaults(RotateMode::Shortest);
    type.StaticMethod("RotateQuaternion", &TransformTweens::RotateQuaternion);
    type.StaticMethod("LocalRotateQuaternion", &TransformTweens::LocalRotateQuaternion);
    type.StaticMethod("Jump", &TransformTweens::Jump).Defaults(false);
    type.StaticMethod("LocalJump", &TransformTweens::LocalJump).Defaults(false);
    type.StaticMethod("Path", &TransformTweens::Path).Defaults(PathMode::Space);
    type.StaticMethod("LocalPath", &TransformTweens::LocalPath).Defaults(PathMode::Space);
    // These fill the last four parameters, from vibrato to fadeOut, so the strength must be given.
    // Values are matched by position and must follow the signature's order.
    type.StaticMethod("ShakePosition", &TransformTweens::ShakePosition).Defaults(10, 90.0f, false, true);
}

} // namespace engine
