#include "kits/tween/Ease.h"

#include "engine/core/Math.h"
#include "engine/reflect/Type.h"

#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Elastic(float t)
{
    constexpr float kPeriod = 0.3f;
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

float Back(float t)
{
    constexpr float kPull = 1.70158f; // Goes back by a tenth of the way.
    return t * t * ((kPull + 1) * t - kPull);
}

/// Arcs of one parabola, each twice as wide as the one before; the last is cut at its top.
float Bounce(float t)
{
    constexpr float kWidth = 2.75f;
    const float x = (1 - t) * kWidth;
    float middle = 0;
    float halfWidth = 1;
    while (x > middle + halfWidth && halfWidth > 0.125f) {
        middle += halfWidth * 1.5f;
        halfWidth /= 2;
    }
    return halfWidth * halfWidth - (x - middle) * (x - middle);
}

/// The "in" form of each shape, in the order of Ease.
constexpr std::array<float (*)(float), 10> kShapes{
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    Elastic,
    Back,
    Bounce,
};

} // namespace

float Eases::Evaluate(Ease ease, float time)
{
    const float t = Clamp01(time);
    if (t == 0 || t == 1 || ease <= Ease::Linear || ease > Ease::InOutBounce)
        return t;
    const int index = static_cast<int>(ease) - 1;
    const auto shape = kShapes[index / 3];
    switch (index % 3) {
    case 0:
        return shape(t);
    case 1:
        return 1 - shape(1 - t);
    default:
        return t < 0.5f ? shape(2 * t) / 2 : 1 - shape(2 - 2 * t) / 2;
    }
}

EaseFunction Eases::Stepped(int steps, Ease ease)
{
    const auto count = static_cast<float>(std::max(steps, 1));
    return [count, ease](float time) { return Evaluate(ease, std::floor(time * count) / count); };
}

void Describe(Type<Eases>& type)
{
    type.Summary("Evaluates eases, and makes stepped ones.");
    type.StaticMethod("Evaluate", &Eases::Evaluate);
    type.StaticMethod("Stepped", &Eases::Stepped).Defaults(Ease::Linear);
}

} // namespace engine
