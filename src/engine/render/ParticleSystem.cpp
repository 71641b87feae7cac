/*
 * Emits, moves and draws particles, and applies force fields to them. Enabled systems and fields
 * enter the rosters of one simulation, which in its phase moves each system's particles, drops the
 * dead and then runs the emitter. Positions and velocities are in world space or in the object's
 * own, as useWorldSpace says, while gravity and the fields act in world directions either way.
 * Trim keeps the particles free of dead ones and within the maximum, and Emit adds no more than
 * there is room for.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"
#include "engine/render/Ribbon.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

class ParticleSimulation : public System {
public:
    explicit ParticleSimulation(World& world)
    {
        world.Schedule(Phase::Particles, [this] {
            systems.ForEach([](ParticleSystem& system) {
                // Moving comes first, so a new particle is drawn where it was emitted before it
                // takes its first step.
                system.MoveParticles(Time::Delta());
                system.RunEmitter(Time::Delta());
            });
        });
    }

    Roster<ParticleSystem> systems;
    Roster<ParticleForceField> fields;
};

void ParticleSystem::Play()
{
    // Calling this on a system that already emits changes nothing: neither its time nor its burst
    // starts again.
    if (std::exchange(m_Emitting, true))
        return;
    m_BurstDue = true;
    m_Elapsed = m_Owed = 0;
}

void ParticleSystem::Emit(int count)
{
    // With room for 1000 and 990 alive, Emit(50) makes 10. A negative count makes none. A particle
    // that is not alive at birth is left out but still uses up one of the count.
    for (count = std::min(count, m_MaxParticles - GetParticleCount()); count > 0; --count) {
        if (const Particle particle = MakeParticle(); particle.IsAlive())
            m_Particles.push_back(particle);
    }
}

void ParticleSystem::SetMaxParticles(int count)
{
    if (count < 0 || count > kMostParticles)
        throw Fault("a particle system holds from 0 to {} particles, not {}", kMostParticles, count);
    m_MaxParticles = count;
    Trim();
}

void ParticleSystem::Recolor(Color color, int liveCount)
{
    startColor = color;
    // New particles take the colour from startColor; of those alive, only the first `liveCount`
    // are changed, and a count beyond the end is cut to fit.
    for (int i = 0; i < std::min(liveCount, GetParticleCount()); ++i)
        m_Particles[i].startColor = ToColor32(color);
}

void ParticleSystem::SetParticles(std::vector<Particle> particles)
{
    m_Particles = std::move(particles);
    Trim();
}

void ParticleSystem::Trim()
{
    // The dead go first, so that they do not take the place of live ones under the maximum. The
    // resize then cuts from the end, where Emit puts the newest, and never adds any.
    std::erase_if(m_Particles, [](const Particle& particle) { return !particle.IsAlive(); });
    m_Particles.resize(std::min(GetParticleCount(), m_MaxParticles));
}

Matrix4 ParticleSystem::GetSpaceToWorld() const
{
    return useWorldSpace ? Matrix4(1) : GetTransform().GetLocalToWorld();
}

Particle ParticleSystem::MakeParticle() const
{
    const auto aboutZero = [] { return Random::Next() - 0.5f; };
    // Only ever lowers the value for draws from 0 to 1: with variation 0.4 and a draw of 0.5, the
    // factor is 1 - 0.4 * 0.5 = 0.8.
    const auto varied = [&](float value) { return value * (1 - Clamp01(variation) * Random::Next()); };
    const Matrix4 toSpace = useWorldSpace ? GetTransform().GetLocalToWorld() : Matrix4(1);
    // The spread is the whole fan, half to each side of the object's up axis: 90 degrees reaches
    // 45 either way.
    const float angle = glm::radians(spreadAngle) * aboutZero();
    // Drawn once and used for both lifetimes below, as Draw works out the age from their ratio.
    const float lifetime = varied(startLifetime);
    return {.position = MultiplyPoint(toSpace, emitterSize * Vector3{aboutZero(), aboutZero(), aboutZero()}),
            .velocity = glm::mat3(toSpace) * Vector3(std::sin(angle), std::cos(angle), 0) * varied(startSpeed),
            .startColor = ToColor32(startColor),
            .startSize = varied(startSize),
            .startLifetime = lifetime,
            .remainingLifetime = lifetime};
}

void ParticleSystem::MoveParticles(float seconds)
{
    const Matrix4 toWorld = GetSpaceToWorld();
    // Takes world accelerations into the particles' space, scale included. On an object scaled by
    // 2, a gravity of -10 becomes -5 locally, which is -10 again when seen in the world.
    const glm::mat3 toSpace = useWorldSpace ? Matrix4(1) : GetTransform().GetWorldToLocal();
    Roster<ParticleForceField>& fields = GetSystem<ParticleSimulation>().fields;
    for (Particle& particle : m_Particles) {
        Vector3 acceleration = gravity;
        if (feelsForceFields) {
            fields.ForEach([&](const ParticleForceField& field) {
                acceleration += field.GetAccelerationAt(MultiplyPoint(toWorld, particle.position));
            });
        }
        // The velocity is updated first, and the step below already uses the new one.
        particle.velocity += toSpace * acceleration * seconds;
        particle.position += particle.velocity * seconds;
        particle.remainingLifetime -= seconds;
    }
    Trim();
}

void ParticleSystem::RunEmitter(float seconds)
{
    if (!m_Emitting)
        return;
    if (std::exchange(m_BurstDue, false))
        Emit(burstCount);
    // A frame's share may be less than one particle: 30 a second over 0.01 seconds is 0.3. It is
    // added up in m_Owed, and what ToInt does not take is kept for later frames. The limit keeps a
    // huge rate within what an int can hold.
    if (const float more = emissionRate * seconds; more > 0)
        m_Owed += std::min<float>(more, kMostParticles);
    const int due = ToInt(m_Owed);
    m_Owed -= due;
    Emit(due);
    m_Elapsed += seconds;
    if (m_Elapsed >= duration) {
        // The time beyond the end counts towards the next round, but a duration of zero has
        // nothing to wrap by and starts from 0.
        m_Elapsed = duration > 0 ? Repeat(m_Elapsed, duration) : 0;
        // A looping system goes on and has its burst due again in the next frame; any other stops
        // emitting, while its live particles carry on.
        m_Emitting = m_BurstDue = loop;
    }
}

Bounds ParticleSystem::GetLocalBounds() const
{
    const Matrix4 toWorld = GetSpaceToWorld();
    std::vector<Vector3> positions;
    float largest = 0;
    for (const Particle& particle : m_Particles) {
        positions.push_back(MultiplyPoint(toWorld, particle.position));
        largest = std::max(largest, particle.startSize);
    }
    // The margin is half the largest size a particle can reach. One that shrinks is largest at
    // birth, hence at least 1 for endScale: size 2, endScale 3 and scale 1 give 3.
    return GetLocalBoundsAround(positions, largest * std::max(endScale, 1.0f) * GetTransform().GetLossyScale().x / 2);
}

void ParticleSystem::Draw(Painter& painter)
{
    const Paint paint = GetPaint(sprite ? sprite->GetTexture().Get() : nullptr);
    const Rect uv = paint.texture ? sprite->GetUvRect() : Rect{0, 0, 1, 1};
    const Matrix4 toWorld = GetSpaceToWorld();
    const float scale = GetTransform().GetLossyScale().x;
    for (const Particle& particle : m_Particles) {
        // Runs from 0 at birth to 1 at death. With 1 second left of 4 it is 0.75, and an endScale
        // of 3 then makes the size 1 + 2 * 0.75 = 2.5 times the first.
        const float age = InverseLerp(particle.startLifetime, 0, particle.remainingLifetime);
        const float size = particle.startSize * Lerp(1.0f, endScale, age) * scale;
        const Color color = ToColor(particle.startColor) * Lerp(Color::White(), endTint, age);
        // All particles share one paint, so the painter can merge their quads into one batch.
        painter.DrawQuad(paint, {-size / 2, -size / 2, size, size}, uv, ToColor32(color),
                         FaceCamera(MultiplyPoint(toWorld, particle.position), *painter.GetCamera()));
    }
}

void ParticleSystem::OnEnable()
{
    Drawable::OnEnable();
    GetSystem<ParticleSimulation>().systems.Add(*this);
    if (playOnEnable)
        Play();
}

void ParticleSystem::OnDisable()
{
    Drawable::OnDisable();
    // Out of the roster, the system is no longer moved or run. Stopping it as well lets Play start
    // anew when it is enabled again.
    GetSystem<ParticleSimulation>().systems.Remove(*this);
    Stop();
    Clear();
}

Vector3 ParticleForceField::GetAccelerationAt(Vector3 world) const
{
    const Vector3 toCenter = GetTransform().GetPosition() - world;
    // The edge of the radius still counts. Within it the pull does not weaken with distance: an
    // attraction of 3 is 3 towards the centre, and a negative one pushes away. The force turns
    // with the object but is not scaled by it.
    if (glm::length(toCenter) <= radius)
        return GetTransform().GetRotation() * force + Normalized(toCenter) * attraction;
    return {};
}

void ParticleForceField::OnEnable()
{
    GetSystem<ParticleSimulation>().fields.Add(*this);
}

void ParticleForceField::OnDisable()
{
    GetSystem<ParticleSimulation>().fields.Remove(*this);
}

void Describe(Type<Particle>& type)
{
    type.Summary("One particle of a particle system, as scripts read or write it.");
    type.Constructor<>();
    type.Field("position", &Particle::position);
    type.Field("velocity", &Particle::velocity);
    type.Field("startColor", &Particle::startColor);
    type.Field("startSize", &Particle::startSize);
    type.Field("startLifetime", &Particle::startLifetime);
    type.Field("remainingLifetime", &Particle::remainingLifetime);
}

void Describe(Type<ParticleSystem>& type)
{
    type.Summary("Emits, moves and draws particles that face the camera.");
    type.Base<Renderer>();
    type.OnePerObject();
    type.Field("playOnEnable", &ParticleSystem::playOnEnable);
    type.Field("duration", &ParticleSystem::duration);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("emissionRate", &ParticleSystem::emissionRate);
    type.Field("burstCount", &ParticleSystem::burstCount);
    type.Field("emitterSize", &ParticleSystem::emitterSize);
    type.Field("spreadAngle", &ParticleSystem::spreadAngle).Range(0, 360);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("variation", &ParticleSystem::variation).Range(0, 1);
    type.Field("endTint", &ParticleSystem::endTint);
    type.Field("endScale", &ParticleSystem::endScale);
    type.Field("gravity", &ParticleSystem::gravity);
    type.Field("feelsForceFields", &ParticleSystem::feelsForceFields);
    type.Field("useWorldSpace", &ParticleSystem::useWorldSpace);
    type.Field("sprite", &ParticleSystem::sprite);
    // Set through the method, so that a stored or scripted value is checked against the limits and
    // surplus particles are cut.
    type.Property("maxParticles", &ParticleSystem::GetMaxParticles, &ParticleSystem::SetMaxParticles).Stored();
    type.Property("particleCount", &ParticleSystem::GetParticleCount);
    type.Property("isEmitting", &ParticleSystem::IsEmitting);
    type.Property("isPlaying", &ParticleSystem::IsPlaying);
    type.Method("Play", &ParticleSystem::Play);
    type.Method("Stop", &ParticleSystem::Stop);
    type.Method("Clear", &ParticleSystem::Clear);
    type.Method("Emit", &ParticleSystem::Emit);
    type.Method("GetParticles", &ParticleSystem::GetParticles);
    type.Method("SetParticles", &ParticleSystem::SetParticles);
}

void Describe(Type<ParticleForceField>& type)
{
    type.Summary("Accelerates the particles near its object.");
    type.Base<Component>();
    type.Field("radius", &ParticleForceField::radius);
    type.Field("force", &ParticleForceField::force);
    type.Field("attraction", &ParticleForceField::attraction);
}

} // namespace engine
