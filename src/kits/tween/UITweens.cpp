/*
 * Starts ready-made tweens of UI components by giving Tweens::Of a getter, a setter, an end value
 * and a duration. The start value is read through the getter when the tween first moves, and the
 * component becomes the tween's target, by which KillMotion finds it again. Tweens of a single
 * part, such as the alpha of a graphic or one axis of a position, start the wider tween and narrow
 * it with SetAxes.
 */
#include "kits/tween/UITweens.h"

#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"

namespace engine {

VectorTween& UITweens::Fade(CanvasGroup& group, float alpha, float duration)
{
    return Tweens::Of(group, &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha, alpha, duration);
}

VectorTween& UITweens::Fade(Graphic& graphic, float alpha, float duration)
{
    // W is the alpha of a packed colour. The default colour's red, green and blue are only filler,
    // as the axes given here keep them from changing the graphic.
    return Tint(graphic, Color().WithAlpha(alpha), duration).SetAxes(Axes::W);
}

VectorTween& UITweens::Tint(Graphic& graphic, Color end, float duration)
{
    return Tweens::Of(graphic, &Graphic::GetColor, &Graphic::SetColor, end, duration);
}

VectorTween& UITweens::Fill(Image& image, float amount, float duration)
{
    return Tweens::Of(image, &Image::GetFillAmount, &Image::SetFillAmount, amount, duration);
}

VectorTween& UITweens::AnchoredMove(UIRect& rect, Vector2 end, float duration, bool snapping)
{
    return Tweens::Of(rect, &UIRect::GetAnchoredPosition, &UIRect::SetAnchoredPosition, end, duration)
        .SetSnapping(snapping);
}

VectorTween& UITweens::AnchoredMoveX(UIRect& rect, float end, float duration, bool snapping)
{
    // Vector2(end) puts the number in both parts, so an end of 50 aims at (50, 50), and the axes
    // then let x alone change.
    return AnchoredMove(rect, Vector2(end), duration, snapping).SetAxes(Axes::X);
}

VectorTween& UITweens::AnchoredMoveY(UIRect& rect, float end, float duration, bool snapping)
{
    return AnchoredMove(rect, Vector2(end), duration, snapping).SetAxes(Axes::Y);
}

VectorTween& UITweens::AnchoredMove3D(UIRect& rect, Vector3 end, float duration, bool snapping)
{
    return Tweens::Of(rect, &UIRect::GetAnchoredPosition3D, &UIRect::SetAnchoredPosition3D, end, duration)
        .SetSnapping(snapping);
}

VectorTween& UITweens::Resize(UIRect& rect, Vector2 sizeDelta, float duration, bool snapping)
{
    return Tweens::Of(rect, &UIRect::GetSizeDelta, &UIRect::SetSizeDelta, sizeDelta, duration).SetSnapping(snapping);
}

VectorTween& UITweens::Scroll(ScrollView& view, Vector2 normalizedPosition, float duration)
{
    return Tweens::Of(view, &ScrollView::GetNormalizedPosition, &ScrollView::SetNormalizedPosition, normalizedPosition,
                      duration);
}

// Tweens are found by the component they were started on, so the transform and the rectangle need
// a Kill each. A Fade or a Tint has a group or a graphic as its target and runs on.
void UITweens::KillMotion(const SceneObject& object, bool complete)
{
    const Ref<UIRect> rect = object.GetComponent<UIRect>();
    TweenControls::Kill(object.GetTransform(), complete);
    if (rect)
        TweenControls::Kill(rect, complete);
}

void Describe(Type<UITweens>& type)
{
    type.Summary("Tweens of UI graphics, groups and rectangles.");
    // Fade is overloaded, so Taking names the parameter types to pick one function for each entry.
    type.StaticMethod("Fade", Taking<CanvasGroup&, float, float>(&UITweens::Fade));
    type.StaticMethod("Fade", Taking<Graphic&, float, float>(&UITweens::Fade));
    type.StaticMethod("Tint", &UITweens::Tint);
    type.StaticMethod("Fill", &UITweens::Fill);
    // A function pointer carries no default arguments, so the false for snapping in the header has
    // to be repeated here.
    type.StaticMethod("AnchoredMove", &UITweens::AnchoredMove).Defaults(false);
    type.StaticMethod("AnchoredMoveX", &UITweens::AnchoredMoveX).Defaults(false);
    type.StaticMethod("AnchoredMoveY", &UITweens::AnchoredMoveY).Defaults(false);
    type.StaticMethod("AnchoredMove3D", &UITweens::AnchoredMove3D).Defaults(false);
    type.StaticMethod("Resize", &UITweens::Resize).Defaults(false);
    type.StaticMethod("Scroll", &UITweens::Scroll);
}

} // namespace engine
