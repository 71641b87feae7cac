#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>

namespace engine {

class Camera;

/// A rectangle laid out in its parent's. It stands beside the transform and shares its position: setting the anchored
/// position moves the transform, and moving the transform changes the anchored position.
///
/// Everything here is right at once after any change, on inactive objects and templates too. Under a parent that has
/// no rectangle, the anchors all lie at the parent's origin. A setter raises for a value that is not finite.
class UIRect final : public Component {
public:
    // Two corners in the parent's rectangle, from (0, 0) at its bottom left to (1, 1).
    Vector2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 anchor) { Change(m_AnchorMin, anchor); }
    Vector2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 anchor) { Change(m_AnchorMax, anchor); }

    /// The point of the rectangle that lies at the transform's origin.
    Vector2 GetPivot() const { return m_Pivot; }
    void SetPivot(Vector2 pivot) { Change(m_Pivot, pivot); }

    /// How much larger it is than the space between its anchors: its size, when they coincide.
    Vector2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 delta) { Change(m_SizeDelta, delta); }
    /// Whatever the anchors are.
    void SetSize(Vector2 size);
    /// Also joins the anchors, so that it no longer stretches with its parent.
    void SetFixedSize(Vector2 size);

    /// The pivot's distance from the same point of the space between the anchors.
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    /// With the transform's local z.
    Vector3 GetAnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 position);

    // The distance of a corner from its anchor. Setting one leaves the opposite corner where it is.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    Ref<UIRect> GetParentUIRect() const;
    /// In the transform's own space.
    const Rect& GetRect() const { return m_Rect; }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;

    // Where a screen point, seen through `camera`, meets the rectangle's plane; empty when it does not. Without a
    // camera the screen point is taken as a world point, which is how an overlay canvas lies.
    std::optional<Vector3> ScreenToWorldPoint(Vector2 screenPoint, const Ref<Camera>& camera) const;
    std::optional<Vector2> ScreenToLocalPoint(Vector2 screenPoint, const Ref<Camera>& camera) const;
    /// Half-open, as Rect::Contains is.
    bool ContainsScreenPoint(Vector2 screenPoint, const Ref<Camera>& camera) const;
    static Vector2 WorldToScreenPoint(Vector3 worldPoint, const Ref<Camera>& camera);

    void OnAttached() override;
    /// Keeping the world position keeps the size too; otherwise the anchored position and the size delta stay.
    void OnReparented(bool worldPositionStays) override;
    void DestroyNow() override;

private:
    friend void Describe(Type<UIRect>&);

    Rect GetParentRect() const;
    Vector2 GetLocalPosition() const;
    Vector2 GetAnchorSpan() const;
    Vector2 FindAnchorPoint() const;
    void Change(Vector2& field, Vector2 value);
    void SetOffsets(Vector2 min, Vector2 max);
    void Update();
    void KeepLocalPosition();
    void Place(Vector2 anchoredPosition, Vector2 localPosition);
    static void UpdateChildren(const Transform& parent);

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100, 100};
    Rect m_Rect;

    // As of the last placing. The first holds, free of rounding, for as long as the transform is still at the second.
    Vector2 m_AnchoredPosition;
    Vector2 m_LocalPosition;
    Vector2 m_AnchorPoint;

    bool m_Loaded = false;
    bool m_FileGivesLocalPosition = false;
};

} // namespace engine
