/*
 * Turns the ratio of the screen to the reference resolution into a single scale factor, taking the
 * smaller ratio, the larger or a weighted blend of both.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Against 1920x1080, a 960x1080 screen has the ratios 0.5 and 1. Expand returns 0.5, Shrink 1, and
// matching halfway about 0.71.
float CanvasScaler::GetScaleFactor(Vector2 screenSize) const
{
    const Vector2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink:
        return std::max(ratio.x, ratio.y);
    default:
        // A geometric mean, so that twice as wide and half as high cancel out.
        return std::pow(ratio.x, 1 - Clamp01(matchWidthOrHeight)) * std::pow(ratio.y, Clamp01(matchWidthOrHeight));
    }
}

void CanvasScaler::OnEnable()
{
    // Fits the canvas at once instead of waiting for the next scheduled pass. The result is used
    // unchecked, relying on the Canvas that Describe requires.
    GetComponent<Canvas>()->FitToScreen();
}

void Describe(Type<CanvasScaler>& type)
{
    type.Summary("Scales the root canvas on its object so that a UI designed for one resolution fits any screen.");
    using Mode = CanvasScaler::ScreenMatchMode;
    type.Base<Component>();
    type.OnePerObject();
    type.Requires<Canvas>();
    type.Enum<Mode>(
        "ScreenMatchMode",
        {{"MatchWidthOrHeight", Mode::MatchWidthOrHeight}, {"Expand", Mode::Expand}, {"Shrink", Mode::Shrink}},
        "How a canvas scaler matches the design's width and height to the screen's.");
    type.Field("referenceResolution", &CanvasScaler::referenceResolution);
    type.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight).Range(0, 1);
}

} // namespace engine
