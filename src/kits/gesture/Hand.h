#pragma once

#include "engine/core/Math.h"

namespace engine {

/// All the fingers of one frame taken together. The mouse is one of them while its left button is down.
struct Hand {
    static Hand Read();

    /// Those that land or leave in this frame included.
    int count = 0;
    int landed = 0;
    int left = 0;
    bool canceled = false;
    /// The middle of the fingers.
    Vector2 focus;

    // These three leave out a finger that has only just landed, so that they never jump.
    Vector2 movement;
    /// The fingers' mean distance from their middle, now and in the frame before.
    float spread = 0;
    float lastSpread = 0;
};

} // namespace engine
