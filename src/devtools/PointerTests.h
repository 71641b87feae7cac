#pragma once

#include "engine/ui/Handlers.h"
#include "support/Host.h"

namespace engine {
class GestureRecognizer;
class Image;
class PolygonCollider2D;
class SpriteRenderer;
class UIRect;
} // namespace engine

namespace host {

/// Logs what a tap hits, and lets a long press carry the sprite or an image about.
class FingerTest : public Component {
public:
    /// The object that a long press carries, until one begins on another.
    void SelectObject(const Ref<SceneObject>& go) { m_Selected = go; }

    void OnStart() override;
    void OnDestroy() override;

    Ref<SpriteRenderer> targetSpriteRenderer;
    Ref<Image> img;
    Ref<Image> img2;

private:
    friend void Describe(Type<FingerTest>&);

    void Watch(GestureRecognizer& recognizer, void (FingerTest::*handler)(const GestureRecognizer&));
    void HandleTap(const GestureRecognizer& tap);
    void HandleLongPress(const GestureRecognizer& press);
    void PickUp(Vector2 focus);
    void Hold(const Component& hit, Vector2 focus, std::string_view tag);
    void Carry(Vector2 point) const;

    std::vector<Ref<GestureRecognizer>> m_Recognizers;
    Ref<SceneObject> m_Selected;
    Vector2 m_ScreenOffset;
};

/// Logs where the left button is pressed, and whether that is inside the collider.
class GraphTest : public Component {
public:
    void OnFrame() override;

    Ref<PolygonCollider2D> polygonCollider2D;

private:
    friend void Describe(Type<GraphTest>&);
};

/// A drag on the target takes the little rectangle along, as far as that stays inside the target.
class WorldTest : public Component, public DragHandler {
public:
    // From the middle of the object named "Canvas", in its units.
    static Vector3 ScreenPosToUI(Vector2 screenPos);
    static Vector3 WorldPosToUI(Vector3 position);

    void OnStart() override;
    // These only log.
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    Ref<UIRect> targetRT;
    /// Its parent must lie at the middle of the canvas.
    Ref<UIRect> littleRT;
    Ref<UIRect> canvasRT;

private:
    friend void Describe(Type<WorldTest>&);

    void MoveLittleTo(Vector2 screenPos) const;
};

} // namespace host
