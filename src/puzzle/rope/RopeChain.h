#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <span>
#include <vector>

// The arithmetic of a rope: a chain of points, in order from its left end to its right.

namespace host::rope {

using engine::Vector2;

inline constexpr int kMostPoints = 10'000;
inline constexpr int kMostPasses = 1'000;

struct Point {
    static Point AtRest(Vector2 position) { return {position, position}; }

    Vector2 prevPos;
    Vector2 pos;
};

/// The straight way between the ends, along which new points are laid.
struct Course {
    /// Empty for a gap that is not above 0, for ends that are not finite, and for more than kMostPoints.
    static std::optional<Course> Between(Vector2 left, Vector2 right, float gap);

    /// Number 1 lies half a gap from the left end.
    Point GetInnerPoint(int number) const;

    Vector2 left;
    Vector2 right;
    Vector2 step;
    int innerPoints;
};

// Each replaces one end of the chain, and adds points there, or with `shorten` takes them away, until the chain has as
// many as the course. The other points stay as they are.
void RebuildRight(std::vector<Point>& points, const Course& course, bool shorten);
void RebuildLeft(std::vector<Point>& points, const Course& course, bool shorten);

struct Pins {
    bool left;
    bool right;
};

/// Moves each point that is not pinned by its last move, less the fraction `damping`, and down by `fall`.
void Integrate(std::span<Point> points, Pins pins, float damping, float fall);
/// Pulls neighbours toward `restLength` apart, pair by pair from the left, at most kMostPasses times over.
void KeepSpacing(std::span<Point> points, Pins pins, float restLength, int passes);

/// The first of the nearest; 0 when there are none.
int FindNearest(std::span<const Point> points, Vector2 position);

} // namespace host::rope
