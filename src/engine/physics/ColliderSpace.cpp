/*
 * Finds touching pairs of 3D colliders in the physics phase and tells handlers about those that
 * are new. Step compares the fresh contacts with m_Contacts from the step before, and Remove
 * deletes a disabled collider's contacts from it, so a collider that is enabled again while
 * touching counts as new. A contact has a direction: it is sought only for an own collider whose
 * object has a handler.
 */
#include "engine/physics/ColliderSpace.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Shape2D.h"

namespace engine {
namespace {

std::optional<Collision> FindContact(const ColliderSpace::Placed& own, const ColliderSpace::Placed& other)
{
    const Vector3 min = glm::max(own.bounds.Min(), other.bounds.Min());
    const Vector3 max = glm::min(own.bounds.Max(), other.bounds.Max());
    // Bounds that merely touch pass on to the exact test. For x ranges of 0 to 2 and 1 to 3 the
    // overlap runs from 1 to 2, and a contact is placed at its middle, 1.5.
    if (glm::any(glm::greaterThan(min, max)))
        return std::nullopt;
    const std::vector<ConvexPiece> otherPieces = other.collider->GetPieces();
    for (const ConvexPiece& piece : own.collider->GetPieces()) {
        for (const ConvexPiece& otherPiece : otherPieces) {
            if (const std::optional<Vector3> normal = piece.FindWayOut(otherPiece))
                return Collision{own.collider, other.collider, (min + max) / 2.0f, *normal};
        }
    }
    return std::nullopt;
}

} // namespace

ColliderSpace::ColliderSpace(World& world)
{
    world.Schedule(Phase::Physics, [this] { Step(); });
}

void ColliderSpace::Remove(Collider& collider)
{
    m_Colliders.Remove(collider);
    std::erase_if(m_Contacts,
                  [&](const Collision& contact) { return contact.own == &collider || contact.other == &collider; });
}

std::vector<ColliderSpace::Placed> ColliderSpace::GetPlaced()
{
    std::vector<Placed> placed;
    m_Colliders.ForEach([&](Collider& collider) {
        if (const Bounds bounds = collider.GetBounds(); IsWithinReach(bounds.Min()) && IsWithinReach(bounds.Max()))
            placed.push_back({&collider, bounds});
    });
    return placed;
}

std::vector<Collision> ColliderSpace::FindContacts()
{
    std::vector<Collision> contacts;
    const std::vector<Placed> all = GetPlaced();
    for (const Placed& own : all) {
        const SceneObject& object = own.collider->GetSceneObject();
        if (!object.FindComponent<ContactHandler>())
            continue;
        for (const Placed& other : all) {
            if (&other.collider->GetSceneObject() == &object)
                continue;
            if (std::optional<Collision> contact = FindContact(own, other))
                contacts.push_back(std::move(*contact));
        }
    }
    return contacts;
}

void ColliderSpace::Step()
{
    std::vector<Collision> begun = FindContacts();
    // The new list is stored before any handler runs, since a handler may disable a collider and
    // so edit m_Contacts; the loop below walks its own copy.
    const std::vector<Collision> before = std::exchange(m_Contacts, begun);
    std::erase_if(begun, [&](const Collision& contact) {
        return std::ranges::any_of(
            before, [&](const Collision& old) { return old.own == contact.own && old.other == contact.other; });
    });
    for (const Collision& contact : begun) {
        if (!contact.own)
            continue;
        SendToHandlers<ContactHandler>(contact.own->GetSceneObject(), [&](ContactHandler& handler) {
            // Tested again for each handler, as the one before may have destroyed either collider.
            if (contact.own && contact.other)
                handler.OnCollisionEnter(contact);
        });
    }
}

} // namespace engine
