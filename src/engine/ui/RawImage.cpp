/*
 * Draws one quad over the object's whole rectangle, with the chosen part of the texture stretched
 * across it and tinted by the graphic's colour.
 */
#include "engine/ui/RawImage.h"

#include "engine/reflect/Type.h"
#include "engine/render/Quads.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRect.h"

namespace engine {

void RawImage::SetNativeSize()
{
    // A mirrored part has a negative size, hence the absolute value: half the width of a 256 by
    // 128 texture, flipped vertically, gives 128 by 128.
    if (m_Texture)
        GetUIRect().SetFixedSize(Vector2(m_Texture->GetSize()) * glm::abs(m_UvRect.Size()));
}

void RawImage::BuildMesh(UIMesh& mesh)
{
    mesh.AddQuads(MakeQuad(GetUIRect().GetRect(), m_UvRect, ToColor32(GetColor())));
}

const Texture* RawImage::GetMainTexture() const
{
    return m_Texture.Get();
}

void Describe(Type<RawImage>& type)
{
    type.Summary("Shows any texture in the UI, a render texture too, or a part of it.");
    type.Base<Graphic>();
    type.Property("texture", &RawImage::GetTexture, &RawImage::SetTexture).Stored();
    type.Property("uvRect", &RawImage::GetUvRect, &RawImage::SetUvRect).Stored();
    type.Method("SetNativeSize", &RawImage::SetNativeSize);
}

} // namespace engine
