/*
 * Sets up puzzle elements and tests whether a point lies in a polygon. The OnCreate methods fetch
 * the UIRect that each element keeps, and IsPointInPolygon moves the collider's corners into world
 * space before Encloses counts edge crossings.
 */
#include "puzzle/elements/Elements.h"

#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace host {
namespace {

/// Corners and edges are inside, except that a level edge counts for nothing.
bool Encloses(std::span<const Vector2> corners, Vector2 point)
{
    bool inside = false;
    // `before` starts at the last corner, so the closing edge is tested too. Without corners the
    // loop does not run and the answer is false.
    for (std::size_t i = 0, before = corners.size() - 1; i < corners.size(); before = i++) {
        const Vector2 a = corners[i];
        const Vector2 b = corners[before];
        // This comes before the skip below, which would pass over both edges at a lowest corner.
        if (point == a)
            return true;
        // An edge counts only if its ends lie on different sides of the point's height. This also
        // keeps the division below from dividing by zero.
        if ((a.y < point.y) == (b.y < point.y))
            continue;
        // For an edge from (0, 0) to (4, 2) and a point at height 1, the crossing is at x = 2: a
        // point at x = 1 flips `inside`, and one at x = 3 does not.
        const float crossing = a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y);
        if (crossing == point.x)
            return true;
        if (point.x < crossing)
            inside = !inside;
    }
    return inside;
}

} // namespace

void PuzzleElement::DisableImageRaycastTarget()
{
    if (const Ref<Image> image = GetComponent<Image>())
        image->raycastTarget = false;
}

void PolygonClickRecvElement::OnCreate()
{
    uiRect = GetComponent<UIRect>();
}

void DraggingArea::OnCreate()
{
    uiRect = GetComponent<UIRect>();
}

void DraggingItem::OnCreate()
{
    uiRect = GetComponent<UIRect>();
    // uiRect must be fetched first, as it stands in for a bounding that was not assigned.
    if (!itemBounding)
        itemBounding = uiRect;
}

bool PolygonClickSenderElement::IsPointInPolygon(float pointX, float pointY) const
{
    std::vector<Vector2> corners = polygonCollider2D->GetPoints();
    // The corners are local to the collider, so the point has to be given in world coordinates.
    for (Vector2& corner : corners)
        corner = polygonCollider2D->GetTransform().TransformPoint({corner, 0});
    return Encloses(corners, {pointX, pointY});
}

} // namespace host
