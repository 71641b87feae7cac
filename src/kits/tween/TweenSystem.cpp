/*
 * Keeps the list of started tweens and moves them in three phases of the world's frame, one for
 * each timing except Manual, which is advanced on request. Tweens that end, or join a sequence,
 * stay in the list until the Tweens phase clears them out after its walk. Indices therefore hold
 * while callbacks start and kill tweens.
 */
#include "kits/tween/TweenSystem.h"

#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

namespace engine {

TweenSettings& TweenSettings::Current()
{
    return GetSystem<TweenSystem>().settings;
}

TweenSystem::TweenSystem(World& world) : m_Clock(world.GetClock())
{
    world.Schedule(Phase::Physics, [this] { Advance(TweenTiming::FixedStep, Clock::kFixedStep, Clock::kFixedStep); });
    world.Schedule(Phase::Tweens, [this] {
        Advance(TweenTiming::Frame, m_Clock.GetDelta(), m_Clock.GetUnscaledDelta());
        if (std::exchange(m_AnyToDrop, false))
            DropEnded();
    });
    world.Schedule(Phase::Particles,
                   [this] { Advance(TweenTiming::Late, m_Clock.GetDelta(), m_Clock.GetUnscaledDelta()); });
}

void TweenSystem::Add(Tween& tween)
{
    const TweenAutoPlay ownKind =
        tween.GetKind() == StepKind::Sequence ? TweenAutoPlay::Sequences : TweenAutoPlay::Properties;
    // With autoPlay at Sequences, for example, a property tween starts paused; with None both
    // kinds do.
    tween.m_Paused = settings.autoPlay != TweenAutoPlay::All && settings.autoPlay != ownKind;
    tween.m_FirstFrame = m_Clock.GetFrameCount();
    m_Tweens.emplace_back(tween);
}

void TweenSystem::Advance(TweenTiming timing, double seconds, double unscaledSeconds)
{
    if (timing != TweenTiming::Frame && !m_OtherTimingsUsed)
        return;
    // A frame's time had passed before a tween was started in it.
    const bool byFrame = timing == TweenTiming::Frame || timing == TweenTiming::Late;
    const int frame = m_Clock.GetFrameCount();
    // The count is fixed beforehand, so tweens started by callbacks wait for a later walk.
    // Indexing survives the vector growing meanwhile.
    for (std::size_t i = 0, count = m_Tweens.size(); i < count; ++i) {
        Tween& tween = *m_Tweens[i];
        // Checked before the tween moves, so one that ends by its own move is noticed in a later
        // walk.
        m_AnyToDrop |= tween.m_InSequence || !tween.IsAlive();
        if (tween.m_Timing != timing || tween.m_InSequence || !tween.IsPlaying())
            continue;
        const double passed = tween.m_Unscaled ? unscaledSeconds : seconds;
        tween.Advance(byFrame && tween.m_FirstFrame == frame ? 0 : passed);
    }
}

void TweenSystem::DropEnded()
{
    std::erase_if(m_Tweens, [this](const Ref<Tween>& tween) {
        // Only leaves the list and is neither ended nor released, as the sequence moves it from
        // now on.
        if (tween->m_InSequence)
            return true;
        if (tween->IsAlive())
            return false;
        // Still marked alive yet not IsAlive means that a target was lost. OnKill does not run for
        // this.
        if (tween->m_Alive && settings.logging == TweenLogging::Verbose)
            LogInfo("A tween ended because its target was destroyed");
        tween->End();
        tween->Release();
        return true;
    });
}

void TweenSystem::Shutdown()
{
    // Ending them first makes DropEnded release all but those in sequences.
    for (const Ref<Tween>& tween : m_Tweens)
        tween->End();
    DropEnded();
}

void Describe(Type<TweenSettings>& type)
{
    type.Summary("The world's settings for its tweens.");
    type.StaticProperty(
        "defaultEase", [] { return TweenSettings::Current().defaultEase; },
        [](Ease ease) { TweenSettings::Current().defaultEase = ease; });
    type.StaticProperty(
        "autoPlay", [] { return TweenSettings::Current().autoPlay; },
        [](TweenAutoPlay autoPlay) { TweenSettings::Current().autoPlay = autoPlay; });
    type.StaticProperty(
        "logging", [] { return TweenSettings::Current().logging; },
        [](TweenLogging logging) { TweenSettings::Current().logging = logging; });
}

} // namespace engine
