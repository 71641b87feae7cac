#pragma once

#include "engine/reflect/Event.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/UIElement.h"

#include <optional>

namespace engine {

/// Moves its content behind a viewport, by dragging and by the wheel. It does not clip: that takes a mask.
/// It moves in unscaled time. A subclass that overrides one of its hooks calls the one here too.
class ScrollView : public UIElement, public DragHandler, public ScrollHandler {
public:
    /// What happens at the content's edges.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// (0, 0) shows the content's bottom left corner and (1, 1) its top right.
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position) { ScrollTo(0, position); }
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position) { ScrollTo(1, position); }

    /// `viewport`, or else its own rectangle.
    UIRect& GetView() const;
    bool IsDragging() const { return m_Drag.has_value(); }
    void StopMovement() { velocity = {}; }

    void OnFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override { SetLayoutDirty(); }
    void RebuildLayout() override;
    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    /// A child of the view.
    Ref<UIRect> content;
    Ref<UIRect> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// About the seconds it takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of its speed that a glide keeps over a second.
    float decelerationRate = 0.135f;
    /// UI units for each notch of the wheel.
    float scrollSensitivity = 40;
    /// In UI units a second.
    Vector2 velocity;
    /// With the normalized position, once in each frame in which the content has moved.
    Event<Vector2> onValueChanged;

private:
    friend void Describe(Type<ScrollView>&);

    struct Drag {
        int pointerId;
        Vector2 pointerStart;
        Vector2 contentStart;
    };

    /// The anchored positions of the content between which it covers the view.
    Rect GetRange() const;
    Vector2 GetOvershoot(Vector2 position) const;
    void MoveContent(Vector2 position);
    void ScrollTo(int axis, float normalized);
    void Glide(float seconds);

    std::optional<Drag> m_Drag;
    std::optional<Vector2> m_LastPosition;
};

} // namespace engine
