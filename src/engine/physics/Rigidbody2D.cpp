/*
 * Holds the motion settings of a body, checks them as they are set, and enters the component in
 * Simulation2D while it is enabled. The simulation reads the values before a step and writes the
 * velocities back through the same setters.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Simulation2D.h"
#include "engine/reflect/Type.h"

namespace engine {
namespace {

// Above kPhysicsReach, to which the simulation clamps velocities before it writes them back.
constexpr float kLargest = 1e6f;
constexpr float kLightest = 1e-4f;

float Checked(std::string_view what, float value, float least = -kLargest)
{
    // Every comparison with a value that is no number is false, so the negation refuses it too.
    if (!(value >= least && value <= kLargest))
        throw Fault("{} must be from {} to {}, not {}", what, least, kLargest, value);
    return value;
}

} // namespace

void Rigidbody2D::SetMass(float mass)
{
    m_Mass = Checked("a mass", mass, kLightest);
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_GravityScale = Checked("a gravity scale", scale);
}

void Rigidbody2D::SetVelocity(Vector2 velocity)
{
    // Both parts are checked before the assignment, so a fault in y leaves the old velocity whole.
    m_Velocity = {Checked("a velocity", velocity.x), Checked("a velocity", velocity.y)};
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    m_AngularVelocity = Checked("an angular velocity", degreesPerSecond);
}

void Rigidbody2D::OnEnable()
{
    GetSystem<Simulation2D>().Add(*this);
}

void Rigidbody2D::OnDisable()
{
    // The simulation keeps the component's address, so it must be told before that goes out of
    // use.
    GetSystem<Simulation2D>().Remove(*this);
}

void Describe(Type<Rigidbody2D>& type)
{
    type.Summary("Moves its object in each fixed step, with the 2D colliders on it and below it as its shape.");
    type.Base<Component>();
    type.OnePerObject();
    type.Field("isKinematic", &Rigidbody2D::isKinematic);
    type.Field("freezeRotation", &Rigidbody2D::freezeRotation);
    type.Property("mass", &Rigidbody2D::GetMass, &Rigidbody2D::SetMass).Stored();
    type.Property("gravityScale", &Rigidbody2D::GetGravityScale, &Rigidbody2D::SetGravityScale).Stored();
    type.Property("velocity", &Rigidbody2D::GetVelocity, &Rigidbody2D::SetVelocity).Stored();
    type.Property("angularVelocity", &Rigidbody2D::GetAngularVelocity, &Rigidbody2D::SetAngularVelocity).Stored();
}

} // namespace engine
