#pragma once

#include "engine/render/Sorting.h"
#include "support/Host.h"

#include <optional>

namespace host {

/// A world sprite that takes part in InputDetect's pick, through a 2D collider on its object. By itself it gets no
/// events, and only keeps presses from what is drawn below it.
class SpriteComponent : public Component {
public:
    /// That of the object's sprite renderer, or else of its canvas.
    std::optional<DrawLevel> FindDrawLevel() const;
    /// Raises when there is none.
    DrawLevel GetDrawLevel() const;
    /// -1 when this one is drawn below the other, 0 on the same level, and 1 above it.
    int CompareTo(const SpriteComponent& other);

    /// A press also reaches the level below.
    bool EventPropagation = false;
    bool IsMask = false;
    /// A press also reaches the level below, if the level above holds a mask.
    bool EventPropagationWithMask = false;

protected:
    /// At scale 1. Raises without a sprite renderer or a sprite.
    Vector2 GetSpriteSize() const;

private:
    friend void Describe(Type<SpriteComponent>&);

    // The two sides of the latest CompareTo.
    int selfSortingLayerID = 0;
    int selfSortingOrder = 0;
    int otherSortingLayerID = 0;
    int otherSortingOrder = 0;
};

} // namespace host
