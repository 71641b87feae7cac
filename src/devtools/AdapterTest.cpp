/*
 * Fits a bar and a background to the shape of the screen. FitDevice gives both bars a common
 * scale, then takes the pad or the phone path by the screen's height over its width. Either path
 * shrinks its bar if it is too long, shows it in place of the other, measures the room left and
 * passes a scale and position to PlaceBackground. FitDevice also stores the canvas scale that
 * FitPad and GetSpritePosition read, so it has to run before them.
 */
#include "devtools/AdapterTest.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace host {
namespace {

// Height over width: 1280 by 800 gives exactly 0.625 and counts as a pad, while 1920 by 1080 gives
// 0.5625 and counts as a phone.
constexpr float kPadRatio = 10.0f / 16;
// In the background's pixels.
constexpr float kBackgroundHeight = 1080;
// The part of the background that must stay visible; its height equals the background's.
constexpr Vector2 kSafeArea{1800, 1080};

// These index a Vector2, and 1 - axis gives the other direction.
constexpr int kAcross = 0;
constexpr int kUpward = 1;

void SetFlatScale(Transform& transform, float scale)
{
    transform.SetLocalScale({scale, scale, 1});
}

/// Shrinks a bar that is too long for the screen along that axis, and gives its thickness in pixels.
float FitBar(const UIRect& bar, int axis, Vector2 screen)
{
    Transform& transform = bar.GetTransform();
    const Vector2 size = bar.GetSizeDelta();
    // A bar 2000 long and 200 thick at scale 1, on a screen 1600 long, gets scale 0.8 and a
    // thickness of 160. A bar that is short enough keeps its scale.
    if (size[axis] * transform.GetLocalScale().x >= screen[axis])
        SetFlatScale(transform, screen[axis] / size[axis]);
    return size[1 - axis] * transform.GetLocalScale().x;
}

void ShowOneOf(const UIRect& shown, const UIRect& hidden)
{
    shown.GetSceneObject().SetActive(true);
    hidden.GetSceneObject().SetActive(false);
}

/// What is left of the screen beside the bar, in the background's pixels.
Vector2 GetRoom(Vector2 screen, Vector2 bar)
{
    // On a 2048 by 1536 screen with a bar 200 high, one background pixel covers about 1.42 screen
    // pixels, so the room is about 1440 by 939.
    return (screen - bar) / (screen.y / kBackgroundHeight);
}

bool IsNarrowerThanSafeArea(Vector2 room)
{
    return kSafeArea.x / kSafeArea.y > room.x / room.y;
}

} // namespace

void AdapterTest::FitDevice()
{
    const Vector2 screen(Screen::GetWidth(), Screen::GetHeight());
    const float cameraSize = Camera::GetMain()->orthographicSize;
    m_CanvasScale = canvas->GetTransform().GetLocalScale().x;
    LogInfo("rightUI.sizeDelta.x = {} rightUI.sizeDelta.y = {}", rightUI->GetSizeDelta().x, rightUI->GetSizeDelta().y);

    // Must follow the reading of m_CanvasScale: a canvas scale of 0.02 gives 0.5, which cancels
    // the canvas's own scaling.
    const float baseScale = kDefaultCanvasScale / m_CanvasScale;
    // Setting the scale afresh also drops any shrinking by an earlier call, and FitBar relies on
    // it as its starting point.
    SetFlatScale(bottomUI->GetTransform(), baseScale);
    SetFlatScale(rightUI->GetTransform(), baseScale);

    const float ratio = screen.y / screen.x;
    LogInfo("rate1 = {} rate2 = {}", ratio, kPadRatio);
    if (ratio >= kPadRatio)
        FitPad(screen, cameraSize);
    else
        FitPhone(screen, baseScale);
}

void AdapterTest::FitPad(Vector2 screen, float cameraSize) const
{
    const float barHeight = FitBar(*bottomUI, kAcross, screen);
    ShowOneOf(*bottomUI, *rightUI);
    LogInfo("uiHeight = {}", barHeight);

    const Vector2 room = GetRoom(screen, {0, barHeight});
    LogInfo("sizeExcludeBottom = {}", ToText(Vector2(screen.x, barHeight)));
    LogInfo("sizeExcludeBottom = {}", ToText(room));

    const bool narrow = IsNarrowerThanSafeArea(room);
    // The tighter direction decides. A room of 1440 by 939 is narrower than the safe area, so the
    // scale is 1440 / 1800 = 0.8.
    const float scale = narrow ? room.x / kSafeArea.x : room.y / kSafeArea.y;
    LogInfo("{} scale = {}", narrow ? "11111111" : "22222222", scale);
    const float barScaleY = bottomUI->GetTransform().GetLocalScale().y;
    PlaceBackground(scale, {0, m_CanvasScale * barHeight * barScaleY + cameraSize * (scale - 1)});
}

void AdapterTest::FitPhone(Vector2 screen, float baseScale) const
{
    float barWidth = FitBar(*rightUI, kUpward, screen);
    ShowOneOf(*rightUI, *bottomUI);

    const Vector2 room = GetRoom(screen, {barWidth, 0});
    // The bar takes no height here, so the room is 1080 high and 1 is already the scale that fits
    // the height.
    float scale = 1;
    if (IsNarrowerThanSafeArea(room)) {
        LogInfo("---------长不够多");
        scale = room.x / kSafeArea.x;
        barWidth = screen.x / baseScale - room.x;
    } else {
        LogInfo("---------长有富余");
    }
    PlaceBackground(scale, {-barWidth / 2 / Sprite::kDefaultPixelsPerUnit, 0});
}

void AdapterTest::PlaceBackground(float scale, Vector2 position) const
{
    SetFlatScale(*bgTrans, scale);
    bgTrans->SetLocalPosition({position, 0});
}

void Describe(Type<AdapterTest>& type)
{
    type.Summary("Shows a bar at the bottom of a pad's screen or at the right of a phone's, and fits the background "
                 "into the rest.");
    type.Base<Component>();
    type.Field("canvas", &AdapterTest::canvas);
    type.Field("bgTrans", &AdapterTest::bgTrans);
    type.Field("bottomUI", &AdapterTest::bottomUI);
    type.Field("rightUI", &AdapterTest::rightUI);
    type.Method("FitDevice", &AdapterTest::FitDevice);
    type.Method("GetSpritePosition", &AdapterTest::GetSpritePosition);
}

} // namespace host
