/*
 * Centres a background sprite, scales it to the screen if asked to, and moves it with the mouse.
 * Enabling takes the screen's corners, which CheckEdges later compares with the sprite's bounds. A
 * drag is a chain of differences: RecordStartPosition stores where the mouse is, and MoveSprite
 * moves by the distance since then and stores the new place. RecordStartPosition has to run first
 * in each drag, or the first step would include the way the mouse went between two drags.
 */
#include "input_ui/ScreenBG.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEvent.h"
#include "input_ui/ScreenInfo.h"
#include "kits/gesture/GestureRecognizer.h"

namespace host {
namespace {

Vector3 GetMouseInWorld()
{
    // Going through Vector2 drops the depth, so both stored positions lie at z 0.
    return {Vector2(Camera::GetMain()->ScreenToWorldPoint(Input::GetMousePosition())), 0};
}

} // namespace

void ScreenBG::OnEnable()
{
    sp = GetComponent<SpriteRenderer>();
    scaleGesture = New<ScaleGestureRecognizer>();
    scaleGesture->stateChanged.AddListener(*this, &ScreenBG::ScaleGestureCallback);
    InitSprite();
}

void ScreenBG::InitSprite()
{
    Transform& transform = GetTransform();
    transform.SetPosition({});
    screenMin = ScreenInfo::ScreenBottomLeftPoint();
    screenMax = ScreenInfo::ScreenTopRightPoint();
    if (autoFullScreen && m_Fitted) // Measured as fitted, it would seem to need a scale of 1.
        transform.SetLocalScale({1, 1, localScale.z});
    // A sprite of 20 by 10 units on a screen of 16 by 10 gives min(0.8, 1) = 0.8.
    targetScale = ScaleToFit(sp->GetBounds().size, ScreenInfo::ScreenWorldSize());

    if (autoFullScreen) {
        transform.SetLocalScale({targetScale, targetScale, localScale.z});
        m_Fitted = true;
    }
    // Read back because without autoFullScreen the object keeps its own scale, and minScale must
    // start from that.
    localScale = transform.GetLocalScale();
    minScale = localScale.x;
    maxScale = minScale * zoomInPercentage;
}

void ScreenBG::RecordStartPosition(const Ref<PointerEvent>&)
{
    lastFrameMouseWorldPos = GetMouseInWorld();
}

void ScreenBG::MoveSprite(const Ref<PointerEvent>&)
{
    currentFrameMouseWorldPos = GetMouseInWorld();
    worldDeltaPos = currentFrameMouseWorldPos - lastFrameMouseWorldPos;
    CheckEdges();
    const Vector3 step{horizontalAllowed ? worldDeltaPos.x : 0, verticalAllowed ? worldDeltaPos.y : 0, 0};
    GetTransform().SetPosition(GetTransform().GetPosition() + step);
    // Stored even if an axis was refused, so that the refused way is dropped and not made up for
    // in a later step.
    lastFrameMouseWorldPos = currentFrameMouseWorldPos;
}

void ScreenBG::CheckEdges()
{
    const Bounds moved{GetTransform().GetPosition() + worldDeltaPos, sp->GetBounds().size};
    // Tests where the step would lead, and refuses it whole. On a screen from -8 to 8, a sprite
    // spanning -10 to 10 may move by 1.5 but not by 3, which would bring its left side to -7.
    horizontalAllowed = moved.Min().x <= screenMin.x && moved.Max().x >= screenMax.x;
    verticalAllowed = moved.Min().y <= screenMin.y && moved.Max().y >= screenMax.y;
}

void Describe(Type<ScreenBG>& type)
{
    type.Summary("A background sprite, fitted inside the screen, that can be panned.");
    type.Base<Component>();
    type.Field("autoFullScreen", &ScreenBG::autoFullScreen);
    type.Field("zoomInPercentage", &ScreenBG::zoomInPercentage);
    type.Field("localScale", &ScreenBG::localScale);
    type.Field("targetScale", &ScreenBG::targetScale).NotStored().ReadOnly();
    type.Field("minScale", &ScreenBG::minScale).NotStored().ReadOnly();
    type.Field("maxScale", &ScreenBG::maxScale).NotStored().ReadOnly();
    type.Field("distanceRate", &ScreenBG::distanceRate).NotStored().ReadOnly();
    type.Field("deltaZoom", &ScreenBG::deltaZoom).NotStored().ReadOnly();
    type.Method("RecordStartPosition", &ScreenBG::RecordStartPosition);
    type.Method("MoveSprite", &ScreenBG::MoveSprite);
    type.Method("ScaleGestureCallback", &ScreenBG::ScaleGestureCallback);
}

} // namespace host
