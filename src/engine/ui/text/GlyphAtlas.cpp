/*
 * Packs the glyph images of all fonts onto one texture and remembers where each lies. Provide
 * takes the characters in order: FindOrAdd looks a glyph up or places its image, RenderAhead
 * supplies the images of many missing glyphs at once, and Reserve finds the room. When room runs
 * out, BeginTexture starts an empty texture and the call begins again. Prepare may run beforehand:
 * its jobs leave finished images in a Preparation, from which RenderAhead takes them.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/text/Font.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 4096;
// Rendered at once, at most: enough to share well among the workers, and few enough to hold.
constexpr std::size_t kMostAhead = 256;
// Of one font, some 15 MB of images at most.
constexpr std::size_t kMostPrepared = 4096;

} // namespace

// Each job holds it by shared pointer, so clearing the map does not free it under a running job.
// The mutex guards `ready`.
struct GlyphAtlas::Preparation {
    std::unordered_set<unsigned> asked; // Only the main thread reads it.
    std::atomic<std::size_t> waiting = 0;
    std::mutex mutex;
    std::unordered_map<unsigned, GlyphImage> ready;
};

GlyphAtlas::GlyphAtlas(World&)
    : m_Lanes(WorkerPool::Get().GetWorkers() + 1),
      m_Preparer(WorkerPool::Get(), Priority::Glyphs, WorkerPool::Get().GetWorkers())
{
}

GlyphAtlas::~GlyphAtlas() = default;

std::vector<GlyphAtlas::Glyph> GlyphAtlas::Provide(Font& font, std::u32string_view characters)
{
    std::vector<unsigned> indices(characters.size());
    std::ranges::transform(characters, indices.begin(), [&](char32_t character) { return font.FindGlyph(character); });
    Rendered rendered;
    std::vector<Glyph> glyphs;
    bool lastTry = false;
    // All glyphs of a call must lie on one texture, so a failure drops those found so far and
    // starts over. From a side of 1024 the tries go on to 2048 and 4096. If the largest, begun
    // empty, fills up too, the glyph that failed and those after it come out empty.
    while (glyphs.size() < characters.size()) {
        const std::optional<Glyph> glyph =
            m_Texture ? FindOrAdd(font, std::span(indices).subspan(glyphs.size()), rendered) : std::nullopt;
        if (glyph) {
            glyphs.push_back(*glyph);
        } else if (lastTry) {
            glyphs.resize(characters.size());
        } else {
            BeginTexture();
            glyphs.clear();
            lastTry = m_Texture->GetWidth() == kLargestSide;
        }
    }
    return glyphs;
}

void GlyphAtlas::Prepare(Font& font, std::u32string_view characters)
{
    std::shared_ptr<Preparation>& preparation = m_Preparations[font];
    if (!preparation)
        preparation = std::make_shared<Preparation>();
    const auto& known = m_Glyphs[font];
    std::vector<unsigned> glyphs;
    for (const char32_t character : characters) {
        if (preparation->asked.size() == kMostPrepared)
            break;
        // Repeated characters, and all those that the font lacks, come to one glyph, which is
        // queued once.
        if (const unsigned glyph = font.FindGlyph(character);
            !known.contains(glyph) && preparation->asked.insert(glyph).second)
            glyphs.push_back(glyph);
    }
    if (glyphs.empty())
        return;
    // Raised before a job can lower it, since an unsigned count would wrap below zero.
    preparation->waiting += glyphs.size();
    // In pieces, so that the workers share them; each with a face of its own.
    constexpr std::size_t kPiece = 32;
    for (std::size_t first = 0; first < glyphs.size(); first += kPiece) {
        std::vector<unsigned> piece(glyphs.begin() + first, glyphs.begin() + std::min(first + kPiece, glyphs.size()));
        m_Preparer.Submit(
            [preparation, piece = std::move(piece), render = font.MakeRendererAside()](const std::stop_token& stop) {
                for (const unsigned glyph : piece) {
                    if (stop.stop_requested())
                        return;
                    // Rendered outside the lock, so that TakePrepared does not wait for it.
                    GlyphImage image = render(glyph);
                    const std::lock_guard lock(preparation->mutex);
                    preparation->ready.emplace(glyph, std::move(image));
                    --preparation->waiting;
                }
            });
    }
}

std::size_t GlyphAtlas::CountPreparing() const
{
    std::size_t waiting = 0;
    for (const auto& [font, preparation] : m_Preparations)
        waiting += preparation->waiting;
    return waiting;
}

void GlyphAtlas::SetWorkers(std::size_t count)
{
    m_Lanes = count + 1;
}

void GlyphAtlas::Shutdown()
{
    m_Preparer.Stop();
    m_Preparations.clear();
    m_Texture = nullptr;
    m_Glyphs.clear();
}

void GlyphAtlas::BeginTexture()
{
    const int side = m_Texture ? std::min(2 * m_Texture->GetWidth(), kLargestSide) : kFirstSide;
    m_Texture = New<Texture2D>(side, side, TextureFormat::A8);
    // The recorded places belong to the texture being left, so the glyphs of every font are placed
    // anew when next asked for.
    m_Glyphs.clear();
    m_Cursor = {};
    m_RowHeight = 0;
}

/// For the first of `glyphs`. The rest are rendered along with it when they are missing too.
std::optional<GlyphAtlas::Glyph> GlyphAtlas::FindOrAdd(Font& font, std::span<const unsigned> glyphs, Rendered& rendered)
{
    auto& known = m_Glyphs[font];
    const unsigned index = glyphs.front();
    if (const auto found = known.find(index); found != known.end())
        return found->second;

    // The wanted glyph is first in the span, so RenderAhead reaches it before its limit and the
    // lookup below cannot miss.
    if (!rendered.contains(index))
        RenderAhead(font, glyphs, rendered);
    const auto image = rendered.find(index);
    const Vector2Int size = image->second.size;
    if (image->second.pixels.empty()) {
        rendered.erase(image);
        // An empty entry is recorded, so that a glyph without a shape is not rendered again while
        // this texture lasts.
        return known[index];
    }
    const std::optional<Vector2Int> place = Reserve(size);
    if (!place)
        return std::nullopt; // It is kept for the next texture.
    m_Texture->SetBytes(place->x, place->y, size.x, size.y, image->second.pixels);

    // From the middle of the first pixel to the middle of the last, so that no neighbour is ever blended in.
    const auto scaled = [&](Vector2 corner, float pixels) {
        // An image 10 pixels wide at x 100, on a side of 1024, runs from 100.5/1024 to 109.5/1024.
        // The area loses the same half pixels, so the shape keeps its scale.
        return Rect::FromMinMax((corner + 0.5f) / pixels, (corner + Vector2(size) - 0.5f) / pixels);
    };
    // Copied before the image is erased.
    const Vector2 offset = image->second.offset;
    rendered.erase(image);
    return known[index] = {scaled(offset, GlyphImage::kPixelsPerEm), scaled(*place, m_Texture->GetWidth())};
}

/// Renders those of `glyphs` that are neither known nor rendered, up to a number, all at once.
void GlyphAtlas::RenderAhead(Font& font, std::span<const unsigned> glyphs, Rendered& rendered)
{
    const auto& known = m_Glyphs[font];
    std::vector<unsigned> missing;
    std::vector<GlyphImage*> places;
    for (const unsigned glyph : glyphs) {
        if (missing.size() == kMostAhead)
            break;
        if (known.contains(glyph))
            continue;
        // The entry is made before its image exists, so a repeated glyph is not listed twice.
        // Pointers to an unordered_map's values survive later insertions, so `places` holds until
        // the images arrive. A glyph still in preparation is rendered here, not waited for.
        if (const auto [place, added] = rendered.try_emplace(glyph); added) {
            if (std::optional<GlyphImage> prepared = TakePrepared(font, glyph)) {
                place->second = std::move(*prepared);
                continue;
            }
            missing.push_back(glyph);
            places.push_back(&place->second);
        }
    }
    if (missing.empty())
        return;
    std::vector<GlyphImage> images = font.RenderGlyphs(missing, WorkerPool::Get(), m_Lanes);
    for (std::size_t i = 0; i < images.size(); ++i)
        *places[i] = std::move(images[i]);
}

std::optional<GlyphImage> GlyphAtlas::TakePrepared(const Ref<Font>& font, unsigned glyph)
{
    const auto found = m_Preparations.find(font);
    if (found == m_Preparations.end())
        return std::nullopt;
    Preparation& preparation = *found->second;
    const std::lock_guard lock(preparation.mutex);
    const auto image = preparation.ready.find(glyph);
    if (image == preparation.ready.end())
        return std::nullopt;
    GlyphImage taken = std::move(image->second);
    preparation.ready.erase(image);
    return taken;
}

std::optional<Vector2Int> GlyphAtlas::Reserve(Vector2Int size)
{
    // A row is as tall as its tallest glyph. At x 1000 on a width of 1024, a glyph 40 wide would
    // end at 1040, so it opens the next row.
    if (m_Cursor.x + size.x > m_Texture->GetWidth())
        m_Cursor = {0, m_Cursor.y + std::exchange(m_RowHeight, 0)};
    if (m_Cursor.y + size.y > m_Texture->GetHeight())
        return std::nullopt;
    m_RowHeight = std::max(m_RowHeight, size.y);
    return std::exchange(m_Cursor, m_Cursor + Vector2Int(size.x, 0));
}

} // namespace engine
