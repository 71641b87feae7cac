#pragma once

#include "engine/reflect/Callback.h"

namespace engine {

/// After Linear come three for each shape: the shape at the start, at the end, and at both.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// From the share of the time that has passed to the share of the way, which may overshoot.
using EaseFunction = Callback<float(float), Named<"time">>;

struct Eases {
    /// Exactly 0 up to time 0 and exactly 1 from time 1. An ease without a name is linear.
    static float Evaluate(Ease ease, float time);
    /// Moves in jumps, like stop-motion film.
    static EaseFunction Stepped(int steps, Ease ease = Ease::Linear);

    friend void Describe(Type<Eases>&);
};

} // namespace engine
