/*
 * Fills the reflection registry with the rendering enumerations and classes, which are entered
 * under names that begin with "Engine.". RegisterRenderTypes is the way in: it passes the registry
 * to a helper for the enumerations, then adds the classes one after another. Nothing is stored
 * here. The results go into the registry that the caller passes, except for the decoding ahead of
 * textures, which is switched on partway through the list.
 */
#include "engine/render/Types.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandList.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Each enumerator is paired by hand with the text that stands for it. The compiler does not
// compare the list with the enumeration, so an enumerator added in its header stays unknown to the
// registry until a pair is added here as well. Renaming one in C++ leaves its text as it was.
void RegisterEnumerations(Registry& registry)
{
    registry.AddEnum<FilterMode>("Engine.FilterMode",
                                 {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}},
                                 "How a texture is sampled between its pixels.");
    registry.AddEnum<WrapMode>("Engine.WrapMode",
                               {{"Clamp", WrapMode::Clamp}, {"Repeat", WrapMode::Repeat}, {"Mirror", WrapMode::Mirror}},
                               "What a texture shows outside its edges.");
    // The names spell out the channels, and each channel takes one byte, so a pixel takes 1, 2, 3
    // or 4 bytes in the order listed. A block of 16 by 16 pixels in RGB8, for instance, is 16 * 16
    // * 3 = 768 bytes.
    registry.AddEnum<TextureFormat>("Engine.TextureFormat",
                                    {{"A8", TextureFormat::A8},
                                     {"RG8", TextureFormat::RG8},
                                     {"RGB8", TextureFormat::RGB8},
                                     {"RGBA8", TextureFormat::RGBA8}},
                                    "The channels of a texture's pixels.");
    registry.AddEnum<MaskInteraction>("Engine.MaskInteraction",
                                      {{"None", MaskInteraction::None},
                                       {"VisibleInsideMask", MaskInteraction::VisibleInsideMask},
                                       {"VisibleOutsideMask", MaskInteraction::VisibleOutsideMask}},
                                      "Whether a renderer shows inside sprite masks, outside them, or regardless.");
    registry.AddEnum<LineTextureMode>("Engine.LineTextureMode",
                                      {{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}},
                                      "Whether a line's texture is stretched along it or repeated.");
    // Nine of the names are fixed places on a grid of three by three, from the corners to the
    // centre. Custom is the tenth and names no place.
    registry.AddEnum<SpriteAlignment>("Engine.SpriteAlignment",
                                      {{"Center", SpriteAlignment::Center},
                                       {"TopLeft", SpriteAlignment::TopLeft},
                                       {"TopCenter", SpriteAlignment::TopCenter},
                                       {"TopRight", SpriteAlignment::TopRight},
                                       {"LeftCenter", SpriteAlignment::LeftCenter},
                                       {"RightCenter", SpriteAlignment::RightCenter},
                                       {"BottomLeft", SpriteAlignment::BottomLeft},
                                       {"BottomCenter", SpriteAlignment::BottomCenter},
                                       {"BottomRight", SpriteAlignment::BottomRight},
                                       {"Custom", SpriteAlignment::Custom}},
                                      "Where a sprite's pivot lies.");
}

} // namespace

// The text and the template argument are separate, and nothing but this list ties them together: a
// name put beside the wrong class still compiles. Every name here is the C++ class's own behind
// the prefix, which keeps a mismatch easy to spot. Texture stands ahead of Texture2D, which
// derives from it.
void RegisterRenderTypes(Registry& registry)
{
    // Enumerations go first, so that they are already in the registry when a class that uses one
    // is added, as Texture2D does with TextureFormat.
    RegisterEnumerations(registry);
    registry.Add<Texture>("Engine.Texture");
    registry.Add<Texture2D>("Engine.Texture2D");
    // This takes no registry and adds no type. It works only from the moment of the call, so
    // bundles whose pictures are wanted early must come after it. It stands next to Texture2D
    // because it is that class's import that uses the decoded pictures.
    DecodeTexturesAhead();
    registry.Add<RenderTexture>("Engine.RenderTexture");
    registry.Add<Sprite>("Engine.Sprite");
    registry.Add<SpriteAtlas>("Engine.SpriteAtlas");
    registry.Add<Shader>("Engine.Shader");
    registry.Add<Material>("Engine.Material");
    registry.Add<PropertyBlock>("Engine.PropertyBlock");
    registry.Add<Graphics>("Engine.Graphics");
    registry.Add<CommandList>("Engine.CommandList");
    registry.Add<Camera>("Engine.Camera");
    registry.Add<SortingLayer>("Engine.SortingLayer");
    registry.Add<Sortable>("Engine.Sortable");
    registry.Add<SortingGroup>("Engine.SortingGroup");
    registry.Add<Drawable>("Engine.Drawable");
    registry.Add<Renderer>("Engine.Renderer");
    registry.Add<SpriteRenderer>("Engine.SpriteRenderer");
    registry.Add<SpriteMask>("Engine.SpriteMask");
    registry.Add<BandRenderer>("Engine.BandRenderer");
    registry.Add<LineRenderer>("Engine.LineRenderer");
    registry.Add<TrailRenderer>("Engine.TrailRenderer");
    registry.Add<MeshRenderer>("Engine.MeshRenderer");
    registry.Add<Particle>("Engine.Particle");
    registry.Add<ParticleSystem>("Engine.ParticleSystem");
    registry.Add<ParticleForceField>("Engine.ParticleForceField");
    registry.Add<PointLight2D>("Engine.PointLight2D");
    registry.Add<RendererFeature>("Engine.RendererFeature");
    registry.Add<PipelineRenderer>("Engine.PipelineRenderer");
    registry.Add<RenderPipeline>("Engine.RenderPipeline");
    registry.Add<CameraPipelineData>("Engine.CameraPipelineData");
    registry.Add<BoolParameter>("Engine.BoolParameter");
    registry.Add<ClampedFloatParameter>("Engine.ClampedFloatParameter");
    registry.Add<VolumeComponent>("Engine.VolumeComponent");
    registry.Add<Volume>("Engine.Volume");
}

} // namespace engine
