/*
 * Gives a number for any moment from a list of keys, by finding the two keys around it and
 * blending them with a cubic. New keys go through SetKeys, because the binary search in Evaluate
 * relies on the order it makes.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/animation/SortByTime.h"
#include "engine/core/Bezier.h"
#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"

namespace engine {

namespace {

float Interpolate(const CurveKey& from, const CurveKey& to, float time)
{
    const float span = to.time - from.time;
    // The span is above zero here, as Evaluate passes one key at or before the time and one after
    // it.
    const float slope = (to.value - from.value) / span;
    const float leaving = from.outTangent.value_or(slope);
    const float arriving = to.inTangent.value_or(slope);
    // An infinite tangent makes a step, as hold does.
    if (from.hold || !std::isfinite(leaving) || !std::isfinite(arriving))
        return from.value;
    // The inner control points lie a third of the span along the tangents. From 0 to 6 over 3
    // seconds with no tangents the slope is 2, and the points 0, 2, 4, 6 give a straight line.
    return CubicBezier(from.value, from.value + leaving * span / 3, to.value - arriving * span / 3, to.value,
                       (time - from.time) / span);
}

} // namespace

float AnimationCurve::Evaluate(float time) const
{
    if (m_Keys.empty())
        return 0;
    // Of two keys at the same time, the later in the list counts from that time on.
    const auto next = std::ranges::upper_bound(m_Keys, time, {}, &CurveKey::time);
    if (next == m_Keys.begin())
        return next->value;
    return next == m_Keys.end() ? m_Keys.back().value : Interpolate(next[-1], *next, time);
}

void AnimationCurve::SetKeys(std::vector<CurveKey> keys)
{
    SortByTime(keys, &CurveKey::time);
    m_Keys = std::move(keys);
}

void AnimationCurve::AddKey(float time, float value)
{
    // Works on a copy, so that a refused time leaves the curve as it was.
    std::vector<CurveKey> keys = m_Keys;
    keys.push_back({time, value});
    SetKeys(std::move(keys));
}

void Describe(Type<CurveKey>& type)
{
    type.Summary("One key of an animation curve: a value at a time, with the tangents on either side.");
    type.Constructor([](float time, float value, std::optional<float> inTangent, std::optional<float> outTangent) {
            return CurveKey{time, value, inTangent, outTangent};
        })
        .Defaults(nullptr, nullptr);
    type.Field("time", &CurveKey::time);
    type.Field("value", &CurveKey::value);
    type.Field("inTangent", &CurveKey::inTangent);
    type.Field("outTangent", &CurveKey::outTangent);
    type.Field("hold", &CurveKey::hold);
}

void Describe(Type<AnimationCurve>& type)
{
    type.Summary("A number over time, cubic between its keys.");
    type.Constructor();
    type.Constructor<std::vector<CurveKey>>();
    type.Property("keys", &AnimationCurve::GetKeys, &AnimationCurve::SetKeys).Stored();
    type.Method("AddKey", &AnimationCurve::AddKey);
    type.Method("Evaluate", &AnimationCurve::Evaluate);
}

} // namespace engine
