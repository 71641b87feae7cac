#include "engine/ui/text/GlyphImage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <span>

namespace engine {
namespace {

constexpr int kSpread = GlyphImage::kSpread;
constexpr int kOversampling = GlyphImage::kOversampling;
constexpr float kReach = kSpread * kSpread; // Squared: no pixel further from the edge is told apart.
constexpr float kHalf = 127.5f;

/// A level is inside the shape from half-way up, which its top bit tells.
bool IsInside(std::uint8_t level)
{
    return level & 0x80;
}

/// The coverage with a border of empty pixels, so that the edge is closed, and room past each row's end, so that a
/// row can be read eight pixels at a time.
class BorderedLevels {
public:
    explicit BorderedLevels(const GlyphImage& coverage)
        : m_Size(coverage.size + 2), m_Stride(m_Size.x + 8), m_Levels(static_cast<std::size_t>(m_Stride) * m_Size.y)
    {
        for (int y = 0; y < coverage.size.y; ++y)
            std::memcpy(&m_Levels[(y + 1) * m_Stride + 1], &coverage.pixels[y * coverage.size.x], coverage.size.x);
    }

    Vector2Int GetSize() const { return m_Size; }
    const std::uint8_t* GetRow(int y) const { return &m_Levels[y * m_Stride]; }

private:
    Vector2Int m_Size;
    int m_Stride;
    std::vector<std::uint8_t> m_Levels;
};

/// Calls `found(i)` for each i below `count` where `first[i]` and `second[i]` lie on either side of the edge, in order.
/// Both may be read up to eight bytes past `count`.
template<class Found>
void FindChanges(const std::uint8_t* first, const std::uint8_t* second, int count, Found found)
{
    constexpr std::uint64_t kTopBits = 0x8080808080808080;
    for (int start = 0; start < count; start += 8) {
        std::uint64_t one = 0;
        std::uint64_t other = 0;
        std::memcpy(&one, first + start, 8);
        std::memcpy(&other, second + start, 8);
        std::uint64_t changes = (one ^ other) & kTopBits; // Most of a glyph is far from its edge.
        if constexpr (std::endian::native == std::endian::little) {
            for (; changes != 0; changes &= changes - 1) {
                if (const int i = start + std::countr_zero(changes) / 8; i < count)
                    found(i);
            }
        } else if (changes != 0) {
            for (int i = start; i < std::min(start + 8, count); ++i) {
                if (IsInside(first[i]) != IsInside(second[i]))
                    found(i);
            }
        }
    }
}

/// Where the edge passes between two pixels' centres, from the first, in pixels.
float GetCrossing(std::uint8_t first, std::uint8_t second)
{
    const float here = first - kHalf;
    return here / (here - (second - kHalf));
}

/// Lowers eight values at once to `nearest` plus `across`. Neither pointer may overlap the other's eight.
void LowerEight(float* __restrict values, const float* __restrict nearest, float across)
{
    for (int i = 0; i < 8; ++i) {
        const float squared = nearest[i] + across;
        values[i] = squared < values[i] ? squared : values[i];
    }
}

/// Squared distances in a block of pixels, kept row by row. Each row has room for whole groups of eight.
struct Distances {
    Distances(int width, int height)
        : width(width),
          height(height),
          stride((width + 7) / 8 * 8),
          values(static_cast<std::size_t>(stride) * height, kReach),
          nearest(stride)
    {
    }

    /// Lowers them to the distances from edge points on a line along the rows, at `across` from the first row's centre.
    /// `along` is the points' places on it, in order. A point's squared distance is the part along the line, which
    /// is the same for every row, plus the part across, which is the same for the whole row: so one pass along finds
    /// the nearest point of the line for each column, and each row that the line reaches takes those at once.
    void LowerToLine(float across, std::span<const float> along)
    {
        const int first = std::max(0, static_cast<int>(std::ceil(along.front() - kSpread))) / 8 * 8;
        const int end = std::min(stride, (static_cast<int>(std::floor(along.back() + kSpread)) + 8) / 8 * 8);
        if (first >= end)
            return;
        float* const closest = nearest.data();
        int column = first;
        for (std::size_t i = 0; i < along.size(); ++i) {
            const float point = along[i];
            // Up to the first column that is at least as near the next point.
            const int stop =
                i + 1 < along.size() ? std::min(end, static_cast<int>(std::ceil((point + along[i + 1]) / 2))) : end;
            for (; column < stop; ++column)
                closest[column] = (static_cast<float>(column) - point) * (static_cast<float>(column) - point);
        }

        // The rows nearer than kSpread, which are all that the line can bring closer.
        const int top = std::min(height - 1, static_cast<int>(across + kSpread + 1) - 1);
        for (int row = std::max(0, static_cast<int>(across + 1 - kSpread)); row <= top; ++row) {
            const float alongRow = (static_cast<float>(row) - across) * (static_cast<float>(row) - across);
            float* const lowered = values.data() + row * stride;
            for (int group = first; group < end; group += 8)
                LowerEight(lowered + group, closest + group, alongRow);
        }
    }

    float Get(int x, int y) const { return values.data()[y * stride + x]; }

    int width;
    int height;
    int stride;
    std::vector<float> values;
    std::vector<float> nearest; // For the line at hand.
};

/// The squared distances of the field's pixels from the nearest edge points, up to kReach. The edge points lie on the
/// lines between the centres of the coverage's neighbouring pixels: along its rows, and along its columns, which are
/// measured in a block turned on its side.
struct FieldDistances {
    FieldDistances(Vector2Int size) : byRows(size.x, size.y), byColumns(size.y, size.x) {}

    float Get(int x, int y) const { return std::min(byRows.Get(x, y), byColumns.Get(y, x)); }

    Distances byRows;
    Distances byColumns;
};

FieldDistances MeasureDistances(const GlyphImage& coverage, const GlyphImage& field)
{
    const BorderedLevels levels(coverage);
    const Vector2Int size = levels.GetSize();
    // The centre of the border's first pixel, in the field's pixels from the centre of the field's first.
    const Vector2 origin = (Vector2(coverage.offset) - 0.5f) / float(kOversampling) - Vector2(field.offset) - 0.5f;
    const auto place = [](float origin, int pixel, float crossing) {
        return origin + (static_cast<float>(pixel) + crossing) / kOversampling;
    };

    FieldDistances distances(field.size);
    std::vector<float> along;
    for (int y = 0; y < size.y; ++y) {
        const std::uint8_t* row = levels.GetRow(y);
        along.clear();
        FindChanges(row, row + 1, size.x - 1,
                    [&](int x) { along.push_back(place(origin.x, x, GetCrossing(row[x], row[x + 1]))); });
        if (!along.empty())
            distances.byRows.LowerToLine(origin.y + static_cast<float>(y) / kOversampling, along);
    }

    // The points between rows come row by row, and are sorted by column, each column's in order.
    std::vector<std::pair<int, float>> between;
    for (int y = 0; y + 1 < size.y; ++y) {
        const std::uint8_t* below = levels.GetRow(y);
        const std::uint8_t* above = levels.GetRow(y + 1);
        FindChanges(below, above, size.x,
                    [&](int x) { between.emplace_back(x, place(origin.y, y, GetCrossing(below[x], above[x]))); });
    }
    std::vector<int> starts(size.x + 1);
    for (const auto& point : between)
        ++starts[point.first + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<float> byColumn(between.size());
    std::vector<int> filled(starts.begin(), starts.end() - 1);
    for (const auto& [x, y] : between)
        byColumn[filled[x]++] = y;

    for (int x = 0; x < size.x; ++x) {
        if (starts[x] < starts[x + 1])
            distances.byColumns.LowerToLine(origin.x + static_cast<float>(x) / kOversampling,
                                            std::span(byColumn).subspan(starts[x], starts[x + 1] - starts[x]));
    }

    return distances;
}

} // namespace

GlyphImage MakeDistanceField(const GlyphImage& coverage)
{
    if (coverage.pixels.empty())
        return {};
    GlyphImage field;
    field.offset = Vector2Int(glm::floor(Vector2(coverage.offset) / float(kOversampling))) - kSpread;
    field.size =
        Vector2Int(glm::ceil(Vector2(coverage.offset + coverage.size) / float(kOversampling))) + kSpread - field.offset;
    const FieldDistances distances = MeasureDistances(coverage, field);

    // Which pixel of the coverage lies under the centre of each column and row of the field, if any.
    const auto under = [&](int axis) {
        std::vector<int> pixels(field.size[axis]);
        for (int i = 0; i < field.size[axis]; ++i) {
            const int pixel = (field.offset[axis] + i) * kOversampling + kOversampling / 2 - coverage.offset[axis];
            pixels[i] = pixel >= 0 && pixel < coverage.size[axis] ? pixel : -1;
        }
        return pixels;
    };
    const std::vector<int> columns = under(0);
    const std::vector<int> rows = under(1);

    field.pixels.resize(static_cast<std::size_t>(field.size.x) * field.size.y);
    for (int y = 0; y < field.size.y; ++y) {
        const std::uint8_t* row = rows[y] >= 0 ? &coverage.pixels[rows[y] * coverage.size.x] : nullptr;
        std::uint8_t* pixels = &field.pixels[y * field.size.x];
        for (int x = 0; x < field.size.x; ++x) {
            const bool inside = row && columns[x] >= 0 && IsInside(row[columns[x]]);
            const float squared = distances.Get(x, y);
            if (squared >= kReach) {
                pixels[x] = inside ? 255 : 0;
                continue;
            }
            // Rounded half up, as every value is positive.
            const float distance = std::sqrt(squared) / kSpread;
            pixels[x] = static_cast<std::uint8_t>(kHalf + (inside ? kHalf : -kHalf) * distance + 0.5f);
        }
    }
    return field;
}

} // namespace engine
