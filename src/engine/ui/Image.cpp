/*
 * Builds an image's mesh from its sprite, or as a plain quad without one. Sliced images cover the
 * whole rectangle by a path of their own. The other types work out a drawn area and a texture
 * rectangle and cut the same fractions out of both, so that a partial fill crops the picture
 * instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/Type.h"
#include "engine/render/Quads.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

constexpr Rect kWhole{0, 0, 1, 1};

Vector2 PointIn(const Rect& rect, Vector2 fraction)
{
    return rect.Min() + rect.Size() * fraction;
}

Rect PartOf(const Rect& rect, const Rect& fractions)
{
    return Rect::FromMinMax(PointIn(rect, fractions.Min()), PointIn(rect, fractions.Max()));
}

/// Where a ray from the middle of the unit square meets its edge.
Vector2 EdgePoint(float degrees)
{
    // Dividing by the larger component stretches the direction until it touches a side: 0 degrees
    // gives (1, 0.5) and 45 degrees the corner (1, 1). The divisor cannot be zero, as sine and
    // cosine never vanish together.
    const Vector2 direction(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
    return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

/// The triangles that a hand sweeps over in the unit square, starting at the middle of a side.
std::vector<Vector2> SweepSquare(Image::FillOrigin origin, bool clockwise, float amount)
{
    // Origins 0 to 3 give -90, 0, 90 and 180 degrees, the middles of the bottom, right, top and
    // left sides, so this depends on the numbering of FillOrigin.
    const float start = 90 * static_cast<float>(static_cast<int>(origin) % 4) - 90;
    const float sense = clockwise ? -1 : 1;
    std::vector<Vector2> corners;
    // Steps end at the square's corners, at 45 degrees and every 90 after that, because a triangle
    // reaching past one would cut it off. An amount of 0.25 sweeps 90 degrees in two triangles, 0
    // to 45 and 45 to 90; a full turn takes five, and 0 gives none.
    for (float from = 0, nextCorner = 45; from < 360 * amount; from = nextCorner, nextCorner += 90) {
        const float to = std::min(nextCorner, 360 * amount);
        corners.insert(corners.end(), {Vector2(0.5f), EdgePoint(start + sense * from), EdgePoint(start + sense * to)});
    }
    return corners;
}

} // namespace

void Image::SetNativeSize()
{
    // At twice the default pixels per unit, a sprite 200 pixels wide makes the rectangle 100 wide.
    // Without a sprite the size stays as it is.
    if (m_Sprite)
        GetUIRect().SetFixedSize(m_Sprite->GetRect().Size() / GetPixelsPerUIUnit());
}

void Image::BuildMesh(UIMesh& mesh)
{
    const Color32 color = ToColor32(GetColor());
    // A sliced image without a sprite falls through to the plain quad below. With one, it ignores
    // preserveAspect, since it never asks for the drawn area.
    if (m_ImageType == ImageType::Sliced && m_Sprite) {
        mesh.AddQuads(MakeSlicedQuads(*m_Sprite, GetUIRect().GetRect(), GetPixelsPerUIUnit(), color));
        return;
    }

    const Rect area = GetDrawnArea();
    const Rect uv = m_Sprite ? m_Sprite->GetUvRect() : kWhole;
    if (m_ImageType == ImageType::Filled && m_FillMethod == FillMethod::Radial) {
        std::vector<Vertex> corners;
        // Each point serves as a fraction of both the area and the texture rectangle, which keeps
        // the picture still while the hand sweeps.
        for (const Vector2& point : SweepSquare(m_FillOrigin, m_FillClockwise, m_FillAmount))
            corners.push_back({Vector3(PointIn(area, point), 0), color, PointIn(uv, point)});
        mesh.AddTriangles(corners);
    } else {
        const Rect part = m_ImageType == ImageType::Filled ? GetFilledPart() : kWhole;
        mesh.AddQuads(MakeQuad(PartOf(area, part), PartOf(uv, part), color));
    }
}

const Texture* Image::GetMainTexture() const
{
    return m_Sprite ? m_Sprite->GetTexture().Get() : nullptr;
}

float Image::GetPixelsPerUIUnit() const
{
    // Needs a sprite; both callers test for one first.
    return m_Sprite->GetPixelsPerUnit() / Sprite::kDefaultPixelsPerUnit;
}

Rect Image::GetDrawnArea() const
{
    const Rect& rect = GetUIRect().GetRect();
    const Vector2 pixels = m_Sprite ? m_Sprite->GetRect().Size() : Vector2();
    // Without a sprite the size is zero, so this also keeps the divisions below from dividing by
    // zero.
    if (!m_PreserveAspect || pixels.x <= 0 || pixels.y <= 0)
        return rect;
    // The smaller ratio makes the sprite fit both ways: 200x100 pixels in a 300x300 rectangle
    // scale by 1.5 to 300x150.
    const Vector2 size = pixels * std::min(rect.width / pixels.x, rect.height / pixels.y);
    // The pivot is the origin of the rectangle's space, so the smaller area keeps it in place. A
    // pivot of (0.5, 0.5) puts the corner of that 300x150 area at (-150, -75).
    const Vector2 min = -GetUIRect().GetPivot() * size;
    return Rect::FromMinMax(min, min + size);
}

Rect Image::GetFilledPart() const
{
    // An amount of 0.25 from the top gives {0, 0.75, 1, 0.25}, the upper quarter. An origin that
    // does not fit the method counts as Bottom here and as Left below.
    if (m_FillMethod == FillMethod::Vertical)
        return {0, m_FillOrigin == FillOrigin::Top ? 1 - m_FillAmount : 0, 1, m_FillAmount};
    return {m_FillOrigin == FillOrigin::Right ? 1 - m_FillAmount : 0, 0, m_FillAmount, 1};
}

void Describe(Type<Image>& type)
{
    type.Summary("Shows a sprite in the UI, or a plain rectangle of its colour.");
    using ImageType = Image::ImageType;
    using FillMethod = Image::FillMethod;
    using FillOrigin = Image::FillOrigin;
    type.Base<Graphic>();
    type.Enum<ImageType>("ImageType",
                         {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}},
                         "Whether an image shows its sprite whole, nine-sliced or filled in part.");
    type.Enum<FillMethod>(
        "FillMethod",
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial", FillMethod::Radial}},
        "Which way a filled image fills.");
    type.Enum<FillOrigin>("FillOrigin",
                          {{"Bottom", FillOrigin::Bottom},
                           {"Right", FillOrigin::Right},
                           {"Top", FillOrigin::Top},
                           {"Left", FillOrigin::Left}},
                          "Where a filled image starts to fill.");
    type.Property("sprite", &Image::GetSprite, &Image::SetSprite).Stored();
    type.Property("imageType", &Image::GetImageType, &Image::SetImageType).Stored();
    type.Property("preserveAspect", &Image::GetPreserveAspect, &Image::SetPreserveAspect).Stored();
    type.Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount).Stored().Range(0, 1);
    type.Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod).Stored();
    type.Property("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin).Stored();
    type.Property("fillClockwise", &Image::GetFillClockwise, &Image::SetFillClockwise).Stored();
    type.Method("SetNativeSize", &Image::SetNativeSize);
}

} // namespace engine
