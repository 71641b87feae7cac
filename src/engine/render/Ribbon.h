#pragma once

#include "engine/render/Painter.h"

#include <vector>

namespace engine {

struct RibbonPoint {
    Vector3 position; ///< In the world.
    float width;
    Color32 color;
    float u; ///< The texture coordinate along the ribbon. Across it the other runs from 0 to 1.
};

/// Quads for a flat band through the points, turned toward the camera. Corners are mitred, except for those so sharp
/// that the mitre would be a spike. A `closed` one must end where it begins, and is mitred there too.
std::vector<Vertex> MakeRibbon(std::span<const RibbonPoint> points, const Camera& camera, bool closed = false);

/// Takes the plane z = 0 to one through `position` that faces the camera.
Matrix4 FaceCamera(Vector3 position, const Camera& camera);

} // namespace engine
