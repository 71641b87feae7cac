#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Sets the scale factor of the root canvas on its object, so that a UI designed for one resolution fits any screen.
class CanvasScaler final : public Component {
public:
    enum class ScreenMatchMode {
        MatchWidthOrHeight,
        Expand, ///< The canvas is at least as large as the reference, both ways.
        Shrink, ///< At most as large.
    };

    static constexpr bool kWakesFirst = true;

    float GetScaleFactor(Vector2 screenSize) const;

    void OnEnable() override;

    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width and 1 the height.
    float matchWidthOrHeight = 0;

private:
    friend void Describe(Type<CanvasScaler>&);
};

} // namespace engine
