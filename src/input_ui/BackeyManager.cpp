/*
 * Keeps the back-key handlers in one list sorted by falling priority, and on Escape calls them in
 * turn until one returns true. Registering inserts at the sorted place, so a press needs no
 * sorting. The walk goes over a copy, because a callback may change the list, but each handler is
 * checked against the live list just before its call.
 */
#include "input_ui/BackeyManager.h"

#include "engine/input/Input.h"
#include "engine/reflect/Type.h"

namespace host {

void BackeyManager::RegistBackeyHandlerEvent(Value target, BackeyHandler::BackKeyCb cb, int priority)
{
    const Ref<BackeyHandler> handler = New<BackeyHandler>();
    handler->priority = priority;
    handler->target = std::move(target);
    handler->cb = std::move(cb);
    // Goes in before the first handler of strictly lower priority, so equals keep their order:
    // with 1001, 1000 and 1 listed, another 1000 lands just before the 1.
    m_lst.insert(std::ranges::find_if(m_lst, [&](const auto& other) { return other->priority < priority; }), handler);
}

void BackeyManager::UnRegistBackeyHandlerEvent(const Value& target)
{
    std::erase_if(m_lst, [&](const Ref<BackeyHandler>& handler) { return handler->target == target; });
}

void BackeyManager::Handle()
{
    for (const Ref<BackeyHandler>& handler : std::vector(m_lst)) {
        if (IsListening(handler) && handler->cb())
            return;
    }
}

bool BackeyManager::IsListening(const Ref<BackeyHandler>& handler) const
{
    // A target of another kind than Object cannot be destroyed, so it never counts as gone.
    const bool ownerGone = handler->target.GetKind() == Value::Kind::Object && !handler->target.AsObject();
    return handler->cb && !ownerGone && std::ranges::find(m_lst, handler) != m_lst.end();
}

void BackeyManager::OnFrame()
{
    if (Input::WasKeyPressed(Key::Escape))
        Handle();
}

void Describe(Type<BackeyPriority>& type)
{
    type.Summary("The priorities that views register their back-key handlers with.");
    type.StaticField("mainView", &BackeyPriority::mainView);
    type.StaticField("subView", &BackeyPriority::subView);
    type.StaticField("secondSubView", &BackeyPriority::secondSubView);
}

void Describe(Type<BackeyManager>& type)
{
    type.Summary("Offers the back key to handlers from the highest priority down until one consumes it.");
    type.Base<Component>();
    type.StaticMethod("GetInstance", &BackeyManager::GetInstance);
    type.Method("RegistBackeyHandlerEvent", &BackeyManager::RegistBackeyHandlerEvent);
    type.Method("UnRegistBackeyHandlerEvent", &BackeyManager::UnRegistBackeyHandlerEvent);
    type.Method("Handle", &BackeyManager::Handle);
}

} // namespace host
