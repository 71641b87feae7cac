#pragma once

#include "engine/render/Sprite.h"
#include "support/Host.h"

namespace host {

/// The screen in world units, for a main camera that is orthographic and centred on the origin. Whatever needs that
/// camera raises without one.
struct ScreenInfo {
    static Vector2 ScreenWorldSize();
    static Vector2 ScreenPixelSize();
    static Vector2 PixelPerUnit() { return ScreenPixelSize() / ScreenWorldSize(); }

    static Vector2 ScreenTopLeftPoint() { return GetAnchorPosition(SpriteAlignment::TopLeft); }
    static Vector2 ScreenTopCenterPoint() { return GetAnchorPosition(SpriteAlignment::TopCenter); }
    static Vector2 ScreenTopRightPoint() { return GetAnchorPosition(SpriteAlignment::TopRight); }
    static Vector2 ScreenLeftCenterPoint() { return GetAnchorPosition(SpriteAlignment::LeftCenter); }
    static Vector2 ScreenCenterPoint() { return GetAnchorPosition(SpriteAlignment::Center); }
    static Vector2 ScreenRightCenterPoint() { return GetAnchorPosition(SpriteAlignment::RightCenter); }
    static Vector2 ScreenBottomLeftPoint() { return GetAnchorPosition(SpriteAlignment::BottomLeft); }
    static Vector2 ScreenBottomCenterPoint() { return GetAnchorPosition(SpriteAlignment::BottomCenter); }
    static Vector2 ScreenBottomRightPoint() { return GetAnchorPosition(SpriteAlignment::BottomRight); }
    /// The centre for Custom.
    static Vector2 GetAnchorPosition(SpriteAlignment alignment);

    friend void Describe(Type<ScreenInfo>&);
};

/// The largest scale at which all of `content` fits into `frame`.
inline float ScaleToFit(Vector2 content, Vector2 frame)
{
    return std::min(frame.x / content.x, frame.y / content.y);
}

} // namespace host
