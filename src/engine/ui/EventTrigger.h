/*
 * Implements the pointer, drag, drop, scroll and selection handlers as one-line forwards to a
 * single private function, which picks the matching entries from a public list. A subclass that
 * overrides a handler replaces its forward, so the entries for that event stay silent unless the
 * override calls the version here.
 */
#pragma once

#include "engine/reflect/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Handlers.h"

namespace engine {

/// Passes every event of its object on to listeners that a scene wires, or to a subclass. Since it handles them all,
/// none reaches an object above it.
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public DragHandler,
                     public DropHandler,
                     public ScrollHandler,
                     public SelectHandler {
public:
    // One value for each handler function below. Describe repeats the list, so the two must be
    // kept in step.
    enum class Kind {
        PointerEnter,
        PointerExit,
        PointerDown,
        PointerUp,
        PointerClick,
        PotentialDrag,
        BeginDrag,
        Drag,
        EndDrag,
        Drop,
        Scroll,
        Select,
        UpdateSelected,
        Deselect,
    };

    struct Entry final : Object {
        Kind kind = Kind::PointerClick;
        /// The three events of selection have no pointer.
        Event<Ref<PointerEvent>> callback;
    };

    // The event comes as a plain reference and is wrapped in a Ref on its way to Raise, as that is
    // what the callbacks take.
    void OnPointerEnter(PointerEvent& event) override { Raise(Kind::PointerEnter, event); }
    void OnPointerExit(PointerEvent& event) override { Raise(Kind::PointerExit, event); }
    void OnPointerDown(PointerEvent& event) override { Raise(Kind::PointerDown, event); }
    void OnPointerUp(PointerEvent& event) override { Raise(Kind::PointerUp, event); }
    void OnPointerClick(PointerEvent& event) override { Raise(Kind::PointerClick, event); }
    void OnPotentialDrag(PointerEvent& event) override { Raise(Kind::PotentialDrag, event); }
    void OnBeginDrag(PointerEvent& event) override { Raise(Kind::BeginDrag, event); }
    void OnDrag(PointerEvent& event) override { Raise(Kind::Drag, event); }
    void OnEndDrag(PointerEvent& event) override { Raise(Kind::EndDrag, event); }
    void OnDrop(PointerEvent& event) override { Raise(Kind::Drop, event); }
    void OnScroll(PointerEvent& event) override { Raise(Kind::Scroll, event); }
    // Listeners get null from this and the next two, so one that also serves a pointer kind must
    // check before it reads the event.
    void OnSelect() override { Raise(Kind::Select, nullptr); }
    void OnUpdateSelected() override { Raise(Kind::UpdateSelected, nullptr); }
    void OnDeselect() override { Raise(Kind::Deselect, nullptr); }

    // Several entries may have the same kind; they are invoked in the order of the list.
    List<Ref<Entry>> triggers;

private:
    friend void Describe(Type<EventTrigger>&);

    void Raise(Kind kind, const Ref<PointerEvent>& event);
};

} // namespace engine
