#pragma once

#include "engine/reflect/Event.h"
#include "engine/ui/Selectable.h"

#include <optional>

namespace engine {

/// A value between two limits. It shows it by setting the anchors of a fill and a handle within their parents; a fill
/// that is a filled image gets its fill amount instead.
class Slider final : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Within the limits, and rounded if it takes whole numbers.
    float GetValue() const { return Constrain(m_Value); }
    /// Raises onValueChanged if that changes it.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnEnable() override { SetLayoutDirty(); }
    void OnFrame() override;
    void RebuildLayout() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPotentialDrag(PointerEvent& event) override { event.useDragThreshold = false; }
    void OnDrag(PointerEvent& event) override;

    Ref<UIRect> fillRect;
    Ref<UIRect> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

private:
    friend void Describe(Type<Slider>&);

    /// All that the layout follows from.
    struct Look {
        Ref<UIRect> fill;
        Ref<UIRect> handle;
        Direction direction{};
        float fraction = 0;

        bool operator==(const Look&) const = default;
    };

    Look GetLook() const { return {fillRect, handleRect, direction, GetNormalizedValue()}; }
    float Constrain(float value) const;
    int GetAxis() const;
    bool IsReversed() const;
    std::optional<float> FindFractionAt(const PointerEvent& event) const;
    void PlaceBetween(UIRect& rect, float from, float to) const;

    float m_Value = 0;
    float m_GripOffset = 0; // From the pointer to the value, so that a handle does not jump when it is taken.
    Look m_Shown;
};

} // namespace engine
