/*
 * Tries out taps, long presses, clicks and drags, mostly by logging what they hit. FingerTest
 * registers two gesture recognizers at start and removes them when destroyed; a long press first
 * picks an object up and then carries it, with the selection and the finger's offset kept between
 * the two steps. GraphTest tests clicks against a collider. WorldTest converts screen and world
 * positions into canvas units, so that it can compare a drag with the target's bounds before
 * moving the little rectangle.
 */
#include "devtools/PointerTests.h"

#include "engine/core/Strings.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "host/Util.h"
#include "input_ui/EventTriggerListener.h"
#include "kits/gesture/Gestures.h"

namespace host {
namespace {

constexpr float kLongPressSeconds = 0.3f;

bool IsAt(const SpriteRenderer& sprite, Vector2 screenPos)
{
    return Util::SpriteRendererContainsScreenPos(sprite, screenPos, nullptr);
}

bool IsAt(const Image& image, Vector2 screenPos)
{
    return Util::UIContainScreenPos(image.GetUIRect(), screenPos, nullptr);
}

} // namespace

void FingerTest::OnStart()
{
    Watch(*New<TapGestureRecognizer>(), &FingerTest::HandleTap);

    const Ref<LongPressGestureRecognizer> longPress = New<LongPressGestureRecognizer>();
    // Set before Watch registers the recognizer, so that no press is timed with another duration.
    longPress->minDuration = kLongPressSeconds;
    Watch(*longPress, &FingerTest::HandleLongPress);
}

void FingerTest::OnDestroy()
{
    // Gestures would otherwise go on feeding recognizers whose handlers call this component.
    for (const Ref<GestureRecognizer>& recognizer : m_Recognizers)
        Gestures::Remove(*recognizer);
}

void FingerTest::Watch(GestureRecognizer& recognizer, void (FingerTest::*handler)(const GestureRecognizer&))
{
    // The listener is attached before the recognizer is added, so no change of state goes unheard.
    // The shared signature lets one function serve both handlers.
    recognizer.stateChanged.AddListener(
        [self = Ref<FingerTest>(this), handler](const Ref<GestureRecognizer>& gesture) { (*self.*handler)(*gesture); });
    // Keeps the recognizer for OnDestroy, and keeps the caller's temporary reference from being
    // the only one here.
    m_Recognizers.emplace_back(recognizer);
    Gestures::Add(recognizer);
}

void FingerTest::HandleTap(const GestureRecognizer& tap)
{
    // A recognizer reports other states too; only a finished tap counts.
    if (tap.GetState() != GestureState::Ended)
        return;
    LogInfo("------------{}", IsAt(*targetSpriteRenderer, tap.GetFocus()) ? "Yes" : "No");
    LogInfo("------------Img {}", IsAt(*img, tap.GetFocus()) ? "Yes" : "No");
    // This compares the two images with each other and does not depend on where the tap fell.
    LogInfo("------------imgs {}",
            Util::UIRectOverlap(img->GetUIRect(), img2->GetUIRect()) ? "Overlap" : "Not Overlap");
}

void FingerTest::HandleLongPress(const GestureRecognizer& press)
{
    switch (press.GetState()) {
    case GestureState::Began:
        LogInfo("----LongPressCallback Began");
        PickUp(press.GetFocus());
        break;
    case GestureState::Executing:
        LogInfo("----LongPressCallback Executing");
        // The offset was measured when the press began, so the object keeps its distance from the
        // finger instead of jumping to it.
        Carry(press.GetFocus() + m_ScreenOffset);
        break;
    case GestureState::Ended:
        LogInfo("----LongPressCallback Ended");
        break;
    default:
        break;
    }
}

void FingerTest::PickUp(Vector2 focus)
{
    // The tests are not exclusive, and the last hit wins: where the sprite and img2 overlap under
    // the finger, both are logged but img2 is carried. With no hit, the earlier selection and
    // offset stay.
    if (IsAt(*targetSpriteRenderer, focus))
        Hold(*targetSpriteRenderer, focus, "111");
    if (IsAt(*img, focus))
        Hold(*img, focus, "222");
    if (IsAt(*img2, focus))
        Hold(*img2, focus, "333");
}

void FingerTest::Hold(const Component& hit, Vector2 focus, std::string_view tag)
{
    SelectObject(hit.GetSceneObject());
    // An object at (500, 300) on the screen and a finger at (480, 310) give (20, -10). When the
    // finger moves to (600, 400), Carry gets (620, 390).
    m_ScreenOffset = Vector2(Camera::GetMain()->WorldToScreenPoint(hit.GetTransform().GetPosition())) - focus;
    LogInfo("--------------{}  screenOffset = {}", tag, ToText(m_ScreenOffset));
}

void FingerTest::Carry(Vector2 point) const
{
    // UI elements and sprites need different conversions from the screen. An empty selection, or
    // an object other than these three, matches neither branch and stays put.
    if (m_Selected == &img->GetSceneObject() || m_Selected == &img2->GetSceneObject()) {
        m_Selected->GetTransform().SetPosition(Util::ScreenPosToWorldPosForUI(point, nullptr, nullptr));
    } else if (m_Selected == &targetSpriteRenderer->GetSceneObject()) {
        const Vector3 position =
            Util::ScreenPosToWorldPosForSpriteRenderer(*targetSpriteRenderer, point.x, point.y, nullptr);
        m_Selected->GetTransform().SetPosition(position);
        LogInfo("####executing targetSpriteRenderer worldPos = {}", ToText(position));
    }
}

void GraphTest::OnFrame()
{
    if (!Input::WasMousePressed())
        return;
    const Vector3 screen = Input::GetMousePosition();
    LogInfo("Screen x = {} y = {}", screen.x, screen.y);
    // Turning the result into a Vector2 drops the depth, which a 2D collider does not use.
    const Vector2 point = Camera::GetMain()->ScreenToWorldPoint(screen);
    LogInfo("clickPoint.x = {} clickPoint.y = {}", point.x, point.y);
    if (polygonCollider2D && polygonCollider2D->OverlapPoint(point))
        LogInfo("yes-----------");
}

Vector3 WorldTest::ScreenPosToUI(Vector2 screenPos)
{
    // Looked up by name on each call, so an object called "Canvas" with a UIRect must exist.
    const Vector2 canvas = SceneObject::Find("Canvas")->GetComponent<UIRect>()->GetRect().Size();
    const Vector2Int screen(Screen::GetWidth(), Screen::GetHeight());
    // On a 960 by 540 screen with a 1920 by 1080 canvas, the point (720, 270) lies 240 pixels
    // right of the middle and becomes (480, 0). The half is taken in whole pixels, so a width of
    // 1081 has its middle at 540.
    return {canvas * (screenPos - Vector2(screen / 2)) / Vector2(screen), 0};
}

Vector3 WorldTest::WorldPosToUI(Vector3 position)
{
    return ScreenPosToUI(Camera::GetMain()->WorldToScreenPoint(position));
}

void WorldTest::OnStart()
{
    EventTriggerListener::Get(targetRT->GetSceneObject()).onDrag =
        [self = Ref<WorldTest>(this)](const Ref<PointerEvent>& event) {
            if (self)
                self->MoveLittleTo(event->position);
        };
}

void WorldTest::MoveLittleTo(Vector2 screenPos) const
{
    const Vector3 point = ScreenPosToUI(screenPos);
    const Vector2 fromMiddle = glm::abs(point - WorldPosToUI(targetRT->GetTransform().GetPosition()));
    // How far the little rectangle's middle may lie from the target's. A target of 400 by 300 and
    // a little one of 100 by 100 leave 150 and 100. If the little one is larger, the room is
    // negative and it never moves.
    const Vector2 room = (targetRT->GetRect().Size() - littleRT->GetRect().Size()) / 2.0f;
    // A point outside the room is ignored, not clamped, so the rectangle stops at its last
    // accepted place.
    if (fromMiddle.x <= room.x && fromMiddle.y <= room.y)
        littleRT->GetTransform().SetLocalPosition(point);
}

void WorldTest::OnBeginDrag(PointerEvent&)
{
    LogInfo("====OnBeginDrag====");
}

void WorldTest::OnDrag(PointerEvent& event)
{
    LogInfo("====OnDrag====");
    if (event.button != MouseButton::Left)
        return;
    // The conversion can yield no point, and then nothing more is logged.
    if (const std::optional<Vector3> point = targetRT->ScreenToWorldPoint(event.position, event.pressHit.camera))
        LogInfo("globalMousePos x = {} y = {}", point->x, point->y);
}

void Describe(Type<FingerTest>& type)
{
    type.Summary("Logs what a tap hits, and lets a long press carry the sprite or an image about.");
    type.Base<Component>();
    type.Field("targetSpriteRenderer", &FingerTest::targetSpriteRenderer);
    type.Field("img", &FingerTest::img);
    type.Field("img2", &FingerTest::img2);
    type.Method("SelectObject", &FingerTest::SelectObject);
}

void Describe(Type<GraphTest>& type)
{
    type.Summary("Logs where the left button is pressed, and whether that is inside the collider.");
    type.Base<Component>();
    type.Field("polygonCollider2D", &GraphTest::polygonCollider2D);
}

void Describe(Type<WorldTest>& type)
{
    type.Summary("Lets a drag on the target take a little rectangle along inside it.");
    type.Base<Component>();
    type.Field("targetRT", &WorldTest::targetRT);
    type.Field("littleRT", &WorldTest::littleRT);
    type.Field("canvasRT", &WorldTest::canvasRT);
    type.StaticMethod("ScreenPosToUI", &WorldTest::ScreenPosToUI);
    type.StaticMethod("WorldPosToUI", &WorldTest::WorldPosToUI);
    type.Method("OnBeginDrag", &WorldTest::OnBeginDrag);
    type.Method("OnDrag", &WorldTest::OnDrag);
}

} // namespace host
