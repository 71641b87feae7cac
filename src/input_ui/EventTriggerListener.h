#pragma once

#include "engine/ui/EventTrigger.h"
#include "support/Host.h"

namespace host {

class ViewAction;

/// Passes its object's UI events to one callback each, after the trigger's own entries.
class EventTriggerListener : public EventTrigger {
public:
    using VoidDelegate = Callback<void(Ref<SceneObject>), Named<"sceneObject">>;
    using ClickDelegate = Callback<void(Ref<PointerEvent>), Named<"event">>;
    using DragDelegate = Callback<void(float, float), Named<"deltaX", "deltaY">>;

    /// Adds one if the object has none, and gives it the present scale factor of the object named "Canvas".
    static EventTriggerListener& Get(SceneObject& object);

    void OnPointerClick(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelect() override;
    void OnUpdateSelected() override;
    void OnDrag(PointerEvent& event) override;

    VoidDelegate onClick;
    /// Gets the object that was hit, which may be a child; the others get the listener's own.
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    ClickDelegate onPointClicked;
    ClickDelegate onDrag;
    /// In UI units.
    DragDelegate onLuaDrag;

private:
    friend void Describe(Type<EventTriggerListener>&);

    float m_CanvasScaleFactor = 1;
};

/// Reports clicks on a view's background itself, not on what lies in it. At its start it takes over the background's
/// `onPointClicked`.
class BackgroundClicked : public Component {
public:
    static inline const std::string BACKGROUND_LUA_CLICKED_FUNC_NAME = "handleBackgroundClicked";

    void registBackgroundClicked(const Callback<void()>& callback) { clickedCb = callback; }

    void OnStart() override;

    /// The background, where that is not the component's own object.
    Ref<SceneObject> root;
    /// For scripts.
    Ref<ViewAction> viewAction;

private:
    friend void Describe(Type<BackgroundClicked>&);

    Ref<SceneObject> background;
    Callback<void()> clickedCb;
};

} // namespace host
