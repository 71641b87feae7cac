/*
 * Draws the frame of a world from one callback in its draw phase, with each pass painting over
 * what the earlier ones left on the screen. Each pass opens its own Painter, clears it, draws and
 * finishes it. A camera with image effects is drawn into a borrowed texture, which then goes
 * through the effects until the last one writes to the camera's target.
 */
#include "engine/render/Stage.h"

#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Gpu.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Screen.h"

namespace engine {
namespace {

// Gives references to the components rather than bare effect pointers, so that ApplyEffect can
// notice one that went away while an earlier effect ran.
std::vector<Ref<Component>> FindImageEffects(const Camera& camera)
{
    std::vector<Ref<Component>> effects;
    for (const Ref<Component>& component : camera.GetSceneObject().GetAllComponents()) {
        const auto* effect = dynamic_cast<ImageEffect*>(component.Get());
        if (effect && component->IsActiveAndEnabled() && !effect->IsIdle())
            effects.push_back(component);
    }
    return effects;
}

void ApplyEffect(const Ref<Component>& effect, RenderTexture& source, RenderTexture& destination)
{
    // Turns true only after the effect has returned. If it is gone or did not get through, the
    // picture is copied unchanged, so the rest of the chain still has something to work on.
    bool applied = false;
    if (effect) {
        effect->Guarded("ApplyImageEffect", [&] {
            dynamic_cast<ImageEffect&>(*effect).ApplyImageEffect(source, destination);
            applied = true;
        });
    }
    if (!applied)
        Graphics::Blit(source, destination);
}

/// Flat, so that nothing is too near or too far.
Matrix4 PixelsToClip(Vector2 size)
{
    // For 800 x 600 pixels, (0, 0) goes to (-1, -1), (400, 300) to (0, 0) and (800, 600) to (1,
    // 1).
    return glm::scale(glm::translate(Matrix4(1), {-1, -1, 0}), Vector3(2.0f / size, 0));
}

} // namespace

Stage::Stage(World& world) : m_World(world)
{
    world.Schedule(Phase::Draw, [this] { DrawFrame(); });
}

void Stage::DrawFrame()
{
    // Comes before the search for a graphics device, so gizmos are collected even when nothing can
    // be drawn.
    if (m_World.HasEditAids())
        m_World.Get<Gizmos>().Collect();
    Gpu* gpu = Gpu::Find();
    if (!gpu)
        return;
    gpu->BeginScreen(m_World.Get<Screen>().size);
    RenderTexture& screen = gpu->GetScreen();
    for (const Ref<Camera>& camera : SortCameras()) {
        // Tested again at its turn, because drawing an earlier camera may have emptied the
        // reference.
        if (camera)
            camera->Guarded("drawing",
                            [&] { DrawWithEffects(*camera, camera->targetTexture ? *camera->targetTexture : screen); });
    }
    DrawOverlays(screen);
    if (m_World.HasEditAids())
        DrawEditAids(screen);
}

std::vector<Ref<Camera>> Stage::SortCameras()
{
    std::vector<Ref<Camera>> sorted;
    cameras.ForEach([&](Camera& camera) { sorted.emplace_back(camera); });
    std::ranges::stable_sort(sorted, {}, [](const Ref<Camera>& camera) {
        // False sorts before true, so cameras that draw to a texture come first and the screen's
        // cameras can show the result in the same frame. NaN counts as 0, since it has no place in
        // an order and would break the sort. Equal cameras keep their roster order.
        return std::pair(!camera->targetTexture, std::isnan(camera->depth) ? 0 : camera->depth);
    });
    return sorted;
}

void Stage::DrawWithEffects(const Camera& camera, RenderTexture& target)
{
    const std::vector<Ref<Component>> effects = FindImageEffects(camera);
    if (effects.empty())
        return DrawScene(camera, target);

    const auto borrow = [&] { return RenderTexture::GetTemporary(target.GetWidth(), target.GetHeight()); };
    Ref<RenderTexture> source = borrow();
    // Such a camera draws over what its target already shows, so the borrowed texture has to begin
    // with that picture.
    if (camera.clearMode != Camera::ClearMode::Color)
        Graphics::Blit(target, source);
    DrawScene(camera, *source);
    for (const Ref<Component>& effect : effects) {
        // The addresses tell which effect is the last. With two effects the scene goes to a first
        // texture, from there to a second, and from there to the target.
        const Ref<RenderTexture> destination = &effect == &effects.back() ? Ref<RenderTexture>(target) : borrow();
        ApplyEffect(effect, *source, *destination);
        // Gives back the texture just read and makes the one just written the next source. After
        // the last effect the source is the target itself, which was not borrowed and is not
        // released.
        RenderTexture::ReleaseTemporary(std::exchange(source, destination));
    }
}

void Stage::DrawScene(const Camera& camera, RenderTexture& target)
{
    Painter painter(target, camera.GetWorldToClip(), &camera);
    painter.Clear(camera.clearMode == Camera::ClearMode::Color ? std::optional(camera.backgroundColor) : std::nullopt);
    m_Queue.Gather(*this, camera);
    m_Queue.Draw(painter);
    painter.Finish();
}

void Stage::DrawOverlays(RenderTexture& screen)
{
    std::vector<Drawable*> overlays;
    drawables.ForEach([&](Drawable& drawable) {
        if (drawable.IsOverlay())
            overlays.push_back(&drawable);
    });
    if (overlays.empty())
        return;
    // Stable, so overlays of equal order keep their roster order.
    std::ranges::stable_sort(overlays, {}, &Drawable::GetSortingOrder);
    Painter painter(screen, PixelsToClip(screen.GetSize()));
    painter.Clear(std::nullopt);
    for (Drawable* overlay : overlays)
        DrawGuarded(*overlay, painter);
    painter.Finish();
}

void Stage::DrawEditAids(RenderTexture& screen)
{
    // The aids are seen through the main camera but go to the screen, even if that camera draws to
    // a texture.
    const Ref<Camera> camera = Camera::GetMain();
    if (!camera)
        return;
    Painter painter(screen, camera->GetWorldToClip());
    painter.Clear(std::nullopt);
    m_World.Get<Gizmos>().Draw(painter);
    painter.Finish();
}

} // namespace engine
