#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Moves its object in each fixed step, with the 2D colliders on it and below it as its shape. Setting the transform
/// puts it there at once. Every setter raises for a value that is no number or absurdly large.
class Rigidbody2D final : public Component {
public:
    static constexpr bool kWakesFirst = true;

    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    float GetGravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    Vector2 GetVelocity() const { return m_Velocity; }
    void SetVelocity(Vector2 velocity);
    /// Degrees a second.
    float GetAngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(float degreesPerSecond);

    void OnEnable() override;
    void OnDisable() override;

    /// Keeps its velocity whatever it meets: it pushes others and enters triggers, and gravity leaves it alone.
    bool isKinematic = false;
    bool freezeRotation = false;

private:
    friend void Describe(Type<Rigidbody2D>&);

    float m_Mass = 1;
    float m_GravityScale = 1;
    Vector2 m_Velocity;
    float m_AngularVelocity = 0;
};

} // namespace engine
