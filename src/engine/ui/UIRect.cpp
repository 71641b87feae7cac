/*
 * Lays a rectangle out within its parent's and writes the result to the transform's local
 * position. Changes lead to Place, which stores the derived values; if the rectangle itself
 * differs, it tells the object's elements and updates the child rectangles, so a change runs down
 * the tree. The transform can also be moved directly, so the local position last written is kept
 * and compared with the live one. Screen points are brought into local space by meeting a ray with
 * the rectangle's plane.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/Fault.h"
#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIElement.h"

namespace engine {
namespace {

template<class Vector>
void CheckFinite(Vector value)
{
    if (!IsFinite(value))
        throw Fault("a UI rectangle takes only finite numbers");
}

/// For scripts, which get whether there is a point and then the point.
template<class Point>
bool Unpack(const std::optional<Point>& found, Point& point)
{
    point = found.value_or(Point());
    return found.has_value();
}

} // namespace

void UIRect::SetSize(Vector2 size)
{
    // If the anchors span 100 of the parent, a size of 150 needs a delta of 50.
    SetSizeDelta(size - GetAnchorSpan());
}

void UIRect::SetFixedSize(Vector2 size)
{
    // Anchors that meet span nothing, so the delta is the whole size and the parent's size no
    // longer affects it.
    SetAnchorMax(m_AnchorMin);
    SetSizeDelta(size);
}

Vector2 UIRect::GetAnchoredPosition() const
{
    const Vector2 local = GetLocalPosition();
    // If the transform was moved since the last Place, the position is worked out from the anchor
    // point of that time. Otherwise the stored value is returned exactly, without rounding from
    // the subtraction.
    return local == m_LocalPosition ? m_AnchoredPosition : local - m_AnchorPoint;
}

void UIRect::SetAnchoredPosition(Vector2 position)
{
    CheckFinite(position);
    // A position set here outranks one that a file gave to the transform.
    m_FileGivesLocalPosition = false;
    Place(position, FindAnchorPoint() + position);
}

Vector3 UIRect::GetAnchoredPosition3D() const
{
    return {GetAnchoredPosition(), GetTransform().GetLocalPosition().z};
}

void UIRect::SetAnchoredPosition3D(Vector3 position)
{
    CheckFinite(position);
    SetAnchoredPosition(position);
    // Place keeps the old z, so the new one is written afterwards, with the x and y that came out.
    GetTransform().SetLocalPosition({GetLocalPosition(), position.z});
}

Vector2 UIRect::GetOffsetMin() const
{
    // With a size delta of 100, a pivot of 0.25 and an anchored position of 10, the offsets are 10
    // - 25 = -15 and 10 + 75 = 85.
    return GetAnchoredPosition() - m_SizeDelta * m_Pivot;
}

void UIRect::SetOffsetMin(Vector2 offset)
{
    SetOffsets(offset, GetOffsetMax());
}

Vector2 UIRect::GetOffsetMax() const
{
    return GetAnchoredPosition() + m_SizeDelta * (1.0f - m_Pivot);
}

void UIRect::SetOffsetMax(Vector2 offset)
{
    SetOffsets(GetOffsetMin(), offset);
}

void UIRect::SetOffsets(Vector2 min, Vector2 max)
{
    SetSizeDelta(max - min);
    // This uses the delta set just above: offsets -15 and 85 with a pivot of 0.25 give -15 + 100 *
    // 0.25 = 10.
    SetAnchoredPosition(min + m_SizeDelta * m_Pivot);
}

Ref<UIRect> UIRect::GetParentUIRect() const
{
    const SceneObject* parent = GetSceneObject().GetParentObject();
    return parent ? parent->GetComponent<UIRect>() : nullptr;
}

std::array<Vector3, 4> UIRect::GetWorldCorners() const
{
    const Vector2 min = m_Rect.Min();
    const Vector2 max = m_Rect.Max();
    const auto toWorld = [&](float x, float y) { return GetTransform().TransformPoint({x, y, 0}); };
    // The order is bottom left, top left, top right, bottom right in local space.
    return {toWorld(min.x, min.y), toWorld(min.x, max.y), toWorld(max.x, max.y), toWorld(max.x, min.y)};
}

std::optional<Vector3> UIRect::ScreenToWorldPoint(Vector2 screenPoint, const Ref<Camera>& camera) const
{
    const std::optional<Vector2> local = ScreenToLocalPoint(screenPoint, camera);
    return local ? std::optional(GetTransform().TransformPoint({*local, 0})) : std::nullopt;
}

std::optional<Vector2> UIRect::ScreenToLocalPoint(Vector2 screenPoint, const Ref<Camera>& camera) const
{
    // Without a camera, screen and world coordinates are taken as the same.
    const Ray ray = camera ? camera->ScreenPointToRay({screenPoint, 0}) : Ray{{screenPoint, 0}};
    // Solves origin + x * right + y * up = ray.origin + distance * ray.direction by Cramer's rule.
    const Matrix4& toWorld = GetTransform().GetLocalToWorld();
    const Vector3 right = toWorld[0];
    const Vector3 up = toWorld[1];
    const Vector3 offset = ray.origin - Vector3(toWorld[3]);
    const Vector3 normal = glm::cross(right, up);
    const float facing = glm::dot(normal, ray.direction);
    // Fails for a ray almost parallel to the plane and for a rectangle scaled to nothing. The test
    // is negated so that a NaN fails too, and scaled by the normal so that small rectangles still
    // work.
    if (!(std::abs(facing) > 1e-6f * glm::length(normal)))
        return std::nullopt;
    // The distance along the ray is minus this quotient, so a positive one means a negative
    // distance.
    if (camera && glm::dot(normal, offset) / facing > 0) // Behind the camera.
        return std::nullopt;
    const Vector2 local =
        Vector2(glm::dot(glm::cross(offset, up), ray.direction), glm::dot(glm::cross(right, offset), ray.direction)) /
        facing;
    return IsFinite(local) ? std::optional(local) : std::nullopt;
}

bool UIRect::ContainsScreenPoint(Vector2 screenPoint, const Ref<Camera>& camera) const
{
    const std::optional<Vector2> local = ScreenToLocalPoint(screenPoint, camera);
    return local && m_Rect.Contains(*local);
}

Vector2 UIRect::WorldToScreenPoint(Vector3 worldPoint, const Ref<Camera>& camera)
{
    return camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint;
}

void UIRect::OnAttached()
{
    // On a live object the transform's position stands and the anchored position is derived from
    // it.
    if (GetSceneObject().IsDormant())
        Update();
    else
        KeepLocalPosition();
}

void UIRect::OnReparented(bool worldPositionStays)
{
    m_FileGivesLocalPosition = false;
    if (worldPositionStays) {
        // Keeps the size under the new parent: a size of 100 over a new anchor span of 60 leaves a
        // delta of 40.
        m_SizeDelta = m_Rect.Size() - GetAnchorSpan();
        KeepLocalPosition();
    } else {
        Update();
    }
}

void UIRect::DestroyNow()
{
    // Taken first, because the children must be updated after this component is gone.
    const Ref<Transform> transform = GetTransform();
    Component::DestroyNow();
    if (transform)
        UpdateChildren(*transform);
}

Rect UIRect::GetParentRect() const
{
    const Ref<UIRect> parent = GetParentUIRect();
    return parent ? parent->m_Rect : Rect();
}

Vector2 UIRect::GetLocalPosition() const
{
    return GetTransform().GetLocalPosition();
}

Vector2 UIRect::GetAnchorSpan() const
{
    return GetParentRect().Size() * (m_AnchorMax - m_AnchorMin);
}

Vector2 UIRect::FindAnchorPoint() const
{
    const Rect parent = GetParentRect();
    // For a parent from -100 with width 200, anchors 0.25 and 0.75 and a pivot of 0.5, this is
    // -100 + 200 * 0.5 = 0.
    return parent.Min() + parent.Size() * (m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot);
}

void UIRect::Change(Vector2& field, Vector2 value)
{
    CheckFinite(value);
    if (std::exchange(field, value) != value)
        Update();
}

void UIRect::Update()
{
    // While a file's fields arrive, in any order, a position that it gave to the transform must outlast the anchors.
    const bool loading = GetSceneObject().IsDormant() && !m_Loaded;
    // The flag has to carry over from one field to the next: KeepLocalPosition makes the two
    // positions equal, so the comparison alone would miss the file's position the second time.
    m_FileGivesLocalPosition = loading && (m_FileGivesLocalPosition || GetLocalPosition() != m_LocalPosition);
    if (m_FileGivesLocalPosition)
        KeepLocalPosition();
    else
        Place(GetAnchoredPosition(), FindAnchorPoint() + GetAnchoredPosition());
}

void UIRect::KeepLocalPosition()
{
    Place(GetLocalPosition() - FindAnchorPoint(), GetLocalPosition());
}

void UIRect::Place(Vector2 anchoredPosition, Vector2 localPosition)
{
    const Vector2 size = GetAnchorSpan() + m_SizeDelta;
    // The pivot is the origin of local space: a size of 100 with a pivot of 0.25 runs from -25 to
    // 75.
    const Vector2 min = -m_Pivot * size;
    // Finite values can still overflow. It then stays as it was, since this may be the middle of another's change.
    if (!IsFinite(anchoredPosition) || !IsFinite(localPosition) || !IsFinite(min + size))
        return;

    m_AnchorPoint = FindAnchorPoint();
    m_AnchoredPosition = anchoredPosition;
    m_LocalPosition = localPosition;
    Transform& transform = GetTransform();
    transform.SetLocalPosition({localPosition, transform.GetLocalPosition().z});

    const Rect rect{min.x, min.y, size.x, size.y};
    // A mere move ends here, since children are laid out in this rectangle's local space, where
    // nothing has changed.
    if (std::exchange(m_Rect, rect) == rect)
        return;
    // Elements are told before the children are updated, so a child's rectangle may still be the
    // old one inside OnRectChanged.
    for (const Ref<UIElement>& element : GetSceneObject().GetComponents<UIElement>())
        element->OnRectChanged();
    UpdateChildren(transform);
}

void UIRect::UpdateChildren(const Transform& parent)
{
    for (const Transform* child : parent.GetChildren()) {
        // A child without a rectangle ends the walk on its branch, which matches GetParentUIRect
        // looking no further than the direct parent.
        if (UIRect* rect = child->GetSceneObject().FindComponent<UIRect>())
            rect->Update();
    }
}

void Describe(Type<UIRect>& type)
{
    type.Summary("A rectangle laid out in its parent's, beside the transform.");
    type.Base<Component>();
    type.OnePerObject();
    type.Property("anchorMin", &UIRect::GetAnchorMin, &UIRect::SetAnchorMin).Stored();
    type.Property("anchorMax", &UIRect::GetAnchorMax, &UIRect::SetAnchorMax).Stored();
    type.Property("pivot", &UIRect::GetPivot, &UIRect::SetPivot).Stored();
    type.Property("sizeDelta", &UIRect::GetSizeDelta, &UIRect::SetSizeDelta).Stored();
    type.Property("anchoredPosition", &UIRect::GetAnchoredPosition, &UIRect::SetAnchoredPosition).Stored();
    // After loading, a moved transform no longer overrides the anchors in Update.
    type.AfterLoad([](UIRect& rect) { rect.m_Loaded = true; });
    type.Property("anchoredPosition3D", &UIRect::GetAnchoredPosition3D, &UIRect::SetAnchoredPosition3D);
    type.Property("offsetMin", &UIRect::GetOffsetMin, &UIRect::SetOffsetMin);
    type.Property("offsetMax", &UIRect::GetOffsetMax, &UIRect::SetOffsetMax);
    type.Property("rect", &UIRect::GetRect);
    type.Method("SetSize", &UIRect::SetSize);
    type.Method("GetWorldCorners", [](const UIRect& rect) {
        const std::array<Vector3, 4> corners = rect.GetWorldCorners();
        return std::vector(corners.begin(), corners.end());
    });
    type.Method("ScreenToWorldPoint", [](const UIRect& rect, Vector2 at, const Ref<Camera>& camera, Vector3& point) {
        return Unpack(rect.ScreenToWorldPoint(at, camera), point);
    });
    type.Method("ScreenToLocalPoint", [](const UIRect& rect, Vector2 at, const Ref<Camera>& camera, Vector2& point) {
        return Unpack(rect.ScreenToLocalPoint(at, camera), point);
    });
    type.Method("ContainsScreenPoint", &UIRect::ContainsScreenPoint);
    type.StaticMethod("WorldToScreenPoint", &UIRect::WorldToScreenPoint);
}

} // namespace engine
