/*
 * Sweeps a band of light over a graphic as a second coat of paint. OnFrame turns elapsed time into
 * `progress`, and GetCoat turns that into shader values, or into no coat when there is nothing to
 * show. As `progress` is a public field, the band can also be placed by hand while nothing plays.
 */
#include "kits/shine/UIShine.h"

#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

/// Dotted with a point (x, y, z, 1), gives how far along `direction` that lies in the rectangle, from 0 to 1.
Vector4 MeasureAcross(const Rect& rect, Vector2 direction)
{
    // For a 200 by 100 rectangle around the origin and a direction of -45 degrees, the slope is
    // (1/300, -1/300): the corner (-100, 50) gives 0 and (100, -50) gives 1.
    const Vector2 slope = direction / glm::dot(glm::abs(direction), rect.Size());
    return {slope, 0, 0.5f - glm::dot(slope, rect.Center())};
}

} // namespace

void UIShine::Play()
{
    m_Playing = true;
    m_Elapsed = 0;
    progress = 0;
}

std::optional<Paint> UIShine::GetCoat(const Paint& own, const Matrix4& toCanvas)
{
    if (!(progress > 0 && progress < 1 && width > 0))
        return std::nullopt;
    const Vector2 direction(std::cos(glm::radians(rotation)), std::sin(glm::radians(rotation)));
    Matrix4 flat = toCanvas;
    flat[2] = {0, 0, 1, 0}; // A graphic has no depth, so its z scale may well be 0.
    // Multiplying by the inverse from the right lets the shader measure points of the canvas
    // directly. An empty rectangle or a flattened x or y scale gives values that are not finite,
    // and then there is no coat.
    const Vector4 across = MeasureAcross(GetUIRect().GetRect(), direction) * glm::inverse(flat);
    if (!IsFinite(across))
        return std::nullopt;

    // Half a width beyond either edge: with a width of 0.25 the middle runs from -0.125 to 1.125.
    const float middle = Lerp(-width / 2, 1 + width / 2, progress);
    m_Values.SetVector("_Across", across);
    m_Values.SetVector("_Band", {middle, width / 2, Clamp01(softness), brightness});
    return Paint{.material = &Material::GetShared("UI/Shine"), .texture = own.texture, .values = &m_Values};
}

void UIShine::OnEnable()
{
    MeshEffect::OnEnable();
    if (playOnEnable)
        Play();
}

void UIShine::OnFrame()
{
    if (!m_Playing)
        return;
    m_Elapsed += Time::Delta();
    // With a duration of 1 and a delay of 0.5, 1.6 seconds become 0.1. From 1 to 1.5, progress
    // rests at 1 and GetCoat gives no coat, which makes the pause.
    if (loop && m_Elapsed >= duration + loopDelay)
        m_Elapsed = Repeat(m_Elapsed, duration + loopDelay);
    progress = Clamp01(m_Elapsed / duration);
    m_Playing = loop || m_Elapsed < duration;
}

void Describe(Type<UIShine>& type)
{
    type.Summary("A band of light that sweeps across the graphic on its object.");
    type.Base<MeshEffect>();
    type.Field("progress", &UIShine::progress).Range(0, 1);
    type.Field("width", &UIShine::width).Range(0, 1);
    type.Field("rotation", &UIShine::rotation);
    type.Field("softness", &UIShine::softness).Range(0, 1);
    type.Field("brightness", &UIShine::brightness);
    type.Field("playOnEnable", &UIShine::playOnEnable);
    type.Field("loop", &UIShine::loop);
    type.Field("duration", &UIShine::duration);
    type.Field("loopDelay", &UIShine::loopDelay);
    type.Property("isPlaying", &UIShine::IsPlaying);
    type.Method("Play", &UIShine::Play);
    type.Method("Stop", &UIShine::Stop);
}

} // namespace engine
