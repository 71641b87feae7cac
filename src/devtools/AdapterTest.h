#pragma once

#include "support/Host.h"

namespace engine {
class Canvas;
class UIRect;
} // namespace engine

namespace host {

/// Shows a bar at the bottom of a pad's screen or at the right of a phone's, and fits the background into the rest.
class AdapterTest : public Component {
public:
    void FitDevice();
    Vector3 GetSpritePosition(Vector3 uiPosition) const { return uiPosition * m_CanvasScale; }

    void OnCreate() override { FitDevice(); }

    Ref<Canvas> canvas;
    Ref<Transform> bgTrans;
    Ref<UIRect> bottomUI;
    Ref<UIRect> rightUI;

private:
    friend void Describe(Type<AdapterTest>&);

    static constexpr float kDefaultCanvasScale = 0.01f;

    void FitPad(Vector2 screen, float cameraSize) const;
    void FitPhone(Vector2 screen, float baseScale) const;
    void PlaceBackground(float scale, Vector2 position) const;

    float m_CanvasScale = kDefaultCanvasScale;
};

} // namespace host
