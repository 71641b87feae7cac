/*
 * Copies a camera's picture into a sprite, blurs a picture in repeated passes, and hands blur
 * settings to shader values; the three jobs share no state. In ScreenBlurEffect, ApplyImageEffect
 * shrinks the source into final_blur_rt, BlurOnce runs two passes over it for each iteration by
 * way of temp_rt, and the result is drawn into the destination. Both textures are temporary and go
 * back within the call that took them.
 */
#include "puzzle/effects/BlurEffects.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace host {
namespace {

Ref<Texture2D> Snapshot(RenderTexture& source)
{
    const Ref<Texture2D> texture = New<Texture2D>(source.GetWidth(), source.GetHeight(), TextureFormat::RGB8);
    // ReadPixels reads from the active render texture, so the source has to be active before the
    // call. Afterwards none is active, whatever was before.
    RenderTexture::SetActive(source);
    texture->ReadPixels(Rect::FromMinMax({}, source.GetSize()));
    RenderTexture::SetActive(nullptr);
    return texture;
}

} // namespace

void SpriteGaussBlur::OnEnable()
{
    renderCamera = SceneObject::Find("Env")->GetTransform().GetChild(1).GetComponent<Camera>();
    // On this early return the sprite and renderTexture keep what an earlier enabling gave them.
    if (!renderCamera || !myMaterial)
        return;
    renderTexture = renderCamera->targetTexture;
    const Ref<Texture2D> texture = Snapshot(*renderTexture);
    LogWarning("texture {} {}", texture->GetWidth(), texture->GetHeight());
    const Ref<Sprite> sprite = Sprite::Create(*texture);
    GetComponent<SpriteRenderer>()->sprite = sprite;
    LogWarning("sprite {}", ToText(sprite->GetBounds().size));
}

void ScreenBlurEffect::ApplyImageEffect(RenderTexture& source, RenderTexture& destination)
{
    // The destination still has to be filled when the effect is idle, so the picture is copied
    // unchanged.
    if (IsIdle())
        return Graphics::Blit(source, destination);
    // The inner max prevents a division by zero, the outer one a side of length 0. At a down
    // sample of 4, 1920x1080 becomes 480x270, and a side of 3 becomes 1 instead of 0.
    const Vector2Int size = glm::max(source.GetSize() / std::max(blur_down_sample, 1), 1);
    final_blur_rt = RenderTexture::GetTemporary(size.x, size.y);
    Graphics::Blit(source, final_blur_rt);
    // Said once for each count that is cut, not in every frame.
    const int cut = blur_iteration > kMostIterations ? blur_iteration : 0;
    // With a count of 80, the first frame swaps 0 for 80 and warns; later frames find 80 and stay
    // silent. A count of 64 or less stores 0 again, so the next excess is reported anew.
    if (std::exchange(m_CutIteration, cut) != cut && cut)
        LogWarning("blur_iteration {} is more than {}: the blur stops there", blur_iteration, kMostIterations);
    for (int i = 1; i <= std::min(blur_iteration, kMostIterations); ++i) {
        cur_iterate_num = i;
        BlurOnce();
    }
    Graphics::Blit(*final_blur_rt, destination);
    RenderTexture::ReleaseTemporary(std::exchange(final_blur_rt, nullptr));
}

void ScreenBlurEffect::BlurOnce()
{
    // The blur widens with each iteration: with size 1 and spread 1, the first four use 2, 3, 4
    // and 5. ApplyImageEffect must therefore set cur_iterate_num before each call.
    blur_mat->SetFloat("_BlurSize", blur_size * (1 + blur_spread * cur_iterate_num));
    temp_rt = RenderTexture::GetTemporary(final_blur_rt->GetWidth(), final_blur_rt->GetHeight());
    // Pass 0 writes to temp_rt and pass 1 writes back, so neither pass reads the texture it draws
    // into, and the result is again in final_blur_rt for the next round.
    Graphics::Blit(*final_blur_rt, temp_rt, blur_mat, 0);
    Graphics::Blit(*temp_rt, final_blur_rt, blur_mat, 1);
    RenderTexture::ReleaseTemporary(std::exchange(temp_rt, nullptr));
}

void CustomVolumeComponent::Override(ShaderValues& values) const
{
    // A parameter that is not overridden writes nothing, so the value already in `values` stands.
    if (isActive.overrideState)
        values.SetInt("_BlurActive", isActive.value);
    if (horizontalBlur.overrideState)
        values.SetFloat("_HorizontalBlur", horizontalBlur.GetValue());
    if (verticalBlur.overrideState)
        values.SetFloat("_VerticalBlur", verticalBlur.GetValue());
}

void Describe(Type<BlurImage>& type)
{
    type.Summary("A marker without behaviour, for scenes that name it.");
    type.Base<Component>();
}

void Describe(Type<SpriteGaussBlur>& type)
{
    type.Summary("Shows in its object's sprite what a blurring camera last drew.");
    type.Base<Component>();
    type.Field("renderCamera", &SpriteGaussBlur::renderCamera);
    type.Field("myMaterial", &SpriteGaussBlur::myMaterial);
    type.Field("renderTexture", &SpriteGaussBlur::renderTexture);
}

void Describe(Type<ScreenBlurEffect>& type)
{
    type.Summary("Blurs the picture of its object's camera.");
    type.Base<Component>();
    type.Field("is_support", &ScreenBlurEffect::is_support);
    type.Field("blur_mat", &ScreenBlurEffect::blur_mat);
    type.Field("blur_size", &ScreenBlurEffect::blur_size).Range(0, 127);
    // This range is narrower than the limit in ApplyImageEffect, which cuts the count only above
    // kMostIterations.
    type.Field("blur_iteration", &ScreenBlurEffect::blur_iteration).Range(1, 10);
    type.Field("blur_spread", &ScreenBlurEffect::blur_spread);
    type.Field("blur_down_sample", &ScreenBlurEffect::blur_down_sample);
    type.Field("render_blur_effect", &ScreenBlurEffect::render_blur_effect);
    // The loop in ApplyImageEffect counts from 1 again each time, so there is nothing worth
    // storing.
    type.Field("cur_iterate_num", &ScreenBlurEffect::cur_iterate_num).NotStored().ReadOnly();
}

void Describe(Type<CustomVolumeComponent>& type)
{
    type.Summary("Steers a renderer feature that has the shader \"Blur\".");
    type.Base<VolumeComponent>();
    type.Constructor<>();
    type.Field("isActive", &CustomVolumeComponent::isActive);
    type.Field("horizontalBlur", &CustomVolumeComponent::horizontalBlur);
    type.Field("verticalBlur", &CustomVolumeComponent::verticalBlur);
}

} // namespace host
