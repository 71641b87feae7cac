#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

// Space is left-handed: x right, y up, z into the screen. Angles are in degrees, and a positive turn about z takes
// +x toward +y. Vectors start at zero, and quaternions and matrices at the identity.

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Channels from 0 to 1; alpha is not premultiplied.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    bool operator==(const Color&) const = default;
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Color32&) const = default;
};

Color ToColor(Color32 color);

/// (x, y) is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    /// Half-open: the left and bottom edges are inside, the right and top edges are not.
    bool Contains(Vector2 point) const;
    /// Touching edges do not count.
    bool Overlaps(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    Vector3 size;

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) / 2.0f, max - min}; }

    Vector3 Extents() const { return size / 2.0f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }

    /// The smallest such box round this one once it is transformed.
    Bounds Transformed(const Matrix4& matrix) const;

    bool operator==(const Bounds&) const = default;
};

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Not a number gives 0.
inline float Clamp01(float value)
{
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

/// Clamps each channel and rounds it to the nearest of the 256 steps. Inlined, since every sprite and every vertex of a
/// text turns its colour into this in every frame.
inline Color32 ToColor32(Color color)
{
    const auto step = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
    return {step(color.r), step(color.g), step(color.b), step(color.a)};
}

template<class T>
T LerpUnclamped(const T& from, const T& to, float t)
{
    return from + (to - from) * t;
}

template<class T>
T Lerp(const T& from, const T& to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
float InverseLerp(float from, float to, float value);

/// `value` wrapped into 0 <= result < length.
float Repeat(float value, float length);

/// The shortest turn from one angle to the other, from -180 to 180.
float DeltaAngle(float from, float to);

/// Drops the fraction. Unlike a cast it is defined for every input: it saturates, and not a number gives 0.
int ToInt(double value);

/// Halves go to the even neighbour.
int RoundToInt(double value);

/// Zero for a vector shorter than 0.00001, where glm::normalize would give no number.
template<glm::length_t N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& vector)
{
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : glm::vec<N, float>();
}

template<glm::length_t N>
bool IsFinite(const glm::vec<N, float>& vector)
{
    for (int i = 0; i < N; ++i) {
        if (!std::isfinite(vector[i]))
            return false;
    }
    return true;
}

inline Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point)
{
    return Vector3(matrix * Vector4(point, 1));
}

/// Turns about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);

/// The inverse of FromEuler, each angle from 0 up to 360.
Vector3 ToEuler(const Quaternion& rotation);

} // namespace engine
