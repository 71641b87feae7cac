#pragma once

#include "engine/physics/ContactBook2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/scene/World.h"

#include <box2d/b2_world.h>

namespace engine {

/// Moves the rigid bodies and finds their contacts, on Box2D.
///
/// The scene is the truth: each step copies it into Box2D, steps, and copies the result back. Handlers run only after
/// that, so they may change anything. Box2D asserts on slivers and on numbers that are not finite, so neither gets in.
class Simulation2D : public System {
public:
    explicit Simulation2D(World& world);

    void Add(Rigidbody2D& rigidbody);
    void Remove(Rigidbody2D& rigidbody);
    void Remove(Collider2D& collider);

    Vector2 gravity{0, -9.81f};

private:
    /// A collider as Box2D has it.
    struct Shape {
        Collider2D* collider = nullptr;
        Rigidbody2D* rigidbody = nullptr; // Without one, `body` is a static body of its own.
        b2Body* body = nullptr;
        std::vector<b2Fixture*> fixtures;
        Shape2D outline; // In the body's space.
        unsigned revision = 0;
        bool isTrigger = false;
    };

    void Step();
    void Solve();
    std::vector<Rigidbody2D*> GetParentsFirst();
    void CopyIn(Collider2D& collider);
    void Discard(Collider2D& collider);
    void NoteCollisions();
    void NoteTriggers();
    static ContactBook2D::Side SideOf(b2Fixture& fixture);

    b2World m_Solver{{0, 0}};
    Roster<Rigidbody2D> m_Rigidbodies;
    std::unordered_map<Rigidbody2D*, b2Body*> m_Bodies;
    std::unordered_map<Collider2D*, Shape> m_Shapes;
    ContactBook2D m_Contacts;
};

} // namespace engine
