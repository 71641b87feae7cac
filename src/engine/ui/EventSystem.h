#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"

#include <vector>

namespace engine {

/// Turns the mouse and the fingers into the events of Handlers.h, each frame before OnFrame. A scene whose UI is to
/// answer needs one; of several, the one enabled first works. Disabling it ends the presses under way without a click.
class EventSystem final : public Component {
public:
    static constexpr bool kWakesFirst = true;

    /// Empty when none is enabled.
    static Ref<EventSystem> GetCurrent();

    /// Whether the pointer was over a graphic when this frame's events were sent, whatever their handlers have done
    /// since. For a finger that includes the frame in which it is lifted.
    bool IsPointerOverUI(int pointerId = PointerEvent::kMouse) const;
    /// Every graphic that takes a pointer at that point, the topmost first.
    std::vector<UIHit> RaycastAll(Vector2 screenPoint) const;

    Ref<SceneObject> GetSelected() const;
    void SetSelected(const Ref<SceneObject>& object);

    void OnEnable() override;
    void OnDisable() override;

    /// In screen pixels.
    float dragThreshold = 10;

private:
    friend void Describe(Type<EventSystem>&);
};

} // namespace engine
