#pragma once

#include "support/Host.h"

namespace host {

struct BezierCurvePoint {
    Vector3 position;
    /// From the position to the handle that leaves it.
    Vector3 tangent;

    friend void Describe(Type<BezierCurvePoint>&);
};

struct BezierCurve final : Object {
    /// Point k is at t = k. An open curve clamps t, and a closed one wraps it.
    Vector3 EvaluatePosition(float t) const;

    int segments = 10;
    bool loop = false;
    List<BezierCurvePoint> points{{{0, 0, -5}, {-3, 0, -5}}, {{0, 0, 5}, {3, 0, 5}}};

    friend void Describe(Type<BezierCurve>&);
};

class SimpleBezierCurvePath final : public Component {
public:
    bool IsLoop() const { return curve->loop; }
    List<BezierCurvePoint> GetPoints() const { return curve->points; }
    /// In the curve's own space: the object's transform is not applied.
    Vector3 EvaluatePosition(float t) const { return curve->EvaluatePosition(t); }
    /// From the first point to the second only, in the curve's `segments` straight steps.
    float Length() const;

private:
    friend void Describe(Type<SimpleBezierCurvePath>&);

    Ref<BezierCurve> curve = New<BezierCurve>();
};

} // namespace host
