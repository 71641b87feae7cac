#pragma once

#include "engine/scene/Component.h"

#include <compare>

namespace engine {

/// The sorting layers, back to front, from "sortingLayers" in game.json. A layer's id is its place counted from
/// "Default", which is 0, so ids compare as their layers sort.
struct SortingLayer {
    /// A name that no layer has gives 0, and a warning unless it is empty.
    static int NameToID(std::string_view name);
    /// Empty for an id that no layer has.
    static std::string IDToName(int id);

    friend void Describe(Type<SortingLayer>&);
};

/// The higher of two is drawn in front.
struct DrawLevel {
    int layer = 0;
    int order = 0;

    auto operator<=>(const DrawLevel&) const = default;
};

/// A component with a sorting layer and an order within it.
class Sortable : public Component {
public:
    DrawLevel GetDrawLevel() const { return m_Level; }

    int GetSortingLayerID() const { return m_Level.layer; }
    /// Raises for an id that no layer has.
    void SetSortingLayerID(int id);
    std::string GetSortingLayerName() const { return SortingLayer::IDToName(m_Level.layer); }
    void SetSortingLayerName(std::string_view name) { m_Level.layer = SortingLayer::NameToID(name); }
    int GetSortingOrder() const { return m_Level.order; }
    void SetSortingOrder(int order) { m_Level.order = order; }

protected:
    Sortable() = default;

private:
    friend void Describe(Type<Sortable>&);

    DrawLevel m_Level;
};

/// What is drawn on this object and below is sorted among itself, and then as one thing at the group's level.
/// Sprite masks inside a group reach nothing outside it. Groups nest.
class SortingGroup final : public Sortable {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void Describe(Type<SortingGroup>&);
};

} // namespace engine
