/*
 * Hands an event to the callback of each entry whose kind matches, in list order, and describes
 * the component and its entries for reflection.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/reflect/Type.h"

namespace engine {

void EventTrigger::Raise(Kind kind, const Ref<PointerEvent>& event)
{
    // A copy, since a listener may add entries without end.
    for (const Ref<Entry>& entry : std::vector(triggers.Items())) {
        // Empty slots in the list are skipped. The copy holds references, not the entries'
        // contents, so a listener that changes the kind of a later entry still affects this pass,
        // while an entry that it adds waits for the next event.
        if (entry && entry->kind == kind)
            entry->callback.Invoke(event);
    }
}

void Describe(Type<EventTrigger>& type)
{
    type.Summary("Passes every pointer event of its object on to listeners that a scene wires, or to a subclass.");
    using Kind = EventTrigger::Kind;
    type.Base<Component>();
    // Lists the values of Kind by name. A new kind needs a line here, besides a handler that
    // raises it.
    type.Enum<Kind>("Kind",
                    {{"PointerEnter", Kind::PointerEnter},
                     {"PointerExit", Kind::PointerExit},
                     {"PointerDown", Kind::PointerDown},
                     {"PointerUp", Kind::PointerUp},
                     {"PointerClick", Kind::PointerClick},
                     {"PotentialDrag", Kind::PotentialDrag},
                     {"BeginDrag", Kind::BeginDrag},
                     {"Drag", Kind::Drag},
                     {"EndDrag", Kind::EndDrag},
                     {"Drop", Kind::Drop},
                     {"Scroll", Kind::Scroll},
                     {"Select", Kind::Select},
                     {"UpdateSelected", Kind::UpdateSelected},
                     {"Deselect", Kind::Deselect}},
                    "The kinds of event that an event trigger passes on.");

    // Entries are objects of their own, so they get a description too. The constructor lets one be
    // made through it, starting out with the kind PointerClick.
    auto entry = type.Nested<EventTrigger::Entry>("Entry");
    entry.Summary("The listeners of an event trigger for one kind of event.");
    entry.Constructor<>();
    entry.Field("kind", &EventTrigger::Entry::kind);
    entry.Field("callback", &EventTrigger::Entry::callback);

    type.Field("triggers", &EventTrigger::triggers);
    // These are pointers to virtual functions, so a call through one reaches a subclass's override
    // and not the version in this class.
    type.Method("OnPointerEnter", &EventTrigger::OnPointerEnter);
    type.Method("OnPointerExit", &EventTrigger::OnPointerExit);
    type.Method("OnPointerDown", &EventTrigger::OnPointerDown);
    type.Method("OnPointerUp", &EventTrigger::OnPointerUp);
    type.Method("OnPointerClick", &EventTrigger::OnPointerClick);
    type.Method("OnPotentialDrag", &EventTrigger::OnPotentialDrag);
    type.Method("OnBeginDrag", &EventTrigger::OnBeginDrag);
    type.Method("OnDrag", &EventTrigger::OnDrag);
    type.Method("OnEndDrag", &EventTrigger::OnEndDrag);
    type.Method("OnDrop", &EventTrigger::OnDrop);
    type.Method("OnScroll", &EventTrigger::OnScroll);
    type.Method("OnSelect", &EventTrigger::OnSelect);
    type.Method("OnUpdateSelected", &EventTrigger::OnUpdateSelected);
    type.Method("OnDeselect", &EventTrigger::OnDeselect);
}

} // namespace engine
