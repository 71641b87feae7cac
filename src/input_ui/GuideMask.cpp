/*
 * Darkens the screen through a material with a hole around a target, and decides which touches the
 * mask catches. The methods that create a mask convert the target to canvas units, tell
 * EventPenetrate what to let through and write the hole into the material, widened if it is to be
 * animated. The frame update then narrows the hole, or just waits for a later frame, and calls the
 * completion callback once. Init has to come first, as it finds the child objects and the material
 * that the rest uses.
 */
#include "input_ui/GuideMask.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIRect.h"

namespace host {
namespace {

constexpr const char* kOrigin = "_Origin";

// In canvas units.
constexpr float kRadiusWithoutRect = 50;
constexpr float kCircleSoftness = 20;
// How far outside its goal an animated hole starts: added to a circle's radius, or to a rectangle
// on each side.
constexpr float kCircleFocusDistance = 1000;
constexpr float kRectangleFocusDistance = 2000;

} // namespace

void EventPenetrate::SetTarget(const Ref<SceneObject>& object, bool isUI)
{
    target = object;
    fullScreenClick = false;
    // A target with a UIRect is tested by its rectangle, so the radius matters only to the others.
    if (!isUI)
        radius = kDefaultRadius;
}

void EventPenetrate::SetTargetSprite(SceneObject& object, float r)
{
    SetTarget(object, false);
    // Must follow SetTarget, which has just put the default radius in place.
    radius = r;
    // Copied once, so the touchable spot does not follow a target that moves.
    targetwp = object.GetTransform().GetPosition();
}

// True means that the mask takes the touch, false that it passes through. A full-screen click
// outranks Block; after that, a missing target or a block makes the mask take everything.
bool EventPenetrate::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera)
{
    if (fullScreenClick)
        return false;
    if (!target || Block)
        return true;
    if (const Ref<UIRect> rect = target->GetComponent<UIRect>())
        return !rect->ContainsScreenPoint(screenPoint, camera);
    if (!mainCamera) // The overlay may have outlived the scene that it woke in.
        mainCamera = Camera::GetMain();
    // Measured in world units and without depth: at a radius of 1, a touch 0.5 away gives false
    // and passes.
    return glm::distance(Vector2(mainCamera->ScreenToWorldPoint({screenPoint, 0})), targetwp) > radius;
}

void EventPenetrate::OnCreate()
{
    mainCamera = Camera::GetMain();
}

void Describe(Type<EventPenetrate>& type)
{
    type.Summary("Decides which touches pass through the guide's mask.");
    type.Base<Component>();
    type.Field("target", &EventPenetrate::target);
    type.Field("radius", &EventPenetrate::radius);
    type.Field("targetwp", &EventPenetrate::targetwp);
    type.Field("Block", &EventPenetrate::Block);
    type.Field("fullScreenClick", &EventPenetrate::fullScreenClick);
    type.Method("SetTargetNull", &EventPenetrate::SetTargetNull);
    type.Method("SetTarget", &EventPenetrate::SetTarget);
    type.Method("SetTargetSprite", &EventPenetrate::SetTargetSprite);
    type.Method("SetFullScreenTarget", &EventPenetrate::SetFullScreenTarget);
    type.Method("IsRaycastLocationValid", &EventPenetrate::IsRaycastLocationValid);
}

void GuideMask::Init()
{
    _maskTransform = GetTransform().Find("mask");
    _maskRectTrans = _maskTransform->GetComponent<UIRect>();
    _rawImage = _maskTransform->GetComponent<RawImage>();
    _eventPenetrate = _maskTransform->GetComponent<EventPenetrate>();
    if (_rawImage->GetMaterial() == &Material::GetShared("UI/Default")) // Colouring that would tint the whole UI.
        _rawImage->SetMaterial(Material::GetShared("UI/GuideMask").Clone());
    // Kept for the writes that follow: the colour and the hole both live in this material.
    _material = _rawImage->GetMaterial();
    _maskButton = GetTransform().Find("button")->GetComponent<Button>();
    _maskButton->onClick.AddListener(*this, &GuideMask::OnButtonClicked);
}

void GuideMask::CreateCircleMaskoffset(SceneObject& target, bool showTween, Callback<void()> done)
{
    StartBlockTime("UnblockEventPenetrate");
    const Ref<UIRect> rect = target.GetComponent<UIRect>();
    TargetRad = (rect ? GetTargetRad(*rect) : kRadiusWithoutRect) + _sizeOffset;
    _targetPos = FindCentre(target);
    if (rect)
        _eventPenetrate->SetTarget(target, true);
    else
        _eventPenetrate->SetTargetSprite(target, EventPenetrate::kDefaultRadius);
    ShowHole(Shape::Circle, showTween);
    // Stored after ShowHole, which empties Tweencallback to drop that of the previous hole.
    Tweencallback = std::move(done);
}

void GuideMask::CreateRectangleMask(const Ref<SceneObject>& target, bool showTween, Callback<void()> done)
{
    // Without a target, or without a UIRect on it, no hole is shown and `done` is never called.
    if (!target)
        return;
    StartBlockTime("UnblockEventPenetrate");
    const Ref<UIRect> rect = target->GetComponent<UIRect>();
    if (!rect)
        return;
    _targetPos = GetTargetCenter(*rect);
    const std::array corners = rect->GetWorldCorners();
    CreateRectangleMaskRect(ToCanvas(corners[0]), ToCanvas(corners[2]), target, showTween);
    Tweencallback = std::move(done);
}

void GuideMask::CreateRectangleMaskRect(Vector2 pos1, Vector2 pos2, const Ref<SceneObject>& target, bool showTween)
{
    // The margin goes outwards on all sides: with an offset of 10, (100, 100) to (200, 150)
    // becomes (90, 90) to (210, 160).
    bottomLeft = pos1 - _sizeOffset;
    topRight = pos2 + _sizeOffset;
    _eventPenetrate->SetTarget(target, true);
    _maskRectTrans->SetSizeDelta({0, 0});
    ShowHole(Shape::Rectangle, showTween);
}

void GuideMask::CreateNoneMask(const Ref<SceneObject>& target, Vector2& centre)
{
    // Leaves the material and the touch target alone; it just computes the centre and remembers
    // it. No target gives the origin.
    centre = _targetPos = target ? FindCentre(*target) : Vector2();
}

void GuideMask::ShowGuideMask(const Callback<void()>& action)
{
    ShowTween = false;
    _material->SetMainColor(_maskColor);
    action.CallIfSet();
}

void GuideMask::ShowFullScreenGuideMask(bool dark, const Callback<void()>&)
{
    // The colour affects the look alone; which touches pass is up to EventPenetrate.
    _material->SetMainColor(dark ? _maskColor : Color::White().WithAlpha(0));
    StartBlockTime("UnblockFullScreenMask");
}

void GuideMask::UnblockEventPenetrate()
{
    _eventPenetrate->Block = false;
    // Uses the block time up. StartBlockTime ignores a negative one, so the next mask blocks only
    // if a new time has been set.
    _blockTime = -1;
}

void GuideMask::UnblockFullScreenMask()
{
    _eventPenetrate->SetFullScreenTarget();
    _blockTime = -1;
}

float GuideMask::GetTargetRad(const UIRect& rect) const
{
    const std::array corners = rect.GetWorldCorners();
    // Corners 0 and 2 are opposite, so this is half the diagonal and the circle runs through the
    // corners: 60 by 80 canvas units give 100 / 2 = 50.
    return glm::distance(ToCanvas(corners[0]), ToCanvas(corners[2])) / 2;
}

Vector2 GuideMask::GetTargetCenter(const UIRect& rect) const
{
    const auto [lowLeft, highLeft, highRight, lowRight] = rect.GetWorldCorners();
    // The middle of the rectangle, wherever its pivot lies: corners from (2, 1) to (6, 4) give (4,
    // 2.5) in world units before the conversion.
    return ToCanvas({(lowLeft.x + lowRight.x) / 2, (lowLeft.y + highLeft.y) / 2, lowLeft.z});
}

void GuideMask::OnFrame()
{
    if (ShowTween && _material) {
        Focus();
    } else if (callback && Time::FrameCount() > m_ShownInFrame) {
        // Cleared before the call, since the callback may show another hole and set the flag
        // again.
        callback = false;
        Tweencallback.CallOnce();
    }
}

Ref<Camera> GuideMask::GetCamera()
{
    return _canvas.Lock()->GetEventCamera();
}

Vector2 GuideMask::ToCanvas(Vector3 world, const Ref<Camera>& camera)
{
    return _canvas.Lock()->ScreenToCanvasPoint(UIRect::WorldToScreenPoint(world, camera));
}

Vector2 GuideMask::FindCentre(const SceneObject& target) const
{
    if (const Ref<UIRect> rect = target.GetComponent<UIRect>())
        return GetTargetCenter(*rect);
    // An overlay canvas has no camera to see the world through.
    return ToCanvas(target.GetTransform().GetPosition(), GetCamera() ? GetCamera() : Camera::GetMain());
}

void GuideMask::StartBlockTime(std::string_view unblock)
{
    if (_blockTime > 0) {
        BlockEventPenetrate();
        // The method is passed as text, so renaming one means changing the strings at the callers
        // too.
        Invoke(unblock, _blockTime);
    }
}

void GuideMask::ShowHole(Shape shape, bool showTween)
{
    // Has to precede the assignment of ShowTween below, because it clears that flag.
    ShowGuideMask(nullptr);
    // GetHole reads the shape, so this must be set before the vector is computed.
    tweenType = shape;
    ShowTween = showTween;
    Tweencallback = nullptr;
    callback = !showTween;
    m_ShownInFrame = Time::FrameCount();

    const float distance = shape == Shape::Circle ? kCircleFocusDistance : kRectangleFocusDistance;
    _material->SetInt("_MaskType", static_cast<int>(shape));
    // With a TargetRad of 60, an animated circle starts at a radius of 1060, any other at 60
    // straight away.
    _material->SetVector(kOrigin, GetHole(showTween ? distance : 0));
}

// The layout depends on the shape: centre, radius and softness for a circle, lower left and upper
// right corner for a rectangle. Focus relies on these positions.
Vector4 GuideMask::GetHole(float widening) const
{
    if (tweenType == Shape::Circle)
        return {_targetPos, TargetRad + widening, kCircleSoftness};
    return {bottomLeft - widening, topRight + widening};
}

void GuideMask::Focus()
{
    // Serves both as the share of the remaining way to cover and as the distance that counts as
    // arrived. At a speed of 5 and a frame of 0.02 seconds it is 0.1: a radius of 1060 with a goal
    // of 60 drops to 960, and snaps to 60 once within 0.1. Without the snap, such shares would
    // only creep towards the goal.
    const float step = _focusSpeed * Time::Delta();
    const Vector4 now = _material->GetVector(kOrigin);
    const bool circle = tweenType == Shape::Circle;
    // A circle stays where it was put, even if the finger has been sent elsewhere since.
    const Vector4 goal = circle ? Vector4(now.x, now.y, TargetRad, now.w) : GetHole(0);
    // One edge speaks for the whole rectangle, as all four start equally far out and cover the
    // same share per frame.
    const bool arrived = circle ? now.z - step <= goal.z : now.x + step >= goal.x;
    _material->SetVector(kOrigin, arrived ? goal : Lerp(now, goal, step));
    if (arrived) {
        // Lowered before the callback, which may start the next animation.
        ShowTween = false;
        Tweencallback.CallOnce();
    }
}

Routine GuideMask::AnswerClick()
{
    co_await NextFrame{};
    _nextGuideEvt.Invoke();
    _clickEvt.Invoke();
    // Either event may have destroyed this mask, and what follows uses its members.
    if (IsDestroyed())
        co_return;
    ShowFullScreenGuideMask(false);
    // Needed on its own, because the call above blocks only when a block time is set.
    BlockEventPenetrate();
}

void Describe(Type<GuideMask>& type)
{
    type.Summary("The dark part of the guide overlay, and the hole in it.");
    type.Base<Component>();
    type.Field("_focusSpeed", &GuideMask::_focusSpeed).Private();
    type.Field("_sizeOffset", &GuideMask::_sizeOffset).Private();
    type.Field("_blockTime", &GuideMask::_blockTime).Private();
    type.Field("_maskColor", &GuideMask::_maskColor).Private();
    type.Field("TargetPos", &GuideMask::_targetPos).NotStored();
    // This and the next two expose members already registered above under a second name, and are
    // not stored so that no value is written twice.
    type.Field("FocusSpeed", &GuideMask::_focusSpeed).NotStored();
    type.Field("FocusExpand", &GuideMask::_sizeOffset).NotStored();
    type.Field("BlockTime", &GuideMask::_blockTime).NotStored();
    type.Field("ShowTween", &GuideMask::ShowTween).NotStored().ReadOnly();
    type.Field("TargetRad", &GuideMask::TargetRad).NotStored().ReadOnly();

    type.Method("Init", &GuideMask::Init);
    type.Method("CreateCircleMaskoffset", &GuideMask::CreateCircleMaskoffset);
    type.Method("CreateCircleMask", &GuideMask::CreateCircleMask);
    type.Method("CreateRectangleMask", &GuideMask::CreateRectangleMask);
    type.Method("CreateRectangleMaskRect", &GuideMask::CreateRectangleMaskRect);
    type.Method("CreateNoneMask", &GuideMask::CreateNoneMask);
    type.Method("ShowGuideMask", &GuideMask::ShowGuideMask);
    type.Method("ShowFullScreenGuideMask", &GuideMask::ShowFullScreenGuideMask);
    type.Method("CloseGuideMask", &GuideMask::CloseGuideMask);
    type.Method("BlockEventPenetrate", &GuideMask::BlockEventPenetrate);
    type.Method("UnblockEventPenetrate", &GuideMask::UnblockEventPenetrate);
    type.Method("UnblockFullScreenMask", &GuideMask::UnblockFullScreenMask);
    type.Method("SetTargetNil", &GuideMask::SetTargetNil);
    type.Method("GetTargetRad", &GuideMask::GetTargetRad);
    type.Method("GetTargetCenter", &GuideMask::GetTargetCenter);
    type.Method("RegistMaskClickCallback", &GuideMask::RegistMaskClickCallback);
    type.Method("UnregistMaskClickCallback", &GuideMask::UnregistMaskClickCallback);
    type.Method("RegistNextGuideCallback", &GuideMask::RegistNextGuideCallback);
    type.Method("UnregistNextGuideCallback", &GuideMask::UnregistNextGuideCallback);
    type.Method("InvokeNextGuideCallback", &GuideMask::InvokeNextGuideCallback);
}

} // namespace host
