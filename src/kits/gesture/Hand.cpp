/*
 * Condenses touches and mouse into one Hand. Every finger counts towards the focus, but only those
 * already down feed the movement and spreads, which compare their present and previous positions.
 */
#include "kits/gesture/Hand.h"

#include "engine/input/Input.h"

#include <vector>

namespace engine {
namespace {

Vector2 MiddleOf(const std::vector<Vector2>& points)
{
    Vector2 sum;
    for (const Vector2& point : points)
        sum += point;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

float SpreadOf(const std::vector<Vector2>& points)
{
    const Vector2 middle = MiddleOf(points);
    float spread = 0;
    for (const Vector2& point : points)
        spread += glm::distance(point, middle) / static_cast<float>(points.size());
    // Two fingers 100 pixels apart are each 50 from the middle, so the spread is 50.
    return spread;
}

} // namespace

Hand Hand::Read()
{
    Hand hand;
    std::vector<Vector2> all, now, before;
    const auto add = [&](Vector2 position, Vector2 delta, bool lands, bool leaves) {
        ++hand.count;
        hand.landed += lands;
        hand.left += leaves;
        all.push_back(position);
        if (!lands) {
            now.push_back(position);
            // Filled in step with `now`, so both middles are of the same fingers.
            before.push_back(position - delta);
        }
    };
    for (const Touch& touch : Input::GetTouches()) {
        add(touch.position, touch.deltaPosition, touch.phase == TouchPhase::Began, touch.IsOver());
        hand.canceled |= touch.phase == TouchPhase::Canceled;
    }
    // The frame of the release counts too, or the mouse would vanish without being seen to leave.
    if (!Input::IsMouseEcho() && (Input::IsMouseHeld() || Input::WasMouseReleased()))
        add(Vector2(Input::GetMousePosition()), Input::GetMouseDelta(), Input::WasMousePressed(),
            Input::WasMouseReleased());

    hand.focus = MiddleOf(all);
    hand.movement = MiddleOf(now) - MiddleOf(before);
    hand.spread = SpreadOf(now);
    hand.lastSpread = SpreadOf(before);
    return hand;
}

} // namespace engine
