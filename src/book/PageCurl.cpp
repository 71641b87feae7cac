/*
 * Works out how a turning paper lies when its loose bottom corner is pulled toward a point. FoldTo
 * first limits the point with Reach, then gets the fold from the perpendicular bisector between
 * the corner's start and its present position. Only x and y count.
 */
#include "book/PageCurl.h"

namespace host {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

float RadiansOf(Vector2 direction)
{
    return std::atan2(direction.y, direction.x);
}

float DegreesOf(Vector2 direction)
{
    return kDegreesPerRadian * RadiansOf(direction);
}

float FlatDistance(Vector2 a, Vector2 b)
{
    return glm::distance(a, b);
}

Vector3 OnCircleToward(Vector3 point, Vector3 center, float radius)
{
    const float angle = RadiansOf(point - center);
    return center + radius * Vector3(std::cos(angle), std::sin(angle), 0);
}

} // namespace

// A page of 3 by 4 gives sb (0, -2), st (0, 2), radius1 3 and radius2 5.
PageCurl::PageCurl(Vector2 pageSize)
    : sb(0, -pageSize.y / 2, 0),
      st(0, pageSize.y / 2, 0),
      ebl(-pageSize.x, sb.y, 0),
      ebr(pageSize.x, sb.y, 0),
      radius1(FlatDistance(sb, ebr)),
      radius2(glm::length(pageSize))
{
}

Vector3 PageCurl::Reach(Vector3 follow) const
{
    // The second limit works on the result of the first. On a 3 by 4 page, (0, -6) becomes (0, -5)
    // and then (0, -3).
    const Vector3 corner = FlatDistance(sb, follow) < radius1 ? follow : OnCircleToward(follow, sb, radius1);
    return FlatDistance(st, corner) > radius2 ? OnCircleToward(corner, st, radius2) : corner;
}

float PageCurl::FindFoldLine(Vector3 corner, Vector3 bookCorner, Vector3& foot) const
{
    const Vector3 middle = (corner + bookCorner) / 2.0f;
    // For a corner at (1, 0) that came from (3, -2), the middle is (2, -1) and the foot (1, -2), 2
    // away from both.
    const float bisectorX = middle.x - (bookCorner.y - middle.y) * std::tan(RadiansOf(bookCorner - middle));
    foot = {StopAtBinding(bisectorX, bookCorner, sb), sb.y, 0};
    return DegreesOf(foot - middle);
}

Fold PageCurl::FoldTo(Vector3 follow, FlipMode mode) const
{
    const Vector3 start = GetStartCorner(mode);
    Fold fold;
    fold.corner = Reach(follow);
    const float line = FindFoldLine(fold.corner, start, fold.foot);

    // A corner on the bottom edge folds the paper upright, and leaves no direction to take the angles from.
    if (fold.foot.x == (fold.corner.x + start.x) / 2)
        return fold;
    fold.maskAngle = line < 0 ? line + 90 : line - 90;
    fold.faceAngle = DegreesOf(fold.foot - fold.corner) - (mode == FlipMode::RightToLeft ? 0 : 180);
    return fold;
}

bool PageCurl::FallsBack(Vector3 corner, FlipMode mode) const
{
    // A tie does not fall back.
    return FlatDistance(corner, GetStartCorner(mode)) < FlatDistance(corner, GetEndCorner(mode));
}

float PageCurl::StopAtBinding(float x, Vector3 bookCorner, Vector3 binding)
{
    const bool across = (x < binding.x && binding.x < bookCorner.x) || (x > binding.x && binding.x > bookCorner.x);
    return across ? binding.x : x;
}

} // namespace host
