/*
 * Passes component settings on to renderers and materials, and builds a mesh that covers the
 * screen. DealAtlas and RadialFillSprite both find their target in OnCreate and use it later:
 * DealAtlas writes the sprite's place once at the start and again whenever NormalizeMaterialUV is
 * called, while RadialFillSprite writes its angles in every frame. MeshSetting acts in OnValidate
 * alone. MeshUtil keeps no state.
 */
#include "puzzle/effects/MaterialEffects.h"

#include "engine/assets/Mesh.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace host {
namespace {

void WriteAtlasPlace(const Sprite& sprite, Material& material)
{
    const Rect rect = sprite.GetRect();
    const Vector2 size = sprite.GetTexture()->GetSize();
    // For a 32x32 sprite at (64, 128) in a 256x512 texture, _AtlasPosition is (64, 128, 32, 32)
    // and _AtlasSize (256, 512, 0, 0), both in pixels. _uvBounds holds the lower and upper corners
    // as fractions of the texture: (0.25, 0.25, 0.375, 0.3125).
    material.SetVector("_AtlasPosition", {rect.Min(), rect.Size()});
    material.SetVector("_AtlasSize", {size, 0, 0});
    material.SetVector("_uvBounds", {rect.Min() / size, rect.Max() / size});
}

} // namespace

void MeshSetting::OnValidate()
{
    if (const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>()) {
        renderer->SetSortingLayerName(SortingLayerName);
        renderer->SetSortingOrder(SortingOrder);
    }
}

void DealAtlas::NormalizeMaterialUV()
{
    // The values are worked out from the sprite shown at this moment, so a change of sprite needs
    // another call. Without a renderer nothing is written.
    if (spr)
        WriteAtlasPlace(*spr->sprite, *spr->GetMaterial());
}

void DealAtlas::OnCreate()
{
    spr = GetComponent<SpriteRenderer>();
}

void DealAtlas::OnValidate()
{
    // The renderer is looked up here and not taken from spr, which OnCreate fills and which is not
    // stored.
    if (const Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>())
        WriteAtlasPlace(*renderer->sprite, *renderer->GetSharedMaterial());
}

void RadialFillSprite::OnCreate()
{
    // The material is fetched once and kept; without a renderer `mat` stays as it was, and OnFrame
    // does nothing while it is null.
    if (const Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>())
        mat = renderer->GetMaterial();
}

void RadialFillSprite::OnFrame()
{
    if (!mat)
        return;
    // Writing in every frame lets a script or an animation change the public angles without
    // telling this component.
    mat->SetFloat("_Angle", angle);
    mat->SetFloat("_Arc1", arc1);
    mat->SetFloat("_Arc2", arc2);
}

Ref<Mesh> MeshUtil::GetFullScreenMesh()
{
    const Ref<Mesh> mesh = New<Mesh>();
    mesh->SetName("Fullscreen Triangle");
    // The long side runs from (-1, 3) to (3, -1), where x + y = 2, and so just touches the corner
    // (1, 1): one triangle covers the whole square. Each call builds another mesh, so a caller
    // that needs it often should keep it.
    mesh->SetVertices({{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

void MeshUtil::SetMaterialInt(const Ref<Material>& material, std::string_view property, int value)
{
    if (material)
        material->SetInt(property, value);
}

void MeshUtil::SetMaterialFloat(const Ref<Material>& material, std::string_view property, float value)
{
    if (material)
        material->SetFloat(property, value);
}

void MeshUtil::SetMaterialColor(const Ref<Material>& material, std::string_view property, Color value)
{
    if (material)
        material->SetColor(property, value);
}

void Describe(Type<MeshSetting>& type)
{
    type.Summary("Gives the object's mesh renderer a sorting layer and an order, at edit time only.");
    type.Base<Component>();
    type.Field("SortingLayerName", &MeshSetting::SortingLayerName);
    type.Field("SortingOrder", &MeshSetting::SortingOrder);
}

void Describe(Type<MeshSettingEditor>& type)
{
    type.Summary("A marker without behaviour, for scenes that name it.");
    type.Base<Component>();
}

void Describe(Type<DealAtlas>& type)
{
    type.Summary("Tells a sprite's material where the sprite lies in its atlas.");
    type.Base<Component>();
    // OnCreate finds the renderer again, so a stored reference would be overwritten.
    type.Field("spr", &DealAtlas::spr).NotStored();
    type.Method("NormalizeMaterialUV", &DealAtlas::NormalizeMaterialUV);
}

void Describe(Type<RadialFillSprite>& type)
{
    type.Summary("Feeds the shader \"RadialFill\", or another with its properties.");
    type.Base<Component>();
    type.Field("arc1", &RadialFillSprite::arc1).Range(0, 360);
    type.Field("arc2", &RadialFillSprite::arc2).Range(0, 360);
    type.Field("angle", &RadialFillSprite::angle).Range(0, 360);
    type.Field("mat", &RadialFillSprite::mat).NotStored();
}

void Describe(Type<MeshUtil>& type)
{
    type.Summary("A mesh that covers the screen, and setters of material values.");
    type.StaticMethod("GetFullScreenMesh", &MeshUtil::GetFullScreenMesh);
    type.StaticMethod("SetMaterialInt", &MeshUtil::SetMaterialInt);
    type.StaticMethod("SetMaterialFloat", &MeshUtil::SetMaterialFloat);
    type.StaticMethod("SetMaterialColor", &MeshUtil::SetMaterialColor);
}

} // namespace host
