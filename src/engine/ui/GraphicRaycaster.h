#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"

#include <vector>

namespace engine {

/// Lets pointers hit the graphics of its canvas, and of nested canvases that have no raycaster of their own.
class GraphicRaycaster final : public Component {
public:
    /// Of all canvases, in the reverse order of drawing.
    static std::vector<UIHit> RaycastAll(Vector2 screenPoint);

    /// Those of RaycastAll that this raycaster answers for.
    std::vector<UIHit> Raycast(Vector2 screenPoint) const;

private:
    friend void Describe(Type<GraphicRaycaster>&);
};

} // namespace engine
