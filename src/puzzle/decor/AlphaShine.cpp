/*
 * Builds one endless tween sequence at start that fades the object's sprite out and in; no
 * per-frame code is involved.
 */
#include "puzzle/decor/AlphaShine.h"

#include "engine/reflect/Type.h"
#include "engine/render/SpriteRenderer.h"
#include "kits/tween/MediaTweens.h"

namespace host {

void AlphaShine::OnStart()
{
    // Without a sprite renderer nothing is started. The pause is part of the sequence, so it comes
    // back in every loop: a delay of 0.5 and a range of 1 make a cycle of 2.5 seconds. The last
    // fade ends at full alpha, which is where the next loop's pause holds.
    if (const Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>()) {
        Tweens::NewSequence()
            .AppendInterval(timeDelay)
            .Append(SpriteTweens::Fade(*sprite, 0, timeRange))
            .Append(SpriteTweens::Fade(*sprite, 1, timeRange))
            .SetLoops(Tween::kForever);
    }
}

void Describe(Type<AlphaShine>& type)
{
    type.Summary("Blinks the sprite of its object for ever.");
    type.Base<Component>();
    type.Field("timeRange", &AlphaShine::timeRange);
    type.Field("timeDelay", &AlphaShine::timeDelay);
}

} // namespace host
