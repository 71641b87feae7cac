#pragma once

#include "kits/tween/Tweens.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class SceneObject;
class ScrollView;
class UIRect;

/// The first argument is the target of each.
struct UITweens {
    static VectorTween& Fade(CanvasGroup& group, float alpha, float duration);
    static VectorTween& Fade(Graphic& graphic, float alpha, float duration);
    static VectorTween& Tint(Graphic& graphic, Color end, float duration);
    static VectorTween& Fill(Image& image, float amount, float duration);

    static VectorTween& AnchoredMove(UIRect& rect, Vector2 end, float duration, bool snapping = false);
    static VectorTween& AnchoredMoveX(UIRect& rect, float end, float duration, bool snapping = false);
    static VectorTween& AnchoredMoveY(UIRect& rect, float end, float duration, bool snapping = false);
    static VectorTween& AnchoredMove3D(UIRect& rect, Vector3 end, float duration, bool snapping = false);
    static VectorTween& Resize(UIRect& rect, Vector2 sizeDelta, float duration, bool snapping = false);
    static VectorTween& Scroll(ScrollView& view, Vector2 normalizedPosition, float duration);

    /// Kills the tweens that move, scale or resize the object: those of its transform and those of its rectangle.
    static void KillMotion(const SceneObject& object, bool complete = false);

    friend void Describe(Type<UITweens>&);
};

} // namespace engine
