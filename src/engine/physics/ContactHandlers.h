#pragma once

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Collider;
class Collider2D;

/// A touch between two colliders, as one of them sees it.
template<class ColliderType, class Vector>
struct Contact {
    SceneObject& GetOtherObject() const { return other->GetSceneObject(); }

    Ref<ColliderType> own;
    Ref<ColliderType> other;
    /// In the world.
    Vector point;
    /// Away from the other.
    Vector normal;
};

using Collision2D = Contact<Collider2D, Vector2>;
using Collision = Contact<Collider, Vector3>;

/// An enabled component that derives from this hears of the 2D colliders on its object, and of all those that belong to
/// a Rigidbody2D on it. A collision needs a rigid body that is not kinematic on one side; a trigger needs any.
///
/// Enter comes once for a pair of colliders, Stay in each further fixed step, and Exit when they part or when one is
/// disabled or about to be destroyed.
class ContactHandler2D {
public:
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

protected:
    ~ContactHandler2D() = default;
};

/// An enabled component that derives from this hears, in the next fixed step, when a 3D collider on its object starts
/// to touch one on another object. Nothing is moved in three dimensions, so no body is needed.
class ContactHandler {
public:
    virtual void OnCollisionEnter(const Collision& collision) = 0;

protected:
    ~ContactHandler() = default;
};

/// Calls `send` with each enabled component of the object that is a Handler.
template<class Handler, class Send>
void SendToHandlers(SceneObject& object, Send send)
{
    for (const Ref<Component>& component : std::vector(object.GetAllComponents())) {
        auto* handler = dynamic_cast<Handler*>(component.Get());
        if (handler && component->IsActiveAndEnabled())
            component->Guarded("contact", [&] { send(*handler); });
    }
}

} // namespace engine
