/*
 * Ends objects in two steps: the last Ref going, or MarkDestroyed, queues an object made by New,
 * and FreeEnded later deletes it. The queue is a list linked through the objects themselves, with
 * firstEnded at its head. A Cell is deleted apart from its object, once it has neither holders nor
 * watchers.
 */
#include "engine/reflect/Object.h"

#include "engine/core/Fault.h"
#include "engine/reflect/Type.h"

namespace engine {
namespace {

// Plain data, so that Refs in static storage can still be dropped while the process exits.
Object* firstEnded = nullptr;
std::size_t liveCount = 0;

const TypeInfo& MostDerivedDescription(const TypeInfo& known, const Object& object)
{
    for (const TypeInfo* candidate : known.derived) {
        if (candidate->isInstance(object))
            return MostDerivedDescription(*candidate, object);
    }
    return known;
}

} // namespace

void detail::LastHolderLeft(Cell& cell)
{
    if (cell.object)
        cell.object->QueueForFreeing();
    else if (cell.watchers == 0)
        delete &cell;
}

void detail::StopWatching(Cell& cell)
{
    if (--cell.watchers == 0 && cell.holders == 0)
        delete &cell;
}

void detail::RaiseAbsent(const TypeInfo& type, bool destroyed)
{
    throw Fault("the {} {}", type.GetShortName(), destroyed ? "has been destroyed" : "is absent");
}

Object::Object() : m_Cell(new detail::Cell{this})
{
    ++liveCount;
}

Object::~Object()
{
    m_Cell->object = nullptr;
    detail::StopWatching(*m_Cell);
    --liveCount;
}

const TypeInfo& Object::GetType() const
{
    // The search is repeated on each call until the type it finds is described.
    if (!m_Type || !m_Type->described)
        m_Type = &MostDerivedDescription(ObjectType<Object>(), *this);
    return *m_Type;
}

std::string Object::ToString() const
{
    return GetType().GetScriptView().name;
}

void Object::MarkDestroyed()
{
    m_Cell->object = nullptr;
    QueueForFreeing();
}

void Object::QueueForFreeing()
{
    // Linking an object twice would overwrite its m_NextEnded and break the list.
    if (m_MadeByNew && !std::exchange(m_Queued, true))
        m_NextEnded = std::exchange(firstEnded, this);
}

void Object::FreeEnded()
{
    while (Object* object = firstEnded) {
        // Unlinked before the delete, since a destructor may drop Refs and queue more objects,
        // which this same loop then frees.
        firstEnded = object->m_NextEnded;
        // A Ref taken after queueing keeps the object, unless it was destroyed; clearing m_Queued
        // lets it be queued again.
        const bool heldAgain = !object->IsDestroyed() && object->m_Cell->holders > 0;
        if (heldAgain) {
            object->m_Queued = false;
        } else {
            object->m_Cell->object = nullptr;
            delete object;
        }
    }
}

std::size_t Object::GetLiveCount()
{
    return liveCount;
}

void Describe(Type<Object>& type)
{
    type.Summary("Anything with an identity: scene objects, components, assets, lists, callbacks.");
    type.Method("ToString", &Object::ToString);
    type.Method("GetType", &Object::GetType);
}

} // namespace engine
