/*
 * Fills in the reflected description of TweenBridge, through which scripts start the tween kit's
 * tweens by name. Describe runs three group functions and then adds the material float and offset
 * tweens itself. Many entries hand a kit function straight to StaticMethod, while others wrap one
 * in a lambda or a helper that fixes, reorders or converts arguments. Several names are registered
 * more than once with different parameters, as TweenFade is for materials, graphics and sprites,
 * so the arguments of a call have to tell them apart.
 */
#include "host/TweenBridge.h"

#include "engine/reflect/Type.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"
#include "kits/tween/MediaTweens.h"
#include "kits/tween/TransformTweens.h"
#include "kits/tween/UITweens.h"

namespace host {

namespace {

// The object must carry a T: the result is a reference, which has no way to say that there is
// none.
template<class T>
T& ComponentOf(const Transform& transform)
{
    return *transform.GetComponent<T>();
}

// Registers one name twice: once for a script that holds the rectangle and once for one that holds
// its transform. End has to be given because the lambda must spell out its parameter types.
template<auto Start, class End>
void DescribeRectTween(Type<TweenBridge>& type, std::string_view name)
{
    type.StaticMethod(name, Start).Defaults(false);
    type.StaticMethod(name,
                      [](Transform& transform, End end, float duration, bool snapping) -> Tween& {
                          // The tween runs on the rectangle, but its target becomes the transform,
                          // which is the object that the script passed.
                          return Start(ComponentOf<UIRect>(transform), end, duration, snapping).SetTarget(transform);
                      })
        .Defaults(false);
}

// Registers one name twice: with the waypoints as one value, as the kit takes them, and with their
// parts as separate arguments.
template<auto Start>
void DescribePathTween(Type<TweenBridge>& type, std::string_view name)
{
    type.StaticMethod(name, Start).Defaults(PathMode::Space);
    // The four defaults belong to the last four parameters, so points and a duration are enough
    // after the transform. The resolution is read from a fresh Waypoints to stay equal to the
    // kit's own, and null stands for no gizmo colour.
    type.StaticMethod(name,
                      [](Transform& transform, std::vector<Vector3> points, float duration, PathType kind,
                         PathMode mode, int resolution, std::optional<Color> gizmoColor) -> Tween& {
                          // The braces build the Waypoints. Note that the script gives the mode
                          // between the kind and the resolution, while the kit takes it last.
                          return Start(transform, {std::move(points), kind, resolution, gizmoColor}, duration, mode);
                      })
        .Defaults(PathType::Linear, PathMode::Space, Waypoints().resolution, nullptr);
}

/// These take the property before the duration.
template<auto Start, class End>
void DescribePropertyTween(Type<TweenBridge>& type, std::string_view name)
{
    // The last two arguments change places on the way to the kit: a script's (material, 0.5,
    // property, 2) becomes Start(material, 0.5, 2, property).
    type.StaticMethod(name, [](Material& material, End end, PropertyId property, float duration) -> Tween& {
        return Start(material, end, duration, property);
    });
}

// A pointer to a function loses its default arguments, so the form without a property needs a
// function of its own.
Tween& FadeMaterial(Material& material, float alpha, float duration)
{
    return MaterialTweens::Fade(material, alpha, duration);
}

// Both ends of the line get the same colour at each step, so a gradient is flattened as soon as
// the tween writes.
Tween& TintLine(LineRenderer& line, Color start, Color end, float duration)
{
    // The getter ignores the line and gives the caller's start colour, whatever the line shows at
    // the time.
    return Tweens::Of(
        line, [start](LineRenderer&) { return start; },
        [](LineRenderer& self, Color color) { self.startColor = self.endColor = color; }, end, duration);
}

// Fades between the system's own start colour and the same colour without alpha. With an alpha of
// 0.8, showing runs from 0 to 0.8 and hiding from 0.8 to 0.
Tween& ParticleSystemFade(ParticleSystem& system, bool show, float duration)
{
    // Read before the assignment below overwrites it.
    const Color shown = system.startColor;
    const Color start = show ? shown.WithAlpha(0) : shown;
    const Color end = show ? shown : shown.WithAlpha(0);
    // Counted once, when the tween is made, and handed to each Recolor. Showing passes 0.
    const int liveCount = show ? 0 : system.GetParticleCount();
    // Set now and not at the tween's first step, so that nothing emitted in between has the wrong
    // alpha.
    system.startColor = start;
    return Tweens::Of(
        system, [start](ParticleSystem&) { return start; },
        [liveCount](ParticleSystem& self, Color color) { self.Recolor(color, liveCount); }, end, duration);
}

void DescribeTransformTweens(Type<TweenBridge>& type)
{
    type.StaticMethod("TweenMove", &TransformTweens::Move).Defaults(false);
    type.StaticMethod("TweenMoveX", &TransformTweens::MoveX).Defaults(false);
    type.StaticMethod("TweenMoveY", &TransformTweens::MoveY).Defaults(false);
    type.StaticMethod("TweenLocalMove", &TransformTweens::LocalMove).Defaults(false);
    type.StaticMethod("TweenLocalMoveX", &TransformTweens::LocalMoveX).Defaults(false);
    type.StaticMethod("TweenLocalMoveY", &TransformTweens::LocalMoveY).Defaults(false);
    type.StaticMethod("TweenLocalRotateMove", &TransformTweens::LocalMove).Defaults(false);
    type.StaticMethod("TweenScale", &TransformTweens::Scale);
    type.StaticMethod("TweenScaleX", &TransformTweens::ScaleX);
    type.StaticMethod("TweenScaleY", &TransformTweens::ScaleY);
    type.StaticMethod("TweenLocalRotate", &TransformTweens::LocalRotate).Defaults(RotateMode::Shortest);
    type.StaticMethod("TweenRotateQuaternion", &TransformTweens::RotateQuaternion);
    type.StaticMethod("TweenJump", &TransformTweens::Jump).Defaults(false);
    type.StaticMethod("TweenLocalJump", &TransformTweens::LocalJump).Defaults(false);
    // Scripts give two angles and z is fixed at 0: (30, 45) turns to (30, 45, 0).
    type.StaticMethod("TweenRotate",
                      [](Transform& transform, Vector2 degrees, float duration, RotateMode mode) -> Tween& {
                          return TransformTweens::Rotate(transform, {degrees, 0}, duration, mode);
                      })
        .Defaults(RotateMode::Shortest);
    // Only the duration and the strength are open to scripts; the kit's defaults hold for the
    // rest.
    type.StaticMethod("TweenShakePosition", [](Transform& transform, float duration, Vector3 strength) -> Tween& {
        return TransformTweens::ShakePosition(transform, duration, strength);
    });
    DescribePathTween<&TransformTweens::Path>(type, "TweenPath");
    DescribePathTween<&TransformTweens::LocalPath>(type, "TweenLocalPath");
}

void DescribeUITweens(Type<TweenBridge>& type)
{
    DescribeRectTween<&UITweens::AnchoredMove, Vector2>(type, "TweenAnchorPos");
    DescribeRectTween<&UITweens::AnchoredMoveX, float>(type, "TweenAnchorPosX");
    DescribeRectTween<&UITweens::AnchoredMoveY, float>(type, "TweenAnchorPosY");
    DescribeRectTween<&UITweens::AnchoredMove3D, Vector3>(type, "TweenAnchorPos3D");
    DescribeRectTween<&UITweens::Resize, Vector2>(type, "TweenSizeDelta");
    type.StaticMethod("TweenFillAmount", &UITweens::Fill);
    // The same tween for a script that holds the transform of an image and not the image itself.
    type.StaticMethod("TweenFillAmount", [](Transform& transform, float amount, float duration) -> Tween& {
        return UITweens::Fill(ComponentOf<Image>(transform), amount, duration).SetTarget(transform);
    });
    type.StaticMethod("TweenNormalizedPos", &UITweens::Scroll);
}

void DescribeFadesAndColors(Type<TweenBridge>& type)
{
    type.StaticMethod("TweenFade", &FadeMaterial);
    // UITweens::Fade is overloaded, so its bare address would be ambiguous. Taking picks the
    // overload by its parameter types.
    type.StaticMethod("TweenFade", Taking<Graphic&, float, float>(&UITweens::Fade));
    type.StaticMethod("TweenFade", Taking<CanvasGroup&, float, float>(&UITweens::Fade));
    type.StaticMethod("TweenFade", &SpriteTweens::Fade);
    type.StaticMethod("TweenFade", &AudioTweens::Fade);

    type.StaticMethod("TweenColor", &UITweens::Tint);
    type.StaticMethod("TweenColor", &SpriteTweens::Tint);
    type.StaticMethod("TweenColor", &TintLine);
    type.StaticMethod("TweenColor", &FadeMaterial);
    type.StaticMethod("TweenColor", [](Material& material, Color end, float duration) -> Tween& {
        return MaterialTweens::Tint(material, end, duration);
    });
    DescribePropertyTween<&MaterialTweens::Fade, float>(type, "TweenColor");
    DescribePropertyTween<&MaterialTweens::Tint, Color>(type, "TweenColor");

    type.StaticMethod("ParticleSystemFade", &ParticleSystemFade);
}

} // namespace

void Describe(Type<TweenBridge>& type)
{
    type.Summary("The scripts' tween starters.");
    DescribeTransformTweens(type);
    DescribeUITweens(type);
    DescribeFadesAndColors(type);
    DescribePropertyTween<&MaterialTweens::Float, float>(type, "TweenFloat");
    DescribePropertyTween<&MaterialTweens::Offset, Vector2>(type, "TweenOffset");
    // The form without a property, which leaves that choice to the kit's default.
    type.StaticMethod("TweenOffset", [](Material& material, Vector2 end, float duration) -> Tween& {
        return MaterialTweens::Offset(material, end, duration);
    });
}

} // namespace host
