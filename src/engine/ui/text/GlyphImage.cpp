#include "engine/ui/text/GlyphImage.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kSpread = GlyphImage::kSpread;
constexpr int kOversampling = GlyphImage::kOversampling;
constexpr float kHalf = 127.5f;

/// Positive inside the shape.
float GetLevel(const GlyphImage& coverage, int x, int y)
{
    x -= coverage.offset.x;
    y -= coverage.offset.y;
    const bool within = x >= 0 && y >= 0 && x < coverage.size.x && y < coverage.size.y;
    return (within ? coverage.pixels[y * coverage.size.x + x] : 0) - kHalf;
}

/// Where the edge passes between the centres of two neighbouring pixels.
std::vector<Vector2> FindEdgePoints(const GlyphImage& coverage)
{
    // The levels with a border of empty pixels, so that the neighbours of the border need no test.
    const Vector2Int size = coverage.size + 2;
    std::vector<float> levels(static_cast<std::size_t>(size.x) * size.y, -kHalf);
    for (int y = 0; y < coverage.size.y; ++y) {
        for (int x = 0; x < coverage.size.x; ++x)
            levels[(y + 1) * size.x + x + 1] = coverage.pixels[y * coverage.size.x + x] - kHalf;
    }

    std::vector<Vector2> points;
    for (int row = 0; row + 1 < size.y; ++row) {
        const float* line = &levels[row * size.x];
        const float y = static_cast<float>(coverage.offset.y - 1 + row);
        for (int column = 0; column + 1 < size.x; ++column) {
            const float x = static_cast<float>(coverage.offset.x - 1 + column);
            const float here = line[column];
            if (const float right = line[column + 1]; here * right < 0)
                points.emplace_back(x + 0.5f + here / (here - right), y + 0.5f);
            if (const float above = line[column + size.x]; here * above < 0)
                points.emplace_back(x + 0.5f, y + 0.5f + here / (here - above));
        }
    }
    return points;
}

/// The field's squared distances, with a margin round them that is wide enough for every edge point's reach: a point
/// then updates a whole block, which the compiler can do several pixels at a time.
class SquaredDistances {
public:
    explicit SquaredDistances(Vector2Int size)
        : m_Stride(size.x + 2 * kMargin), m_Values(m_Stride * (size.y + 2 * kMargin), kSpread * kSpread)
    {
    }

    float Get(int x, int y) const { return m_Values[(y + kMargin) * m_Stride + x + kMargin]; }

    /// `point` counts from the centre of the first pixel.
    void BringCloser(Vector2 point)
    {
        const Vector2Int first = Vector2Int(point) + 1 - kSpread;
        for (int y = first.y; y < first.y + 2 * kSpread; ++y) {
            const float alongY = (y - point.y) * (y - point.y);
            float* row = &m_Values[(y + kMargin) * m_Stride + first.x + kMargin];
            for (int i = 0; i < 2 * kSpread; ++i) {
                const int x = first.x + i;
                const float squared = (x - point.x) * (x - point.x) + alongY;
                row[i] = squared < row[i] ? squared : row[i];
            }
        }
    }

private:
    // An edge point lies at least half a pixel inside the field, and at most one pixel past its end.
    static constexpr int kMargin = kSpread + 2;

    int m_Stride;
    std::vector<float> m_Values;
};

} // namespace

GlyphImage MakeDistanceField(const GlyphImage& coverage)
{
    GlyphImage field;
    field.offset = Vector2Int(glm::floor(Vector2(coverage.offset) / float(kOversampling))) - kSpread;
    field.size =
        Vector2Int(glm::ceil(Vector2(coverage.offset + coverage.size) / float(kOversampling))) + kSpread - field.offset;

    SquaredDistances squaredDistances(field.size);
    for (const Vector2& point : FindEdgePoints(coverage))
        squaredDistances.BringCloser(point / float(kOversampling) - Vector2(field.offset) - 0.5f);

    for (int y = 0; y < field.size.y; ++y) {
        for (int x = 0; x < field.size.x; ++x) {
            const Vector2Int centre = (field.offset + Vector2Int(x, y)) * kOversampling + kOversampling / 2;
            const float distance = std::sqrt(squaredDistances.Get(x, y)) / kSpread;
            const float inwards = std::copysign(distance, GetLevel(coverage, centre.x, centre.y));
            field.pixels.push_back(static_cast<std::uint8_t>(std::round(kHalf + kHalf * inwards)));
        }
    }
    return field;
}

} // namespace engine
