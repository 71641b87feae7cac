#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Callback.h"
#include "engine/ui/UIElement.h"

#include <map>

namespace engine {

class ScrollView;

/// A copy of a template that a list or a grid shows, for one index after another.
class ViewItem final : public UIElement {
public:
    static constexpr int kSpare = -1;

    int GetIndex() const { return m_Index; }

private:
    friend class ItemView;
    friend void Describe(Type<ViewItem>&);

    Ref<SceneObject> m_Template;
    int m_Index = kSpare;
};

/// Fills the content of the scroll view on its object with equal cells, row by row from the top left. Only the cells in
/// sight have items, and one that leaves is used again. It takes over the content's size, pivot and anchors.
///
/// The provider is asked just before a frame is drawn, once for each cell that has come into sight.
class ItemView : public UIElement {
public:
    /// Further out, positions would be too coarse.
    static constexpr int kMostCells = 100'000;
    static constexpr std::size_t kMostShown = 1'000;

    int GetCount() const { return m_Count; }
    /// Refreshes too.
    void SetCount(int count);
    /// Has the provider asked again for all that is in sight.
    void Refresh() { m_Stale = true; }
    /// Brings the cell as near to the top left as the content allows.
    void ScrollTo(int index);

    /// For the provider to fill in and return: a spare copy of the template, or else a new one.
    ViewItem& GetSpareItem(SceneObject& itemTemplate);
    /// Empty for a cell that is out of sight.
    Ref<ViewItem> GetShownItem(int index) const;

    void OnFrame() override { SetLayoutDirty(); }
    void RebuildLayout() override;

    Vector2 cellSize{100, 100};
    Vector2 spacing;

protected:
    virtual int GetColumnCount() const = 0;
    virtual Ref<ViewItem> Provide(int index) = 0;

private:
    friend void Describe(Type<ItemView>&);

    struct Cells;

    Cells GetCells() const;
    ScrollView& GetScrollView() const;
    void FitContent(const Cells& cells);
    // These two measure from the content's top left corner, with y downward.
    void ScrollWithin(const Cells& cells, Vector2 corner);
    Rect GetAreaInSight() const;
    void ReleaseAllBut(const std::vector<int>& indices);
    void Fill(int index);
    void Arrange(const Cells& cells);

    int m_Count = 0;
    bool m_Stale = false;
    std::vector<Ref<ViewItem>> m_Items;
    std::map<int, Ref<ViewItem>> m_InSight; // Empty where the provider gave none.
};

/// One column, or one row.
class ListView final : public ItemView {
public:
    using Provider = Callback<Ref<ViewItem>(Ref<ListView>, int), Named<"view", "index">>;

    void SetProvider(Provider provider);

    bool horizontal = false;

private:
    friend void Describe(Type<ListView>&);

    int GetColumnCount() const override { return horizontal ? std::max(GetCount(), 1) : 1; }
    Ref<ViewItem> Provide(int index) override;

    Provider m_Provider;
};

class GridView final : public ItemView {
public:
    using Provider = Callback<Ref<ViewItem>(Ref<GridView>, int, int, int), Named<"view", "index", "row", "column">>;

    void SetProvider(Provider provider);
    int GetColumnCount() const override { return m_ColumnCount; }
    void SetColumnCount(int count);

private:
    friend void Describe(Type<GridView>&);

    Ref<ViewItem> Provide(int index) override;

    Provider m_Provider;
    int m_ColumnCount = 1;
};

} // namespace engine
