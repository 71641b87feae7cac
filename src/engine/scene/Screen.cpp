/*
 * Describes the screen to the reflection layer under the names that scripts use. The accessors
 * look up the Screen system on each use and keep no reference to it. Size and dpi get no setter
 * here, while orientation and sleepTimeout can be written.
 */
#include "engine/scene/Screen.h"

#include "engine/reflect/Type.h"

namespace engine {

void Describe(Type<Screen>& type)
{
    type.Summary("The surface that the game is shown on.");
    type.Enum<ScreenOrientation>("Orientation",
                                 {{"Portrait", ScreenOrientation::Portrait},
                                  {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
                                  {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
                                  {"LandscapeRight", ScreenOrientation::LandscapeRight},
                                  {"AutoRotation", ScreenOrientation::AutoRotation}},
                                 "Which way up the screen is held.");
    type.StaticField("NeverSleep", &Screen::kNeverSleep);
    type.StaticField("SystemSleepSetting", &Screen::kSystemSleepSetting);
    type.StaticProperty("width", &Screen::GetWidth);
    type.StaticProperty("height", &Screen::GetHeight);
    type.StaticProperty("dpi", [] { return GetSystem<Screen>().dpi; });
    type.StaticProperty(
        "orientation", [] { return GetSystem<Screen>().orientation; },
        [](ScreenOrientation orientation) { GetSystem<Screen>().orientation = orientation; });
    // Stored as given, without a range check. The constants -1 and -2 share this number with real
    // timeouts, and -2 is the initial value.
    type.StaticProperty(
        "sleepTimeout", [] { return GetSystem<Screen>().sleepTimeout; },
        [](int timeout) { GetSystem<Screen>().sleepTimeout = timeout; });
}

} // namespace engine
