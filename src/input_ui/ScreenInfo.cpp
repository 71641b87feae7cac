/*
 * Derives the visible area from the main camera and the pixel size from the screen, and places
 * anchor points as fractions of that area. Nothing is cached, so each call reflects the camera and
 * the screen as they are at that moment. Callers that keep a result have to ask again after a
 * change.
 */
#include "input_ui/ScreenInfo.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/scene/Screen.h"

namespace host {

Vector2 ScreenInfo::ScreenWorldSize()
{
    const Camera& camera = *Camera::GetMain();
    // The orthographic size is half the visible height: a size of 5 at an aspect of 1.6 gives 16
    // by 10 units.
    return 2 * camera.orthographicSize * Vector2(camera.GetAspect(), 1);
}

Vector2 ScreenInfo::ScreenPixelSize()
{
    return {Screen::GetWidth(), Screen::GetHeight()};
}

Vector2 ScreenInfo::GetAnchorPosition(SpriteAlignment alignment)
{
    // In the order of SpriteAlignment.
    constexpr Vector2 kSides[] = {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    const auto index = static_cast<std::size_t>(alignment);
    // Each side is a direction from the centre, scaled by half the screen: on 16 by 10 units,
    // TopRight gives (8, 5). The bounds check sends a value beyond the table to the centre, and a
    // negative one too, as the cast makes it huge.
    return index < std::size(kSides) ? kSides[index] * ScreenWorldSize() / 2.0f : Vector2();
}

void Describe(Type<ScreenInfo>& type)
{
    type.Summary("The screen in world units, for the main orthographic camera.");
    type.StaticProperty("ScreenWorldSize", &ScreenInfo::ScreenWorldSize);
    type.StaticProperty("ScreenPixelSize", &ScreenInfo::ScreenPixelSize);
    type.StaticProperty("PixelPerUnit", &ScreenInfo::PixelPerUnit);
    type.StaticProperty("ScreenTopLeftPoint", &ScreenInfo::ScreenTopLeftPoint);
    type.StaticProperty("ScreenTopCenterPoint", &ScreenInfo::ScreenTopCenterPoint);
    type.StaticProperty("ScreenTopRightPoint", &ScreenInfo::ScreenTopRightPoint);
    type.StaticProperty("ScreenLeftCenterPoint", &ScreenInfo::ScreenLeftCenterPoint);
    type.StaticProperty("ScreenCenterPoint", &ScreenInfo::ScreenCenterPoint);
    type.StaticProperty("ScreenRightCenterPoint", &ScreenInfo::ScreenRightCenterPoint);
    type.StaticProperty("ScreenBottomLeftPoint", &ScreenInfo::ScreenBottomLeftPoint);
    type.StaticProperty("ScreenBottomCenterPoint", &ScreenInfo::ScreenBottomCenterPoint);
    type.StaticProperty("ScreenBottomRightPoint", &ScreenInfo::ScreenBottomRightPoint);
    type.StaticMethod("GetAnchorPosition", &ScreenInfo::GetAnchorPosition);
}

} // namespace host
