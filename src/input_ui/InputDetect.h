#pragma once

#include "engine/physics/Physics2D.h"
#include "support/Host.h"

namespace engine {
class Camera;
}

namespace host {

class SpriteButton;
class SpriteComponent;
class SpriteDragger;

/// Sends the sprite buttons and draggers their events, from the first touch or else the left mouse button. It looks at
/// the world only during a press, so nothing hovers between presses. A listener may change its lists or destroy
/// anything: a send walks a snapshot and skips what is gone.
///
/// A new one deals no press until `layerMask` is set and `penetrateObject` is cleared.
class InputDetect : public Component {
public:
    /// The pointer's positions before the first press.
    static constexpr Vector3 defaultPosition{10000, 10000, 10000};

    /// The one created last.
    static Ref<InputDetect> GetInstance() { return s_Instance.Lock(); }
    /// The live list, shared by all dispatchers: the dragger being dragged, if any.
    static List<Ref<SpriteDragger>> GetDraggedItems();

    // These three keep their values between presses.
    Vector3 CurrentFramePointerPosition() const { return currentFramePointerPosition; }
    Vector3 CurrentFramePointerScreenPosition() const { return currentFramePointerScreenPosition; }
    bool OnPhone() const { return onPhone; }
    /// In the world, since the frame before. Only the listeners that it calls during a press see it.
    Vector3 GetPointerStep() const { return currentFramePointerPosition - lastFramePointerPosition; }
    bool IsPressed() const { return isPressed; }

    /// The topmost component that the present press has reached.
    Ref<Transform> TopItem() const;
    /// The live list of the buttons that it has pressed, topmost first. One taken out of it gets no OnPointerUp.
    List<Ref<SpriteButton>> TopItems() const { return pressedBtns; }
    std::vector<RaycastHit2D> GetHits() const;

    void AddListener(const Callback<void(float, float), Named<"x", "y">>& listener)
    {
        raycastEvent.AddListener(listener);
    }
    // A press under way goes on either way.
    void EnableSpriteClick() { enableClick = true; }
    void DisableSpriteClick() { enableClick = false; }

    /// Deals a press where the pointer is, or was last, whether or not UI lies over that.
    void ShootRayAndDeal();
    /// Forgets what is hovered and what the press has reached, without any event.
    void ClearComponentList();
    /// Lets go of the dragger, which gets no OnEndDrag.
    void CancelSelect();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    LayerMask layerMask = 0;
    /// Presses reach no sprite component, which still gets its hover events.
    bool penetrateObject = true;
    /// The same, and a press on UI ends no hover.
    bool penetrateUI = false;
    bool enableClick = true;
    /// The screen point of every new press, on UI too.
    Event<float, float> raycastEvent;
    /// For scripts to keep a point in.
    Vector3 RecordedPosition;

private:
    friend void Describe(Type<InputDetect>&);

    using Components = std::vector<Ref<SpriteComponent>>;
    enum class DragExit { Never, DuringDrag, Always };

    bool UserFirstInput();
    bool UserStopInput() const;
    bool IsPointerOverUIElement() const;
    void ReadPointer();

    bool BeginPress();
    void HoldPress();
    void DealUserStopInput();

    void RayCastDetect();
    void DealSpriteComps(DragExit dragExit);
    void SendEnter(const Ref<SpriteComponent>& component) const;
    void SendExit(const Ref<SpriteComponent>& component, DragExit dragExit) const;

    void DealUserInput();
    void UpdateLstActSprites();
    void Press(const Ref<SpriteComponent>& component);

    void DraggingSprites();
    void StopDrag();
    Vector3 GetMouseInWorld() const;

    static inline WeakRef<InputDetect> s_Instance;

    Ref<Camera> mainCamera;
    bool isPressed = false;
    bool onPhone = false;
    Vector3 currentFramePointerScreenPosition = defaultPosition;
    Vector3 currentFramePointerPosition = defaultPosition;
    Vector3 lastFramePointerPosition = defaultPosition;
    bool isDragging = false;
    float dragDistance = 0;

    std::vector<RaycastHit2D> m_Hits;
    Components lstCurrentFrameSpriteComps;       // Hit by the latest ray.
    Components lstPointerOveredSpriteComponents; // Entered and not yet left.
    Components lstActComps;                      // Reached by the press, topmost first.
    List<Ref<SpriteButton>> pressedBtns;
    int m_NestedDeals = 0;
};

} // namespace host
