/*
 * Evaluates a chain of cubic segments, where the whole part of t picks the segment and the
 * fraction is the place within it. The path component measures its length by sampling that same
 * evaluation.
 */
#include "puzzle/authoring/BezierCurve.h"

#include "engine/core/Bezier.h"
#include "engine/reflect/Type.h"

namespace host {

Vector3 BezierCurve::EvaluatePosition(float t) const
{
    const int count = points.Count();
    if (count < 2)
        return count == 0 ? Vector3() : points[0].position;
    // With three points, a closed curve also has a segment for t from 2 to 3, which leads back to
    // the first point. An open one stops at 2.
    const float along = loop ? Repeat(t, count) : std::clamp<float>(t, 0, count - 1);
    const int index = ToInt(along);
    const BezierCurvePoint& from = points[index];
    // At the end of an open curve this wraps to point 0, but the fraction is then 0, so the result
    // is still the last point.
    const BezierCurvePoint& to = points[(index + 1) % count];
    return CubicBezier(from.position, from.position + from.tangent, to.position - to.tangent, to.position,
                       along - index);
}

float SimpleBezierCurvePath::Length() const
{
    constexpr int kMostSteps = 10'000;
    // This bounds the work for a count beyond the described range. A count of zero or less skips
    // the loop, and with it the division, and gives 0.
    const int steps = std::min(curve->segments, kMostSteps);
    float length = 0;
    for (int step = 0; step < steps; ++step)
        length += glm::distance(EvaluatePosition(float(step) / steps), EvaluatePosition(float(step + 1) / steps));
    return length;
}

void Describe(Type<BezierCurvePoint>& type)
{
    type.Summary("A point of a Bézier curve, with its tangent.");
    type.Constructor<>();
    type.Field("position", &BezierCurvePoint::position);
    type.Field("tangent", &BezierCurvePoint::tangent);
}

void Describe(Type<BezierCurve>& type)
{
    type.Summary("A curve of cubic Bézier segments through points, open or closed.");
    type.Constructor<>();
    type.Field("segments", &BezierCurve::segments).Range(1, 100);
    type.Field("loop", &BezierCurve::loop);
    type.Field("points", &BezierCurve::points);
    type.Method("EvaluatePosition", &BezierCurve::EvaluatePosition);
    type.Method("Bezier3", [](BezierCurve&, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
        return CubicBezier(p0, p1, p2, p3, t);
    });
}

void Describe(Type<SimpleBezierCurvePath>& type)
{
    type.Summary("A Bézier path that objects can follow.");
    type.Base<Component>();
    type.Field("curve", &SimpleBezierCurvePath::curve).Private();
    type.Property("Loop", &SimpleBezierCurvePath::IsLoop);
    type.Property("Points", &SimpleBezierCurvePath::GetPoints);
    type.Method("EvaluatePosition", &SimpleBezierCurvePath::EvaluatePosition);
    type.Method("Length", &SimpleBezierCurvePath::Length);
}

} // namespace host
