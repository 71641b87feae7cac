/*
 * Lays out equal cells in the content of a scroll view and keeps items only for those in sight. On
 * each layout RebuildLayout sizes the content, finds the cells in sight, turns the items of other
 * cells into spares, asks the provider for the newcomers and puts the items in place. The provider
 * takes its items from GetSpareItem, and Fill ties the returned one to its index. m_Items holds
 * the copies, shown or spare, and m_InSight maps the indices in sight to theirs. Cells are
 * measured with y downward, and kFlipY converts to and from the upward y of the rectangles.
 */
#include "kits/widgets/ItemViews.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kFlipY{1, -1};

void HangFromTopLeft(UIRect& rect, Vector2 size)
{
    rect.SetAnchorMin(kTopLeft);
    rect.SetAnchorMax(kTopLeft);
    rect.SetSizeDelta(size);
}

} // namespace

/// Where the cells lie, from the top left corner with y downward.
struct ItemView::Cells {
    // Columns by rows, with the rows rounded up: 10 cells in 4 columns give 4 by (10 + 3) / 4 = 3.
    // No cells give 0 by 0.
    Vector2Int GetShape() const { return {std::min(columns, count), (count + columns - 1) / columns}; }
    // The last cell counts with its size and not its pitch, so no spacing trails: 3 rows of 100
    // with a spacing of 10 take 2 * 110 + 100 = 320. Without cells the sum is minus the spacing,
    // which max lifts to zero.
    Vector2 GetExtent() const { return glm::max(Vector2(GetShape() - 1) * pitch + size, Vector2()); }
    Vector2 GetCorner(int index) const { return Vector2(index % columns, index / columns) * pitch; }

    /// In rising order.
    std::vector<int> FindIn(const Rect& area) const
    {
        const auto clamp = [this](Vector2 cell) {
            return glm::clamp(Vector2Int(ToInt(cell.x), ToInt(cell.y)), Vector2Int(), GetShape());
        };
        // The first cell whose far edge lies beyond the area's start. With size 100 and pitch 110,
        // a start of 99 gives floor(-1 / 110) + 1 = 0, and a start of 100 gives 1, as cell 0 ends
        // just there.
        const Vector2Int first = clamp(glm::floor((area.Min() - size) / pitch) + 1.0f);
        // One past the last cell: an area that ends at 220 gives 220 / 110 = 2, so cell 2, which
        // starts there, is left out.
        const Vector2Int end = clamp(glm::ceil(area.Max() / pitch));
        std::vector<int> indices;
        for (int row = first.y; row < end.y; ++row) {
            for (int column = first.x; column < end.x && indices.size() < kMostShown; ++column) {
                // The last row may be short: with 10 cells in 4 columns, row 2 ends after index 9.
                if (const int index = row * columns + column; index < count)
                    indices.push_back(index);
            }
        }
        return indices;
    }

    int count;
    int columns;
    Vector2 size;
    Vector2 pitch;
};

void ItemView::SetCount(int count)
{
    if (count < 0 || count > kMostCells)
        throw Fault("a view cannot have {} cells, only 0 to {}", count, kMostCells);
    m_Count = count;
    // This only sets a flag, so several changes before the next layout cost one refill.
    Refresh();
}

void ItemView::ScrollTo(int index)
{
    CheckIndex(index, m_Count);
    const Cells cells = GetCells();
    // The content may not have been fitted yet, and the position set next counts on its top left
    // pivot and anchors.
    FitContent(cells);
    ScrollWithin(cells, cells.GetCorner(index));
    // Movement left over from a drag would carry the content away from the cell again.
    GetScrollView().StopMovement();
}

// An item stays spare until Fill gives it an index, so two calls with the same template for one
// cell return the same item.
ViewItem& ItemView::GetSpareItem(SceneObject& itemTemplate)
{
    const auto spare = std::ranges::find_if(m_Items, [&](const Ref<ViewItem>& item) {
        return item && item->m_Index == ViewItem::kSpare && item->m_Template == &itemTemplate;
    });
    Ref<ViewItem> item = spare != m_Items.end() ? *spare : nullptr;
    if (!item) {
        Transform& content = GetScrollView().content->GetTransform();
        // Copies go into the content, so a template around it would be copied into itself, along
        // with the items already there.
        if (content.IsChildOf(itemTemplate.GetTransform()))
            throw Fault("the template {} holds the view's content", itemTemplate.GetName());
        item = Instantiate(itemTemplate, content).GetOrAddComponent<ViewItem>();
        item->m_Template = itemTemplate;
        m_Items.push_back(item);
    }
    item->GetSceneObject().SetActive(true);
    return *item;
}

Ref<ViewItem> ItemView::GetShownItem(int index) const
{
    const auto found = m_InSight.find(index);
    return found != m_InSight.end() ? found->second : nullptr;
}

void ItemView::RebuildLayout()
{
    if (!GetScrollView().content)
        return;
    const Cells cells = GetCells();
    FitContent(cells);
    const std::vector<int> inSight = cells.FindIn(GetAreaInSight());
    // A stale view keeps nothing, so each cell in sight is asked for again. The flag is cleared
    // before the provider runs, so a Refresh from inside the provider counts for the next layout.
    ReleaseAllBut(std::exchange(m_Stale, false) ? std::vector<int>() : inSight);
    // try_emplace enters the cell before the provider is asked. A cell that got no item thus stays
    // empty, and is not asked for again until it leaves sight or the view is refreshed.
    for (const int index : inSight) {
        // The provider may have ended the view, or shortened it.
        if (IsActiveAndEnabled() && index < m_Count && m_InSight.try_emplace(index).second)
            Guarded("provider", [&] { Fill(index); });
    }
    Arrange(cells);
}

ItemView::Cells ItemView::GetCells() const
{
    return {m_Count, GetColumnCount(), cellSize, cellSize + spacing};
}

ScrollView& ItemView::GetScrollView() const
{
    // Describe makes ScrollView a required component, which this dereference counts on.
    return *GetComponent<ScrollView>();
}

void ItemView::FitContent(const Cells& cells)
{
    UIRect& content = *GetScrollView().content;
    const Vector2 extent = cells.GetExtent();
    // Content that already fits is left alone, so its scroll position is not clamped on every
    // layout.
    if (content.GetPivot() == kTopLeft && content.GetAnchorMin() == kTopLeft && content.GetSizeDelta() == extent)
        return;
    content.SetPivot(kTopLeft);
    HangFromTopLeft(content, extent);
    // Content that has shrunk must not leave the view looking past its end.
    ScrollWithin(cells, GetAreaInSight().Min());
}

void ItemView::ScrollWithin(const Cells& cells, Vector2 corner)
{
    UIRect& content = *GetScrollView().content;
    // The furthest the corner can go: an extent of 1000 in a view of 300 leaves 700, while an
    // extent of 200 leaves 0 and stays at the top left.
    const Vector2 travel = glm::max(cells.GetExtent() - GetAreaInSight().Size(), Vector2());
    const Vector2 scale = content.GetTransform().GetLocalScale();
    // The content moves against the corner, and y is flipped: at scale 1, corner (0, 220) gives
    // position (0, 220), which lifts the content by 220.
    content.SetAnchoredPosition(-glm::clamp(corner, Vector2(), travel) * scale * kFlipY);
}

Rect ItemView::GetAreaInSight() const
{
    const ScrollView& scroll = GetScrollView();
    const Transform& content = scroll.content->GetTransform();
    const Rect view = scroll.GetView().GetRect();
    const auto toContent = [&](Vector2 corner) {
        return (corner - Vector2(content.GetLocalPosition())) / Vector2(content.GetLocalScale()) * kFlipY;
    };
    // The flip turns the highest y of the view into the lowest of the area, so the top left and
    // bottom right corners are passed. With unscaled content at the origin, a view from y -300 to
    // 0 gives 0 to 300.
    return Rect::FromMinMax(toContent({view.Min().x, view.Max().y}), toContent({view.Max().x, view.Min().y}));
}

void ItemView::ReleaseAllBut(const std::vector<int>& indices)
{
    // The binary search needs the rising order that FindIn keeps. kSpare is below every cell
    // index, so spares are never found.
    const auto isKept = [&](int index) { return std::ranges::binary_search(indices, index); };
    std::erase_if(m_InSight, [&](const auto& cell) { return !isKept(cell.first); });
    std::erase_if(m_Items, [](const Ref<ViewItem>& item) { return !item; });
    for (const Ref<ViewItem>& item : m_Items) {
        // The object stays active until Arrange, so an item taken up again in this same layout is
        // not switched off and on.
        if (!isKept(item->m_Index))
            item->m_Index = ViewItem::kSpare;
    }
}

void ItemView::Fill(int index)
{
    const Ref<ViewItem> item = Provide(index);
    if (!item)
        return;
    // An item can lie in one cell only. If the provider returns the same one for a second cell,
    // its index is no longer kSpare and it is refused.
    if (item->m_Index != ViewItem::kSpare || std::ranges::find(m_Items, item) == m_Items.end())
        throw Fault("the item for cell {} is not a spare one of this view", index);
    item->m_Index = index;
    m_InSight[index] = item;
}

void ItemView::Arrange(const Cells& cells)
{
    // Switching objects on or off can set off other code, so the loop runs over a copy that a
    // change to m_Items cannot upset.
    for (const Ref<ViewItem>& item : std::vector(m_Items)) {
        if (item && item->m_Index == ViewItem::kSpare) {
            item->GetSceneObject().SetActive(false);
        } else if (item) {
            UIRect& rect = item->GetUIRect();
            const Vector2 corner = cells.GetCorner(item->m_Index) * kFlipY;
            HangFromTopLeft(rect, cells.size);
            // The anchored position places the pivot and not the corner. A centred pivot in a cell
            // of 100 by 100 adds (0.5, -0.5) * 100, or 50 right and 50 down.
            rect.SetAnchoredPosition(corner + (rect.GetPivot() - kTopLeft) * cells.size);
        }
    }
}

void ListView::SetProvider(Provider provider)
{
    m_Provider = std::move(provider);
    Refresh();
}

Ref<ViewItem> ListView::Provide(int index)
{
    return m_Provider ? m_Provider(this, index) : nullptr;
}

void GridView::SetProvider(Provider provider)
{
    m_Provider = std::move(provider);
    Refresh();
}

void GridView::SetColumnCount(int count)
{
    // Cells and Provide divide by the column count, so it must be at least 1.
    if (count < 1 || count > kMostCells)
        throw Fault("a grid cannot have {} columns, only 1 to {}", count, kMostCells);
    m_ColumnCount = count;
    Refresh();
}

Ref<ViewItem> GridView::Provide(int index)
{
    // Index 7 in 3 columns is row 7 / 3 = 2, column 7 % 3 = 1.
    return m_Provider ? m_Provider(this, index, index / m_ColumnCount, index % m_ColumnCount) : nullptr;
}

void Describe(Type<ViewItem>& type)
{
    type.Summary("A copy of a template that a list or a grid view shows, for one index after another.");
    type.Base<UIElement>();
    type.OnePerObject();
    type.Property("index", &ViewItem::GetIndex);
}

void Describe(Type<ItemView>& type)
{
    type.Summary("Fills the content of a scroll view with equal cells, making items only for those in sight.");
    type.Base<UIElement>();
    type.OnePerObject();
    type.Requires<ScrollView>();
    type.Field("cellSize", &ItemView::cellSize);
    type.Field("spacing", &ItemView::spacing);
    type.Property("count", &ItemView::GetCount, &ItemView::SetCount);
    type.Method("Refresh", &ItemView::Refresh);
    type.Method("ScrollTo", &ItemView::ScrollTo);
    type.Method("GetSpareItem", &ItemView::GetSpareItem);
    type.Method("GetShownItem", &ItemView::GetShownItem);
}

void Describe(Type<ListView>& type)
{
    type.Summary("An item view of one column, or one row.");
    type.Base<ItemView>();
    type.Field("horizontal", &ListView::horizontal);
    type.Method("SetProvider", &ListView::SetProvider);
}

void Describe(Type<GridView>& type)
{
    type.Summary("An item view that lays its cells out in a grid of columns.");
    type.Base<ItemView>();
    type.Property("columnCount", &GridView::GetColumnCount, &GridView::SetColumnCount).Stored();
    type.Method("SetProvider", &GridView::SetProvider);
}

} // namespace engine
