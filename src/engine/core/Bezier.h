#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The curve from `start` to `end` that leaves toward the first handle and arrives from the second.
template<class T>
T CubicBezier(const T& start, const T& firstHandle, const T& secondHandle, const T& end, float t)
{
    const T middle = LerpUnclamped(firstHandle, secondHandle, t);
    return LerpUnclamped(LerpUnclamped(LerpUnclamped(start, firstHandle, t), middle, t),
                         LerpUnclamped(middle, LerpUnclamped(secondHandle, end, t), t), t);
}

} // namespace engine
