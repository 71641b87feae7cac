#pragma once

#include "engine/ui/ScrollView.h"
#include "support/Host.h"

// Two widgets for inside a scroll view. Neither looks for that view until FindParentScrollRect is called.

namespace host {

/// Where the drag under way is going. It follows one pointer at a time, so that a view is told the end of every drag
/// that it was told the beginning of.
class NestedDrag {
protected:
    void BeginDrag(PointerEvent& event);
    bool Follows(const PointerEvent& event) const { return _dragging == &event; }
    /// Empty while the pointer is still too near to where the drag began, and once a route is chosen.
    std::optional<Vector2> GetDecidingOffset(float leastSquaredDistance) const;
    void ChooseRoute(bool toParent);
    void EndDrag();

    Ref<ScrollView> _parent;
    bool _routeToParent = false;

private:
    Ref<PointerEvent> _dragging;
    bool _hasChosenRoute = false;
    Vector2 _beginPos;
};

/// Keeps the drags that are near enough to level, and hands the rest to the view above it.
class NestedHorizontalScrollRect final : public ScrollView, private NestedDrag {
public:
    void FindParentScrollRect();

    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override { BeginDrag(event); }
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnDisable() override;

    /// In degrees from the horizontal.
    float directionThreshold = 15;

private:
    friend void Describe(Type<NestedHorizontalScrollRect>&);

    bool HasParent() const;
};

/// Takes clicks, and hands every drag to the view that it is in.
class NestedUIButton final : public Component, public PointerClickHandler, public DragHandler, private NestedDrag {
public:
    void FindParentScrollRect();

    void OnPointerClick(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override { BeginDrag(event); }
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnDisable() override { EndDrag(); }

    Event<> onClick;

    friend void Describe(Type<NestedUIButton>&);
};

} // namespace host
