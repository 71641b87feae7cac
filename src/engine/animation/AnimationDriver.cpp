/*
 * Moves the enabled clip players forward once a frame. A driver joins the system's roster when
 * enabled and leaves it when disabled, and the system calls Advance on those in the roster with
 * the frame's game time, scaled by the driver's speed.
 */
#include "engine/animation/AnimationDriver.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

class AnimationSystem final : public System {
public:
    explicit AnimationSystem(World& world)
    {
        world.Schedule(Phase::Animation, [this, &clock = world.GetClock()] {
            drivers.ForEach([&clock](AnimationDriver& driver) {
                // A driver that started in this frame still gets its turn, with 0 seconds, so that
                // it shows its start instead of skipping past it.
                const double seconds = driver.m_FirstFrame == clock.GetFrameCount() ? 0 : clock.GetDelta();
                driver.Guarded("animation", [&] { driver.Advance(seconds * driver.m_Speed); });
            });
        });
    }

    Roster<AnimationDriver> drivers;
};

void AnimationDriver::SetSpeed(float speed)
{
    // Zero passes and stands still. The comparison alone would let NaN through.
    if (!std::isfinite(speed) || speed < 0)
        throw Fault("an animation cannot play at speed {}", speed);
    m_Speed = speed;
}

void AnimationDriver::OnEnable()
{
    StartClock();
    GetSystem<AnimationSystem>().drivers.Add(*this);
}

void AnimationDriver::OnDisable()
{
    GetSystem<AnimationSystem>().drivers.Remove(*this);
}

void AnimationDriver::StartClock()
{
    m_FirstFrame = Time::FrameCount();
}

void Describe(Type<AnimationDriver>& type)
{
    type.Summary("The base of the components that play clips, on game time in the animators' turn of each frame.");
    type.Base<Component>();
    type.Property("speed", &AnimationDriver::GetSpeed, &AnimationDriver::SetSpeed).Stored();
}

} // namespace engine
