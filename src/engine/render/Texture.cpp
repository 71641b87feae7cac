/*
 * Holds the size limits that apply to each texture and describes the properties that textures
 * share.
 */
#include "engine/render/Texture.h"

#include "engine/core/Fault.h"
#include "engine/reflect/Type.h"
#include "engine/render/Texture2D.h"

namespace engine {

void Texture::CheckSize(int width, int height)
{
    // The smaller side is tested against 1 and the larger against the limit, so 8192 x 1 passes
    // while 0 x 5 and 8193 x 1 raise.
    if (std::min(width, height) < 1 || std::max(width, height) > kLargestSide)
        throw Fault("a picture cannot be {} x {} pixels: each side must be from 1 to {}", width, height, kLargestSide);
}

Texture::Texture(int width, int height) : m_Size(width, height)
{
    CheckSize(width, height);
}

void Describe(Type<Texture>& type)
{
    type.Summary("A picture that a shader can read.");
    type.Base<Asset>();
    type.Property("width", &Texture::GetWidth);
    type.Property("height", &Texture::GetHeight);
    type.Field("filterMode", &Texture::filterMode);
    type.Field("wrapMode", &Texture::wrapMode);
    // Texture is abstract, so importing one yields a Texture2D.
    type.StaticMethod("Import", [](AssetFile& file) { return file.LoadAs<Texture2D>(); }).Private();
}

} // namespace engine
