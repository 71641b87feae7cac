#pragma once

#include "kits/tween/PropertyTween.h"

#include <vector>

namespace engine {

class Transform;

enum class PathType {
    Linear,
    /// A smooth curve through every point.
    Smooth,
    /// Points come in threes: two handles, then the place that the piece ends at.
    Bezier,
};

/// How an object that faces along its path turns.
enum class PathMode {
    /// Not at all.
    Ignore,
    /// Its z axis points the way.
    Space,
    /// Its x axis points the way, by a turn about z.
    TopDown,
    /// The same, but going left it is mirrored rather than upside down.
    SideView,
};

/// A way that leads on from wherever the object is when it sets out.
struct Waypoints {
    std::vector<Vector3> points;
    PathType type = PathType::Linear;
    /// How many straight bits stand for each curved piece, up to 100.
    int resolution = 10;
    /// Of the line that the edit aids show.
    std::optional<Color> gizmoColor = {};

    friend void Describe(Type<Waypoints>&);
};

/// Moves a transform along a way, at an even speed but for the ease.
class PathTween final : public PropertyTween {
public:
    enum class Space { World, Local };

    /// Use TransformTweens::Path, which also plays it. Raises for points that make no way.
    PathTween(Transform& transform, Space space, Waypoints waypoints, float duration, PathMode mode);

    /// Turns the object the way it is going, as the path mode says.
    PathTween& SetFacing(bool facing = true);

private:
    friend void Describe(Type<PathTween>&);

    Blend LayOut();
    void AddGizmo();
    void MoveAlong(float progress);

    Ref<Transform> m_Transform;
    Waypoints m_Waypoints;
    std::vector<Vector3> m_Line;
    std::vector<float> m_Distances; // From the start to each corner of the line.
    Space m_Space;
    PathMode m_Mode;
    bool m_Facing = false;
};

} // namespace engine
