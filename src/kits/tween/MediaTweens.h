/*
 * Declares the tween factories for sprites, materials and audio sources. They return a VectorTween
 * by reference, so axes, snapping and the like can be set on the result before it first moves.
 */
#pragma once

#include "engine/render/ShaderValues.h"
#include "kits/tween/Tweens.h"

// The first argument is the target of each.

namespace engine {

// Declared only, since references are all this header needs; the source file includes the full
// types.
class AudioSource;
class Material;
class SpriteRenderer;

struct SpriteTweens {
    // Changes alpha alone and leaves the other channels to whoever else writes them.
    static VectorTween& Fade(SpriteRenderer& renderer, float alpha, float duration);
    static VectorTween& Tint(SpriteRenderer& renderer, Color end, float duration);

    friend void Describe(Type<SpriteTweens>&);
};

/// Without a property they change the main colour or the main texture.
struct MaterialTweens {
    static VectorTween& Fade(Material& material, float alpha, float duration,
                             PropertyId property = PropertyId::MainColor());
    static VectorTween& Tint(Material& material, Color end, float duration,
                             PropertyId property = PropertyId::MainColor());
    // The property must be named, unlike in its neighbours.
    static VectorTween& Float(Material& material, float end, float duration, PropertyId property);
    static VectorTween& Offset(Material& material, Vector2 end, float duration,
                               PropertyId texture = PropertyId::MainTexture());

    friend void Describe(Type<MaterialTweens>&);
};

struct AudioTweens {
    // `volume` is the level to end at; the level to start from is read when the tween first moves.
    static VectorTween& Fade(AudioSource& source, float volume, float duration);

    friend void Describe(Type<AudioTweens>&);
};

} // namespace engine
