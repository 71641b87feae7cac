#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

/// All zero at first, which is not alive.
struct Particle {
    bool IsAlive() const { return remainingLifetime > 0; }
    bool operator==(const Particle&) const = default;

    /// Both in the system's space: see `useWorldSpace`.
    Vector3 position;
    Vector3 velocity;
    Color32 startColor;
    float startSize = 0;
    float startLifetime = 0;
    float remainingLifetime = 0;

    friend void Describe(Type<Particle>&);
};

/// Emits, moves and draws particles: squares that face the camera. They are gone once the component is disabled.
class ParticleSystem final : public Renderer {
public:
    static constexpr int kMostParticles = 100'000;

    /// Starts emitting from the beginning of `duration`, unless it is emitting already.
    void Play();
    /// The particles in flight live on.
    void Stop() { m_Emitting = false; }
    void Clear() { m_Particles.clear(); }
    /// At once, as far as there is room.
    void Emit(int count);
    bool IsEmitting() const { return m_Emitting; }
    bool IsPlaying() const { return m_Emitting || !m_Particles.empty(); }

    int GetMaxParticles() const { return m_MaxParticles; }
    /// Raises outside 0 to kMostParticles.
    void SetMaxParticles(int count);
    int GetParticleCount() const { return static_cast<int>(m_Particles.size()); }
    /// The live ones, oldest first.
    const std::vector<Particle>& GetParticles() const { return m_Particles; }
    /// Keeps those that are alive, as far as there is room.
    void SetParticles(std::vector<Particle> particles);
    /// Sets the start colour, and that of so many live ones, from the oldest.
    void Recolor(Color color, int liveCount = kMostParticles);

    Bounds GetLocalBounds() const override;
    void Draw(Painter& painter) override;
    void OnEnable() override;
    void OnDisable() override;

    bool playOnEnable = true;
    /// Seconds of emission, after which it stops or, with `loop`, begins again.
    float duration = 5;
    bool loop = true;
    /// Particles a second, and particles at each beginning.
    float emissionRate = 10;
    int burstCount = 0;
    /// They start anywhere in a box of this size round the object.
    Vector3 emitterSize;
    /// They set out along the object's +y, in a fan of this many degrees in its xy plane.
    float spreadAngle = 30;

    Color startColor = Color::White();
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    /// Each of those three numbers is up to this fraction smaller, at random.
    float variation = 0;
    /// Over a particle's life, its colour and size go evenly to the start ones times these.
    Color endTint = Color::White();
    float endScale = 1;

    /// An acceleration in the world.
    Vector3 gravity;
    bool feelsForceFields = true;
    /// Otherwise they are in the object's own space, and move with it.
    bool useWorldSpace = false;
    /// Without one they show the material's texture.
    Ref<Sprite> sprite;

private:
    friend class ParticleSimulation;
    friend void Describe(Type<ParticleSystem>&);

    Matrix4 GetSpaceToWorld() const;
    Particle MakeParticle() const;
    void MoveParticles(float seconds);
    void RunEmitter(float seconds);
    void Trim();

    std::vector<Particle> m_Particles;
    int m_MaxParticles = 1000;
    bool m_Emitting = false;
    bool m_BurstDue = false;
    float m_Elapsed = 0;
    float m_Owed = 0; // The fraction of a particle that the rate has not yet made up.
};

/// Accelerates the particles within `radius` world units of its object.
class ParticleForceField final : public Component {
public:
    Vector3 GetAccelerationAt(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;

    float radius = 1;
    /// Along the object's own axes.
    Vector3 force;
    /// Toward the object, or away from it when negative.
    float attraction = 0;

private:
    friend void Describe(Type<ParticleForceField>&);
};

} // namespace engine
