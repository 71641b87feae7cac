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
    std::vector<Vector2> points;
    const Vector2Int end = coverage.offset + coverage.size;
    for (int y = coverage.offset.y - 1; y < end.y; ++y) {
        for (int x = coverage.offset.x - 1; x < end.x; ++x) {
            const float here = GetLevel(coverage, x, y);
            if (const float right = GetLevel(coverage, x + 1, y); here * right < 0)
                points.emplace_back(x + 0.5f + here / (here - right), y + 0.5f);
            if (const float above = GetLevel(coverage, x, y + 1); here * above < 0)
                points.emplace_back(x + 0.5f, y + 0.5f + here / (here - above));
        }
    }
    return points;
}

/// `point` counts from the centre of the first pixel.
void BringCloser(std::vector<float>& squaredDistances, Vector2Int size, Vector2 point)
{
    const Vector2Int first = glm::max(Vector2Int(point) + 1 - kSpread, 0);
    const Vector2Int end = glm::min(Vector2Int(point) + 1 + kSpread, size);
    for (int y = first.y; y < end.y; ++y) {
        float* row = &squaredDistances[y * size.x];
        for (int x = first.x; x < end.x; ++x) {
            const float squared = (x - point.x) * (x - point.x) + (y - point.y) * (y - point.y);
            row[x] = squared < row[x] ? squared : row[x];
        }
    }
}

} // namespace

GlyphImage MakeDistanceField(const GlyphImage& coverage)
{
    GlyphImage field;
    field.offset = Vector2Int(glm::floor(Vector2(coverage.offset) / float(kOversampling))) - kSpread;
    field.size =
        Vector2Int(glm::ceil(Vector2(coverage.offset + coverage.size) / float(kOversampling))) + kSpread - field.offset;

    std::vector<float> squaredDistances(field.size.x * field.size.y, kSpread * kSpread);
    for (const Vector2& point : FindEdgePoints(coverage))
        BringCloser(squaredDistances, field.size, point / float(kOversampling) - Vector2(field.offset) - 0.5f);

    for (int y = 0; y < field.size.y; ++y) {
        for (int x = 0; x < field.size.x; ++x) {
            const Vector2Int centre = (field.offset + Vector2Int(x, y)) * kOversampling + kOversampling / 2;
            const float distance = std::sqrt(squaredDistances[y * field.size.x + x]) / kSpread;
            const float inwards = std::copysign(distance, GetLevel(coverage, centre.x, centre.y));
            field.pixels.push_back(static_cast<std::uint8_t>(std::round(kHalf + kHalf * inwards)));
        }
    }
    return field;
}

} // namespace engine
