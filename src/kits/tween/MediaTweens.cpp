/*
 * Builds tweens for a sprite's colour, a material's properties and a sound's volume. Each function
 * hands Tweens::Of a target, a way to read the value, a way to write it, an end value and a
 * duration, and gives back the tween so that the caller can chain settings. Both fades are tints
 * narrowed to the alpha axis. The Describe functions register the same functions for reflection.
 */
#include "kits/tween/MediaTweens.h"

#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sound/AudioSource.h"

namespace engine {

VectorTween& SpriteTweens::Fade(SpriteRenderer& renderer, float alpha, float duration)
{
    // Only the alpha of this colour counts. With Axes::W the tween reads the present red, green
    // and blue at each write and puts them back, so a fade leaves a colour change made elsewhere
    // in place.
    return Tint(renderer, Color().WithAlpha(alpha), duration).SetAxes(Axes::W);
}

VectorTween& SpriteTweens::Tint(SpriteRenderer& renderer, Color end, float duration)
{
    return Tweens::Of(
        renderer, &SpriteRenderer::color, [](SpriteRenderer& self, Color color) { self.color = color; }, end, duration);
}

VectorTween& MaterialTweens::Fade(Material& material, float alpha, float duration, PropertyId property)
{
    return Tint(material, Color().WithAlpha(alpha), duration, property).SetAxes(Axes::W);
}

VectorTween& MaterialTweens::Tint(Material& material, Color end, float duration, PropertyId property)
{
    // The lambdas hold their own copy of the property id, because the tween calls them long after
    // this function has returned.
    return Tweens::Of(
        material,
        [property](Material& self) {
            return property == PropertyId::MainColor() ? self.GetMainColor() : self.GetColor(property);
        },
        [property](Material& self, Color color) { self.SetColor(property, color); }, end, duration);
}

VectorTween& MaterialTweens::Float(Material& material, float end, float duration, PropertyId property)
{
    return Tweens::Of(
        material, [property](Material& self) { return self.GetFloat(property); },
        [property](Material& self, float value) { self.SetFloat(property, value); }, end, duration);
}

VectorTween& MaterialTweens::Offset(Material& material, Vector2 end, float duration, PropertyId texture)
{
    return Tweens::Of(
        material, [texture](Material& self) { return self.GetTextureOffset(texture); },
        [texture](Material& self, Vector2 offset) { self.SetTextureOffset(texture, offset); }, end, duration);
}

VectorTween& AudioTweens::Fade(AudioSource& source, float volume, float duration)
{
    // Getter and setter are passed as member pointers, as the volume needs no further key to find
    // it.
    return Tweens::Of(source, &AudioSource::GetVolume, &AudioSource::SetVolume, volume, duration);
}

void Describe(Type<SpriteTweens>& type)
{
    type.Summary("Tweens of a sprite renderer's colour.");
    type.StaticMethod("Fade", &SpriteTweens::Fade);
    type.StaticMethod("Tint", &SpriteTweens::Tint);
}

void Describe(Type<MaterialTweens>& type)
{
    type.Summary("Tweens of a material's colours, numbers and texture offsets.");
    // Reflection does not see C++ default arguments, so this repeats the one in the header, and
    // the two must change together.
    type.StaticMethod("Fade", &MaterialTweens::Fade).Defaults(PropertyId::MainColor());
    type.StaticMethod("Tint", &MaterialTweens::Tint).Defaults(PropertyId::MainColor());
    // No default here, as in the header: no number property is the obvious one to change.
    type.StaticMethod("Float", &MaterialTweens::Float);
    type.StaticMethod("Offset", &MaterialTweens::Offset).Defaults(PropertyId::MainTexture());
}

void Describe(Type<AudioTweens>& type)
{
    type.Summary("Tweens of an audio source's volume.");
    type.StaticMethod("Fade", &AudioTweens::Fade);
}

} // namespace engine
