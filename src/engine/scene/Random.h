#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Object.h"

namespace engine {

/// The current world's random numbers, which --seed makes repeatable. See RandomSource.
struct Random {
    static float Next();
    static int Range(int from, int to);
    static float Range(float from, float to);
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();

    friend void Describe(Type<Random>&);
};

} // namespace engine
