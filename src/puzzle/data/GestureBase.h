#pragma once

#include "support/Host.h"

// The figures of the gesture game, and the points that they are drawn on.
namespace host::GestureBase {

struct LayoutPoint {
    // Both give a changed copy.
    LayoutPoint ChangeIndex(int i) const { return {i, isLocked, isHide, position}; }
    LayoutPoint ChangePosition(Vector2 newPosition) const { return {index, isLocked, isHide, newPosition}; }

    int index = 0;
    bool isLocked = false;
    bool isHide = false;
    Vector2 position;

    friend void Describe(Type<LayoutPoint>&);
};

struct LineLayout final : Object {
    List<LayoutPoint> points;

    friend void Describe(Type<LineLayout>&);
};

struct Layout final : Object {
    List<Ref<LineLayout>> lineLayout;

    friend void Describe(Type<Layout>&);
};

struct Gesture final : Object {
    std::string name;
    /// Each joins the points with those two indices.
    List<Vector2Int> edges;

    friend void Describe(Type<Gesture>&);
};

struct GestureDataContainer final : Component {
    /// Numbers the points line by line, and places each line one unit further along x, centred on y = 0.
    void OnValidate() override;

    Ref<Layout> layout = New<Layout>();
    List<Ref<Gesture>> gestures;

    friend void Describe(Type<GestureDataContainer>&);
};

} // namespace host::GestureBase
