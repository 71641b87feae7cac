#pragma once

#include "support/Host.h"

namespace engine {
class GestureRecognizer;
class PointerEvent;
class SpriteRenderer;
} // namespace engine

namespace host {

/// A background sprite, centred and fitted inside the screen when it is enabled. It can be panned along an axis on
/// which it covers the screen. It does not zoom: its recognizer is given no touches, and the bounds limit nothing.
class ScreenBG : public Component {
public:
    // For the pointer-down and drag entries of an event trigger. Both read the mouse instead of the event.
    void RecordStartPosition(const Ref<PointerEvent>&);
    void MoveSprite(const Ref<PointerEvent>&);

    void ScaleGestureCallback(const Ref<GestureRecognizer>&) {}

    void OnEnable() override;

    bool autoFullScreen = true;
    float zoomInPercentage = 0;
    /// The scale that it applied or found. The fit keeps its z.
    Vector3 localScale{1, 1, 1};

private:
    friend void Describe(Type<ScreenBG>&);

    void InitSprite();
    void CheckEdges();

    Ref<SpriteRenderer> sp;
    Vector2 screenMin;
    Vector2 screenMax;
    float targetScale = 0;
    bool m_Fitted = false;

    Vector3 lastFrameMouseWorldPos;
    Vector3 currentFrameMouseWorldPos;
    Vector3 worldDeltaPos;
    bool verticalAllowed = false;
    bool horizontalAllowed = false;

    Ref<GestureRecognizer> scaleGesture;
    float minScale = 0;
    float maxScale = 0;
    float distanceRate = 0;
    float deltaZoom = 0;
};

} // namespace host
