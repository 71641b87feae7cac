/*
 * Builds and moves a chain of points ordered from left end to right. A Course turns two ends and a
 * gap into a number of inner points, and the two rebuild functions fit an existing chain to it
 * from one side. Integrate then moves the points freely, and KeepSpacing pulls them back toward
 * their spacing.
 */
#include "puzzle/rope/RopeChain.h"

#include <algorithm>

namespace host::rope {

std::optional<Course> Course::Between(Vector2 left, Vector2 right, float gap)
{
    const float gaps = glm::distance(left, right) / gap;
    // The 2 leaves room for both ends, which innerPoints does not count.
    if (!(gap > 0 && gaps <= kMostPoints - 2)) // Written so that not a number fails it.
        return std::nullopt;
    return Course{left, right, engine::Normalized(right - left) * gap, engine::ToInt(gaps)};
}

Point Course::GetInnerPoint(int number) const
{
    // With a gap of 1, number 3 lies 2.5 from the left end.
    return Point::AtRest(left + step * (static_cast<float>(number) - 0.5f));
}

void RebuildRight(std::vector<Point>& points, const Course& course, bool shorten)
{
    if (!points.empty())
        points.pop_back();
    if (points.empty())
        points.push_back(Point::AtRest(course.left));

    // The left end plus the inner points. As the left end has index 0, an inner point's number is
    // also its index. For 3 inner points, a chain of 3 drops to 2, gains numbers 2 and 3, and ends
    // with 5.
    const int wanted = course.innerPoints + 1;
    if (shorten && std::ssize(points) > wanted)
        points.resize(wanted);
    for (auto number = static_cast<int>(points.size()); number < wanted; ++number)
        points.push_back(course.GetInnerPoint(number));
    points.push_back(Point::AtRest(course.right));
}

void RebuildLeft(std::vector<Point>& points, const Course& course, bool shorten)
{
    if (!points.empty())
        points.erase(points.begin());
    if (points.empty())
        points.push_back(Point::AtRest(course.right));

    const int missing = course.innerPoints + 1 - static_cast<int>(points.size());
    if (shorten && missing < 0)
        points.erase(points.begin(), points.begin() - missing);
    // Makes room in one insertion: one place for the new left end, and one for each missing point,
    // which the loop then overwrites.
    points.insert(points.begin(), 1 + std::max(missing, 0), Point::AtRest(course.left));
    for (int number = 1; number <= missing; ++number)
        points[number] = course.GetInnerPoint(number);
}

void Integrate(std::span<Point> points, Pins pins, float damping, float fall)
{
    // Signed, so that an empty chain with a pinned right end gives -1 and the loop does not run.
    const std::ptrdiff_t end = std::ssize(points) - (pins.right ? 1 : 0);
    for (std::ptrdiff_t i = pins.left ? 1 : 0; i < end; ++i) {
        Point& point = points[i];
        const Vector2 lastMove = point.pos - point.prevPos;
        point.prevPos = point.pos;
        point.pos = point.pos + lastMove * (1 - damping) - Vector2(0, fall);
    }
}

void KeepSpacing(std::span<Point> points, Pins pins, float restLength, int passes)
{
    for (int pass = 0; pass < std::min(passes, kMostPasses); ++pass) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            Vector2& left = points[i - 1].pos;
            Vector2& right = points[i].pos;
            const bool leftMoves = !(pins.left && i == 1);
            const bool rightMoves = !(pins.right && i + 1 == points.size());

            const Vector2 excess = engine::Normalized(left - right) * (glm::length(left - right) - restLength);
            // Ends at 0 and 3 with a rest length of 1 have an excess of -2, so each moves by 1, to
            // 1 and 2. Beside a pinned end, the other point takes the whole excess. Correcting one
            // pair disturbs the pair before it, hence the repeated passes.
            const Vector2 share = leftMoves && rightMoves ? excess / 2.0f : excess;
            if (leftMoves)
                left -= share;
            if (rightMoves)
                right += share;
        }
    }
}

int FindNearest(std::span<const Point> points, Vector2 position)
{
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (glm::distance(points[i].pos, position) < glm::distance(points[nearest].pos, position))
            nearest = i;
    }
    return static_cast<int>(nearest);
}

} // namespace host::rope
