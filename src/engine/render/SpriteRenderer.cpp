/*
 * Works out the area a sprite covers about its pivot and passes it to a Painter as one quad, as
 * nine slices or as bent by a deformer. Areas are computed unflipped, and a flip is applied
 * afterwards as a scale. GetLocalBounds and Draw start from the same area and the same deformer,
 * so the bounds match what is drawn. Masks draw their sprite's own area with an alpha cutoff, and
 * are on the Stage's roster while enabled.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Quads.h"
#include "engine/render/Sprite.h"
#include "engine/render/Stage.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// A pivot of (0.5, 0) and a size of (2, 1) give the corner (-1, 0), so the area runs from -1 to 1
// across and from 0 to 1 upwards.
Rect AreaAboutPivot(const Sprite& sprite, Vector2 size)
{
    const Vector2 corner = -sprite.GetPivot() * size;
    return {corner.x, corner.y, size.x, size.y};
}

Rect GetOwnArea(const Sprite& sprite)
{
    return AreaAboutPivot(sprite, sprite.GetRect().Size() / sprite.GetPixelsPerUnit());
}

Rect GetAreaAround(const std::vector<Vertex>& vertices)
{
    // Starts from the first vertex, since starting from zero would always take in the origin. An
    // empty list raises, so a deformer has to return at least one vertex.
    Vector2 min(vertices.at(0).position);
    Vector2 max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, Vector2(vertex.position));
        max = glm::max(max, Vector2(vertex.position));
    }
    return Rect::FromMinMax(min, max);
}

} // namespace

// Needs a SpriteRenderer on the same object. Disabling does not undo this: IsDeformed asks at each
// use whether the deformer is still active. The last one enabled replaces any earlier one.
void SpriteDeformer::OnEnable()
{
    GetComponent<SpriteRenderer>()->m_Deformer = this;
}

Vector2 SpriteRenderer::GetSize() const
{
    return m_Size.value_or(sprite ? GetOwnArea(*sprite).Size() : Vector2());
}

Rect SpriteRenderer::GetUnflippedArea() const
{
    // Needs a sprite, which both callers check first. A size that was set counts only when sliced,
    // though GetSize reports it in either mode.
    return drawMode == DrawMode::Sliced ? AreaAboutPivot(*sprite, GetSize()) : GetOwnArea(*sprite);
}

Vector3 SpriteRenderer::GetFlipScale() const
{
    return {flipX ? -1 : 1, flipY ? -1 : 1, 1};
}

Bounds SpriteRenderer::GetLocalBounds() const
{
    if (!sprite)
        return {};
    Rect area = GetUnflippedArea();
    // Only the positions matter here, so the texture coordinates and the colour are left empty.
    if (IsDeformed())
        area = GetAreaAround(m_Deformer->Deform(area, {}, {}));
    // A flip moves the centre but must not make the size negative. An area from 0 to 2 flipped
    // along x has its centre at -1 and still measures 2.
    return {Vector3(area.Center(), 0) * GetFlipScale(), Vector3(glm::abs(area.Size()), 0)};
}

void SpriteRenderer::Draw(Painter& painter)
{
    if (!sprite || !sprite->GetTexture())
        return;
    const Paint paint = GetPaint(sprite->GetTexture().Get());
    // The flip acts before the object's own transform, about the origin of its space, which is
    // where the pivot lies.
    const Matrix4 toWorld = glm::scale(GetTransform().GetLocalToWorld(), GetFlipScale());
    const Rect area = GetUnflippedArea();
    // Asked before the draw mode, so a deformer wins over slicing. It still receives the sliced
    // size as its area.
    if (IsDeformed())
        painter.DrawQuads(paint, m_Deformer->Deform(area, sprite->GetUvRect(), ToColor32(color)), toWorld);
    else if (drawMode == DrawMode::Sliced)
        painter.DrawQuads(paint, MakeSlicedQuads(*sprite, area, sprite->GetPixelsPerUnit(), ToColor32(color)), toWorld);
    else
        painter.DrawQuad(paint, area, sprite->GetUvRect(), ToColor32(color), toWorld);
}

void SpriteMask::DrawShape(Painter& painter) const
{
    if (!sprite || !sprite->GetTexture())
        return;
    ShaderValues values;
    values.SetFloat("_Cutoff", alphaCutoff);
    painter.DrawQuads({&Material::GetShared("SpriteMask"), sprite->GetTexture().Get(), &values},
                      MakeQuad(GetOwnArea(*sprite), sprite->GetUvRect()), GetTransform().GetLocalToWorld());
}

void SpriteMask::OnEnable()
{
    GetSystem<Stage>().masks.Add(*this);
}

void SpriteMask::OnDisable()
{
    GetSystem<Stage>().masks.Remove(*this);
}

void Describe(Type<SpriteRenderer>& type)
{
    type.Summary("Draws a sprite in the world.");
    using DrawMode = SpriteRenderer::DrawMode;
    type.Base<Renderer>();
    type.OnePerObject();
    type.Enum<DrawMode>("DrawMode", {{"Simple", DrawMode::Simple}, {"Sliced", DrawMode::Sliced}},
                        "Whether a sprite renderer draws its sprite as it is or nine-sliced to a size.");
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("color", &SpriteRenderer::color);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
    type.Field("drawMode", &SpriteRenderer::drawMode);
    type.Property("size", &SpriteRenderer::GetSize, &SpriteRenderer::SetSize).Stored();
}

void Describe(Type<SpriteMask>& type)
{
    type.Summary("Confines the renderers that ask for it to its sprite's shape.");
    type.Base<Component>();
    type.Field("sprite", &SpriteMask::sprite);
    type.Field("alphaCutoff", &SpriteMask::alphaCutoff).Range(0, 1);
}

} // namespace engine
