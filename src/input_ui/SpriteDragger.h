#pragma once

#include "engine/physics/ContactHandlers.h"
#include "input_ui/SpriteComponent.h"

namespace host {

/// A sprite that InputDetect lets the pointer drag. A listener of OnDragging does the moving: the dragger's own, or
/// that of a DraggerMoveLimit on its object.
class SpriteDragger : public SpriteComponent, public ContactHandler {
public:
    struct DragEvent {
        /// The mouse's, also during a touch.
        Vector3 ScreenMousePosition;
        Vector3 WorldMousePosition;
        Ref<SceneObject> SelfObj;
    };

    /// A disabled dragger is locked in place: it still sends every drag event but OnDragging.
    bool DraggerEnable() const { return draggerEnabled; }
    void EnableDragger() { draggerEnabled = true; }
    void DisableDragger() { draggerEnabled = false; }

    /// Whether a press may start a drag.
    bool DraggerActive() const { return draggerActive; }
    void StartDragger() { draggerActive = true; }
    void StopDragger() { draggerActive = false; }

    DragEvent MakeEvent(Vector3 worldPosition) const;
    /// One step of a drag, in world units.
    void OnSpriteDragging(Vector3 delta);
    /// Sizes the 2D box collider, if there is one, to the sprite.
    void MatchColliderAndSprite();
    /// Of the seven events that carry only a DragEvent.
    void RemoveAllListeners();

    void OnCreate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

    Event<DragEvent> OnStartDrag;
    Event<DragEvent> OnEndDrag;
    /// Before each step moves the object.
    Event<DragEvent> OnUpdateDragBeforeCheck;
    Event<DragEvent> OnPointerEnter;
    Event<DragEvent> OnDragEnter;
    Event<DragEvent> OnPointerExit;
    Event<DragEvent> OnDragExit;
    // Only scripts raise these two.
    Event<DragEvent, Ref<Transform>> OnOtherTriggerEnter;
    Event<DragEvent, Ref<Transform>> OnOtherTriggerExit;
    Event<Vector3> OnDragging;
    /// Its 3D collider has met that of another dragger.
    Event<Collision> OnColliderEnter;

private:
    friend void Describe(Type<SpriteDragger>&);

    void DraggerHandler(Vector3 delta);

    bool draggerEnabled = true;
    bool draggerActive = true;
};

/// Confines the SpriteDragger on its object, whose OnDragging loses its other run-time listeners when this is created.
class DraggerMoveLimit : public Component {
public:
    enum class MoveDirection { Horizontal, Vertical, Rect, Circle };

    void OnCreate() override;

    MoveDirection moveDirection = MoveDirection::Horizontal;
    // The low and high ends of the line or corners of the rectangle, or the circle's centre and a point on its rim.
    Ref<Transform> limitPoint1;
    Ref<Transform> limitPoint2;

private:
    friend void Describe(Type<DraggerMoveLimit>&);

    void LimitMoveHandler(Vector3 delta);
    Vector2 Confine(Vector2 position, Vector2 target) const;

    Ref<SpriteDragger> sprDragger;
    // The step applied last.
    float deltaPosx = 0;
    float deltaPosy = 0;
};

} // namespace host
