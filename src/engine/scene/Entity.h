#pragma once

#include "engine/reflect/Object.h"

namespace engine {

/// A scene object, a component or an asset: something with a name that can be destroyed. A stored field refers to an
/// entity, whereas it contains any other object: that one is written in place in the file and copied with its owner.
class Entity : public Object {
public:
    virtual const std::string& GetName() const = 0;
    virtual void SetName(std::string name) = 0;
    /// "Door (Engine.SceneObject)", with the type as scripts see it.
    std::string ToString() const override;

    /// Prefer Destroy, which waits until nothing is in the middle of using the entity.
    virtual void DestroyNow() = 0;

private:
    friend void Describe(Type<Entity>&);
};

/// Destroys at the end of the frame in which `delay` seconds of game time have passed. An empty Ref is no fault.
void Destroy(const Ref<Entity>& entity, float delay = 0);
void DestroyImmediate(const Ref<Entity>& entity);

} // namespace engine
