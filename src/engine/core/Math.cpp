/*
 * Conversions, box tests and angle arithmetic for the types of Math.h. Repeat underlies the angle
 * functions: DeltaAngle and ToEuler both wrap with it. FromEuler and ToEuler must agree on the
 * order of the turns, so a change to one needs the matching change to the other.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Color ToColor(Color32 color)
{
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

bool Rect::Contains(Vector2 point) const
{
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(const Rect& other) const
{
    return other.x < Max().x && other.Max().x > x && other.y < Max().y && other.Max().y > y;
}

Bounds Bounds::Transformed(const Matrix4& matrix) const
{
    Vector3 spanned;
    // Each column is where an axis of the box goes. Absolute values add up its reach whatever its
    // sign: a 2 by 2 square turned by 45 degrees spans 2.83 each way.
    for (int axis = 0; axis < 3; ++axis)
        spanned += glm::abs(Vector3(matrix[axis]) * size[axis]);
    return {MultiplyPoint(matrix, center), spanned};
}

float InverseLerp(float from, float to, float value)
{
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Repeat(float value, float length)
{
    // floor, unlike a cast, rounds down below zero: -30 over 360 gives -1, hence 330.
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can land a tiny negative value on the length itself.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to)
{
    const float turn = Repeat(to - from, 360);
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340, hence -20.
    return turn > 180 ? turn - 360 : turn;
}

int ToInt(double value)
{
    using Limits = std::numeric_limits<int>;
    // Not a number must be caught first, since clamp would hand it on to the cast.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int RoundToInt(double value)
{
    return ToInt(std::nearbyint(value));
}

Quaternion FromEuler(Vector3 degrees)
{
    const Vector3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, Vector3(0, 1, 0)) * glm::angleAxis(radians.x, Vector3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vector3(0, 0, 1));
}

Vector3 ToEuler(const Quaternion& rotation)
{
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // The third column is (sin y cos x, -sin x, cos y cos x), so this is the size of cos x. It is
    // never negative, which keeps x within 90 degrees of zero: (100, 0, 0) comes back as (80, 180,
    // 180), the same rotation.
    const double cosX = std::hypot(m[2][0], m[2][2]);
    glm::dvec3 radians(std::atan2(-m[2][1], cosX), 0, 0);
    if (cosX > 1e-6) {
        radians.y = std::atan2(m[2][0], m[2][2]);
        radians.z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, y and z turn about the same axis: y takes it all.
        radians.y = std::atan2(-m[0][2], m[0][0]);
    }
    // Rounding noise just below zero must not read as 360.
    const Vector3 degrees(glm::round(glm::degrees(radians) * 1e4) / 1e4);
    return {Repeat(degrees.x, 360), Repeat(degrees.y, 360), Repeat(degrees.z, 360)};
}

} // namespace engine
