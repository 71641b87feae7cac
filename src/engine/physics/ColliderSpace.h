#pragma once

#include "engine/physics/ContactHandlers.h"
#include "engine/scene/World.h"

namespace engine {

/// The enabled 3D colliders and the contacts between them. A flat game has few, so they are simply all looked at.
class ColliderSpace : public System {
public:
    struct Placed {
        Collider* collider;
        Bounds bounds;
    };

    explicit ColliderSpace(World& world);

    void Add(Collider& collider) { m_Colliders.Add(collider); }
    void Remove(Collider& collider);

    /// Those within reach, in the order enabled.
    std::vector<Placed> GetPlaced();

private:
    /// Only for the colliders that somebody listens to.
    std::vector<Collision> FindContacts();
    void Step();

    Roster<Collider> m_Colliders;
    std::vector<Collision> m_Contacts;
};

} // namespace engine
