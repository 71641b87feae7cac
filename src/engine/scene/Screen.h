#pragma once

#include "engine/scene/World.h"

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// The surface that the game is shown on. Screen points are pixels from its bottom-left corner.
/// The window keeps the size up to date and follows the rest.
class Screen : public System {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;

    explicit Screen(World&) {}

    static int GetWidth() { return GetSystem<Screen>().size.x; }
    static int GetHeight() { return GetSystem<Screen>().size.y; }

    Vector2Int size{1920, 1080};
    float dpi = 96;
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    int sleepTimeout = kSystemSleepSetting;

private:
    friend void Describe(Type<Screen>&);
};

} // namespace engine
