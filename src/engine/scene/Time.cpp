/*
 * Forwards to the clock of the current world, narrowing its times to float. The clock is looked up
 * on each call, so nothing here holds on to a world's clock.
 */
#include "engine/scene/Time.h"

#include "engine/reflect/Type.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

Clock& TheClock()
{
    return World::Current().GetClock();
}

} // namespace

float Time::Now()
{
    return static_cast<float>(TheClock().GetTime());
}

float Time::Delta()
{
    return static_cast<float>(TheClock().GetDelta());
}

float Time::FixedDelta()
{
    // A constant of Clock, so it needs no current world and does not follow the time scale.
    return static_cast<float>(Clock::kFixedStep);
}

float Time::Unscaled()
{
    return static_cast<float>(TheClock().GetUnscaledTime());
}

float Time::UnscaledDelta()
{
    return static_cast<float>(TheClock().GetUnscaledDelta());
}

float Time::Real()
{
    return static_cast<float>(TheClock().GetRealTime());
}

int Time::FrameCount()
{
    return TheClock().GetFrameCount();
}

void Describe(Type<Time>& type)
{
    type.Summary("The current world's clock, in seconds, as components read it.");
    type.StaticProperty("time", &Time::Now);
    type.StaticProperty("deltaTime", &Time::Delta);
    type.StaticProperty("fixedDeltaTime", &Time::FixedDelta);
    type.StaticProperty("unscaledTime", &Time::Unscaled);
    type.StaticProperty("unscaledDeltaTime", &Time::UnscaledDelta);
    type.StaticProperty("realTime", &Time::Real);
    type.StaticProperty("frameCount", &Time::FrameCount);
    // The one property here that can be written. It passes through as a double, unlike the times
    // above.
    type.StaticProperty(
        "timeScale", [] { return TheClock().GetTimeScale(); }, [](double scale) { TheClock().SetTimeScale(scale); });
}

} // namespace engine
