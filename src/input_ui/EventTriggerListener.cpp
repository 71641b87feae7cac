/*
 * Forwards UI events to callbacks that other components assign. Each override runs the base
 * trigger's handling first and then calls those of its slots that are set. A slot holds one
 * callback, so assigning it again replaces the one before. BackgroundClicked builds on this: it
 * obtains the listener of the background through Get and fills a slot with a filter on the object
 * that was pressed.
 */
#include "input_ui/EventTriggerListener.h"

#include "engine/reflect/Type.h"
#include "engine/ui/Canvas.h"

namespace host {

EventTriggerListener& EventTriggerListener::Get(SceneObject& object)
{
    EventTriggerListener& listener = object.GetOrAddComponent<EventTriggerListener>();
    // The factor is read at each call of Get and not followed afterwards, so a canvas that is
    // rescaled later needs another call. With no such canvas the previous factor stays, which is 1
    // at first.
    const Ref<SceneObject> named = SceneObject::Find("Canvas");
    if (const Canvas* canvas = named ? named->FindComponent<Canvas>() : nullptr)
        listener.m_CanvasScaleFactor = canvas->GetScaleFactor();
    return listener;
}

void EventTriggerListener::OnPointerClick(PointerEvent& event)
{
    EventTrigger::OnPointerClick(event);
    // A click serves two slots, onClick with the object and then onPointClicked with the event.
    onClick.CallIfSet(GetSceneObject());
    onPointClicked.CallIfSet(event);
}

void EventTriggerListener::OnPointerDown(PointerEvent& event)
{
    EventTrigger::OnPointerDown(event);
    onDown.CallIfSet(event.pressHit.sceneObject);
}

void EventTriggerListener::OnPointerEnter(PointerEvent& event)
{
    EventTrigger::OnPointerEnter(event);
    onEnter.CallIfSet(GetSceneObject());
}

void EventTriggerListener::OnPointerExit(PointerEvent& event)
{
    EventTrigger::OnPointerExit(event);
    onExit.CallIfSet(GetSceneObject());
}

void EventTriggerListener::OnPointerUp(PointerEvent& event)
{
    EventTrigger::OnPointerUp(event);
    onUp.CallIfSet(GetSceneObject());
}

void EventTriggerListener::OnSelect()
{
    EventTrigger::OnSelect();
    onSelect.CallIfSet(GetSceneObject());
}

void EventTriggerListener::OnUpdateSelected()
{
    EventTrigger::OnUpdateSelected();
    onUpdateSelect.CallIfSet(GetSceneObject());
}

void EventTriggerListener::OnDrag(PointerEvent& event)
{
    EventTrigger::OnDrag(event);
    onDrag.CallIfSet(event);
    // Dividing turns screen pixels into UI units: a move of 30 pixels at a scale factor of 1.5 is
    // passed on as 20.
    onLuaDrag.CallIfSet(event.delta.x / m_CanvasScaleFactor, event.delta.y / m_CanvasScaleFactor);
}

void BackgroundClicked::OnStart()
{
    // root is read just this once, so it has to be set before the start; a later change has no
    // effect.
    background = root ? *root : GetSceneObject();
    const Ref<BackgroundClicked> self = this;
    // The callback is kept by the listener, which may sit on another object and outlive this
    // component, so it tests its reference first. clickedCb is looked up at the click, and may
    // therefore be registered after the start.
    EventTriggerListener::Get(*background).onPointClicked = [self](const Ref<PointerEvent>& event) {
        if (self && event->pressHit.sceneObject == self->background)
            self->clickedCb.CallIfSet();
    };
}

void Describe(Type<EventTriggerListener>& type)
{
    type.Summary("Passes its object's UI events to one script callback each.");
    type.Base<EventTrigger>();
    type.StaticMethod("Get", &EventTriggerListener::Get);
    type.Field("onClick", &EventTriggerListener::onClick);
    type.Field("onDown", &EventTriggerListener::onDown);
    type.Field("onEnter", &EventTriggerListener::onEnter);
    type.Field("onExit", &EventTriggerListener::onExit);
    type.Field("onUp", &EventTriggerListener::onUp);
    type.Field("onSelect", &EventTriggerListener::onSelect);
    type.Field("onUpdateSelect", &EventTriggerListener::onUpdateSelect);
    type.Field("onPointClicked", &EventTriggerListener::onPointClicked);
    type.Field("onDrag", &EventTriggerListener::onDrag);
    type.Field("onLuaDrag", &EventTriggerListener::onLuaDrag);
    type.Field("m_CanvasScaleFactor", &EventTriggerListener::m_CanvasScaleFactor);
}

void Describe(Type<BackgroundClicked>& type)
{
    type.Summary("Reports clicks on a view's background itself, not on what lies in it.");
    type.Base<Component>();
    type.StaticField("BACKGROUND_LUA_CLICKED_FUNC_NAME", &BackgroundClicked::BACKGROUND_LUA_CLICKED_FUNC_NAME);
    type.Field("root", &BackgroundClicked::root);
    type.Field("viewAction", &BackgroundClicked::viewAction);
    // Not stored, because OnStart derives it from root.
    type.Field("background", &BackgroundClicked::background).NotStored();
    type.Field("clickedCb", &BackgroundClicked::clickedCb);
    type.Method("registBackgroundClicked", &BackgroundClicked::registBackgroundClicked);
}

} // namespace host
