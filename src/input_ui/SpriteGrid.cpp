/*
 * Measures the children's sprites, works out where each centre belongs, and then moves the
 * children in world space. UpdateLayout turns Align into one Axis for x and one for y. The layout
 * functions know only an axis along the line and one across it, so rows and columns share their
 * code by swapping the two. Cells start with a size alone and get their offsets from those
 * functions, and no child moves before all offsets are set.
 */
#include "input_ui/SpriteGrid.h"

#include "engine/reflect/Type.h"
#include "engine/render/SpriteRenderer.h"

namespace host {
namespace {

/// A child, and where the layout wants its centre, counted from the grid's position.
struct Cell {
    // Cells last for a single UpdateLayout call, so this pointer is not kept beyond it.
    Transform* child;
    Vector2 size;
    Vector2 offset;
};

/// How content runs along x or y.
struct Axis {
    // The subscript into a Vector2: 0 for x, 1 for y.
    int index;
    // 1 when content runs towards greater coordinates, -1 when it runs towards smaller ones.
    float direction;
    // With direction 1, a first piece of 2 and a length of 10, Start gives (2 - 10) / 2 = -4 when
    // centred. Otherwise it gives 2 / 2 = 1, so the piece's edge touches the grid's position.
    bool centred;
    float spacing;

    /// Where the centre of the first piece lies in content of that length.
    float Start(float first, float length) const { return direction * (centred ? first - length : first) / 2; }
    float Step(float size) const { return direction * (size + spacing); }

    float Largest(std::span<const Cell> cells) const
    {
        float largest = 0;
        for (const Cell& cell : cells)
            largest = std::max(largest, cell.size[index]);
        return largest;
    }

    /// End to end, with the gaps.
    float Length(std::span<const Cell> cells) const
    {
        // Starts one gap short, because the loop adds a gap for every cell: three cells of 2 with
        // a spacing of 1 give -1 + 3 * 3 = 8.
        float length = -spacing;
        for (const Cell& cell : cells)
            length += cell.size[index] + spacing;
        return length;
    }
};

/// One line, in which each cell steps on by its own size. `first` is the size that the start is reckoned with.
void LayOutLine(std::span<Cell> cells, const Axis& along, const Axis& across, float first)
{
    const float thickness = across.Largest(cells);
    float next = along.Start(first, along.Length(cells));
    for (Cell& cell : cells) {
        cell.offset[along.index] = next;
        // With the thickness as both arguments, Start gives 0 when centred and half the thickness
        // otherwise, so all cells share one centre line.
        cell.offset[across.index] = across.Start(thickness, thickness);
        next += along.Step(cell.size[along.index]);
    }
}

// Cuts seven cells with a count of 3 into lines of 3, 3 and 1. The spans view the caller's cells,
// so offsets written through them reach the original vector.
std::vector<std::span<Cell>> SplitIntoLines(std::span<Cell> cells, int count)
{
    // A count of 0 puts everything into one line. The value is widened first, because the smallest
    // int has no positive counterpart in 32 bits.
    const std::size_t length = count == 0 ? cells.size() : std::abs(std::int64_t{count});
    std::vector<std::span<Cell>> lines;
    for (std::size_t head = 0; head < cells.size(); head += length)
        lines.push_back(cells.subspan(head, std::min(length, cells.size() - head)));
    return lines;
}

/// Lines of `count` cells. Unlike in a single line, each cell but a head is reached by a step of its own size.
void LayOutLines(std::span<Cell> cells, const Axis& along, const Axis& across, int count)
{
    // Needs at least one cell, since the first line is read below. UpdateLayout returns early when
    // there is none.
    const std::vector<std::span<Cell>> lines = SplitIntoLines(cells, count);
    float largestHead = 0;
    float longest = along.Length(lines.front());
    float breadth = -across.spacing;
    for (const std::span<Cell> line : lines) {
        largestHead = std::max(largestHead, line.front().size[along.index]);
        longest = std::max(longest, along.Length(line));
        breadth += across.Largest(line) + across.spacing;
    }

    Vector2 next;
    next[across.index] = across.Start(across.Largest(lines.front()), breadth);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Neighbouring lines lie half of each thickness plus the gap apart: for thicknesses of 2
        // and 4 and a spacing of 1 that is 3 + 1 = 4.
        if (i > 0)
            next[across.index] += across.Step((across.Largest(lines[i - 1]) + across.Largest(lines[i])) / 2);
        // The same for every line, so the heads line up and a short last line is not centred by
        // itself.
        next[along.index] = along.Start(largestHead, longest);
        lines[i].front().offset = next;
        for (Cell& cell : lines[i].subspan(1)) {
            // After a head of 2, a cell of 4 with a spacing of 1 lies 5 further on. LayOutLine
            // would step by the head's size and put it 3 further on.
            next[along.index] += along.Step(cell.size[along.index]);
            cell.offset = next;
        }
    }
}

/// Empty when any child has no sprite renderer.
std::vector<Cell> MeasureChildren(const Transform& parent)
{
    std::vector<Cell> cells;
    for (Transform* child : parent.GetChildren()) {
        const SpriteRenderer* renderer = child->GetSceneObject().FindComponent<SpriteRenderer>();
        if (!renderer)
            return {};
        cells.push_back({child, renderer->GetBounds().size, {}});
    }
    return cells;
}

} // namespace

void SpriteGrid::UpdateLayout()
{
    std::vector<Cell> cells = MeasureChildren(GetTransform());
    // Covers a grid without children as well as a child without a renderer, and makes the front()
    // below valid.
    if (cells.empty())
        return;
    // Taken before a row drops or reverses cells, so its start rests on the first child in child
    // order, even if that one is inactive or ends up last.
    const Vector2 first = cells.front().size;

    enum Side { Near, Middle, Far }; // From the top left.
    // AlignType counts from the top left, three to a row: MidRight is 5, so its column is 5 % 3 =
    // 2, Far, and its row 5 / 3 = 1, Middle. Reordering the enum would break this.
    const int column = static_cast<int>(Align) % 3;
    const int row = static_cast<int>(Align) / 3;
    const Axis x{0, column == Far ? -1.0f : 1.0f, column == Middle, SpacingX};
    // y grows upwards, so content runs down from a top or middle alignment, and only a bottom one
    // builds upwards.
    const Axis y{1, row == Far ? 1.0f : -1.0f, row == Middle, SpacingY};

    switch (Layout) {
    case LayoutType::Horizontal:
        // This may leave no cells at all, in which case LayOutLine places nothing.
        std::erase_if(cells, [](const Cell& cell) { return !cell.child->GetSceneObject().IsActiveSelf(); });
        // Right-aligned content is laid out from right to left, so the cells are turned round to
        // keep the first child leftmost. Reverse asks for the opposite, and the two together
        // cancel out.
        if (Reverse != (column == Far))
            std::ranges::reverse(cells);
        LayOutLine(cells, x, y, first.x);
        break;
    case LayoutType::Vertical:
        LayOutLine(cells, y, x, first.y);
        break;
    case LayoutType::Rect:
        // Filling columns first is the same work with the axes swapped, and RowCount then sets the
        // length of a line.
        if (FirstSet == RowColumnFirst::Row)
            LayOutLines(cells, x, y, ColumnCount);
        else
            LayOutLines(cells, y, x, RowCount);
        break;
    // LayoutType starts at 1, so a value of 0 ends up here and moves nothing.
    default:
        return;
    }

    const Vector2 origin = GetTransform().GetPosition();
    // Each child's world z becomes 0, whatever the grid's own z is.
    for (const Cell& cell : cells)
        cell.child->SetPosition({origin + cell.offset, 0});
}

void SpriteGrid::OnChildrenChanged()
{
    if (AutoLayout)
        UpdateLayout();
}

void SpriteGrid::OnReparented(bool /*worldPositionStays*/)
{
    const Ref<Transform> parent = GetTransform().GetParent();
    if (!parent || !IsCreated()) // Being loaded or copied into place is no change of parent.
        return;
    // The product replaces the spacing, so moves add up: 1.5 becomes 3 under a parent of scale 2,
    // and 6 at the next such move. The children are not laid out again here.
    const Vector3 scale = parent->GetLossyScale();
    SpacingX *= scale.x;
    SpacingY *= scale.y;
}

void Describe(Type<SpriteGrid>& type)
{
    type.Summary("Places its children in a row, a column or a grid round its own position.");
    using Layout = SpriteGrid::LayoutType;
    using Align = SpriteGrid::AlignType;
    using First = SpriteGrid::RowColumnFirst;
    type.Base<Component>();
    type.Enum<Layout>("LayoutType",
                      {{"Horizontal", Layout::Horizontal}, {"Vertical", Layout::Vertical}, {"Rect", Layout::Rect}},
                      "Whether a sprite grid is a row, a column or a grid.");
    type.Enum<Align>("AlignType",
                     {{"TopLeft", Align::TopLeft},
                      {"TopCenter", Align::TopCenter},
                      {"TopRight", Align::TopRight},
                      {"MidLeft", Align::MidLeft},
                      {"MidCenter", Align::MidCenter},
                      {"MidRight", Align::MidRight},
                      {"BottomLeft", Align::BottomLeft},
                      {"BottomCenter", Align::BottomCenter},
                      {"BottomRight", Align::BottomRight}},
                     "The point of the content that lies at the grid's position.");
    type.Enum<First>("RowColumnFirst", {{"Row", First::Row}, {"Column", First::Column}},
                     "Whether a sprite grid fills rows or columns first.");
    type.Field("Layout", &SpriteGrid::Layout);
    type.Field("SpacingX", &SpriteGrid::SpacingX);
    type.Field("SpacingY", &SpriteGrid::SpacingY);
    type.Field("Align", &SpriteGrid::Align);
    type.Field("AutoLayout", &SpriteGrid::AutoLayout);
    type.Field("FirstSet", &SpriteGrid::FirstSet);
    type.Field("RowCount", &SpriteGrid::RowCount);
    type.Field("ColumnCount", &SpriteGrid::ColumnCount);
    type.Field("Reverse", &SpriteGrid::Reverse);
    type.Method("UpdateLayout", &SpriteGrid::UpdateLayout);
}

} // namespace host
