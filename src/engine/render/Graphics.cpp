/*
 * Draws one quad over a whole render texture or the screen, and reads the screen back into a
 * texture. A blit is a fill whose paint carries the source texture; the fill checks the pass, then
 * gives the quad to a Painter and finishes it. Without a Gpu a fill draws nothing, and a capture
 * takes its size from the Screen system.
 */
#include "engine/render/Graphics.h"

#include "engine/reflect/Type.h"
#include "engine/render/Gpu.h"
#include "engine/render/Material.h"
#include "engine/render/Quads.h"
#include "engine/scene/Screen.h"

namespace engine {

void Graphics::Blit(Texture& source, const Ref<RenderTexture>& destination, const Ref<Material>& material, int pass)
{
    if (destination == &source)
        throw Fault("a texture cannot be copied onto itself");
    const Material& used = material ? *material : Material::GetShared("Copy");
    Fill(destination, {.material = &used, .texture = &source, .pass = pass});
}

void Graphics::Fill(const Ref<RenderTexture>& destination, const Paint& paint)
{
    // Checked before the device is looked for, so a wrong pass raises even where nothing would be
    // drawn.
    if (paint.pass != Paint::kAllPasses)
        CheckIndex(paint.pass, paint.material->GetShader()->GetPasses().size());
    Gpu* gpu = Gpu::Find();
    if (!gpu)
        return;
    // On the near plane, so that no depth left in the destination hides any of it.
    const Matrix4 toClip = glm::translate(Matrix4(1), {0, 0, -1});
    Painter painter(destination.GetIdentity() ? *destination : gpu->GetScreen(), toClip);
    // From -1 with a size of 2, the quad reaches 1 both ways, which covers the whole of clip
    // space.
    painter.DrawQuads(paint, MakeQuad({-1, -1, 2, 2}));
    painter.Finish();
}

Ref<Texture2D> Graphics::CaptureScreen()
{
    const Gpu* gpu = Gpu::Find();
    const Vector2Int size = gpu ? gpu->GetScreen().GetSize() : GetSystem<Screen>().size;
    const Ref<Texture2D> picture = New<Texture2D>(size.x, size.y, TextureFormat::RGB8);
    const Ref<RenderTexture> active = RenderTexture::GetActive();
    // The read goes by the active render texture, and none means the screen. The caller's is put
    // back afterwards.
    RenderTexture::SetActive(nullptr);
    picture->ReadPixels(Rect::FromMinMax({}, size));
    RenderTexture::SetActive(active);
    return picture;
}

int Graphics::GetDrawCallCount()
{
    const Gpu* gpu = Gpu::Find();
    return gpu ? static_cast<int>(gpu->GetDrawCallCount()) : 0;
}

void Describe(Type<Graphics>& type)
{
    type.Summary("Copies between textures through a material, and captures of the screen.");
    type.StaticMethod("Blit", &Graphics::Blit).Defaults(nullptr, Paint::kAllPasses);
    type.StaticMethod("CaptureScreen", &Graphics::CaptureScreen);
}

} // namespace engine
