/*
 * Turns passing seconds into a position within a tween's loops and hands the eased result to Show,
 * which derived classes supply. Advance first uses up the delay, MoveAlone then contains faults
 * and limits recursion, and MoveTo crosses loops, shows the value and runs the callbacks. Restart
 * and Complete enter at MoveAlone, past the delay. A callback may give its own tween new orders in
 * mid-move, so each move changes m_Moves, and a step that finds it changed returns false, which
 * stops the older move.
 */
#include "kits/tween/Tween.h"

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "kits/tween/TweenSystem.h"

namespace engine {

namespace {

constexpr int kMostLoopsInOneMove = 1000;
constexpr int kDeepestMove = 32;

} // namespace

// Both references begin as the same object, and SetTarget later replaces only m_Target. Members
// are initialised in the order of their declaration, so m_Subject must stay declared before
// m_Target, which moves from the argument.
Tween::Tween(Ref<Object> subject, float duration, Ease ease)
    : m_Subject(subject), m_Target(std::move(subject)), m_Duration(SoundSeconds(duration)), m_Ease(ease)
{
}

double Tween::SoundSeconds(float seconds)
{
    // NaN fails the comparison and becomes 0, as negative values do. Infinity is cut to the
    // largest float, so the arithmetic on durations stays finite.
    return seconds > 0 ? std::min(seconds, std::numeric_limits<float>::max()) : 0;
}

double Tween::GetLength() const
{
    return m_Loops == kForever ? std::numeric_limits<double>::infinity() : m_Duration * m_Loops;
}

Tween& Tween::SetEase(Ease ease)
{
    m_Ease = ease;
    // ShowPhase prefers a custom ease, so one left here would hide the named ease.
    m_CustomEase = nullptr;
    return *this;
}

Tween& Tween::SetEase(EaseFunction ease)
{
    if (m_Alive)
        m_CustomEase = std::move(ease);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve)
{
    // The tween keeps its own copy of the keys. Progress is stretched over their times: with the
    // last key at 2, progress 0.5 reads the curve at 1.
    const Ref<AnimationCurve> copy = New<AnimationCurve>(curve.GetKeys());
    const float length = curve.GetKeys().empty() ? 0 : curve.GetKeys().back().time;
    return SetEase([copy, length](float time) { return copy->Evaluate(time * length); });
}

Tween& Tween::SetDelay(float seconds)
{
    CheckNotInSequence();
    m_Delay = SoundSeconds(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    CheckNotInSequence();
    // Any negative count means endless, and 0 is raised to 1.
    m_Loops = loops < 0 ? kForever : std::max(loops, 1);
    m_LoopType = type;
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target)
{
    if (IsAlive())
        m_Target = std::move(target);
    return *this;
}

Tween& Tween::SetTiming(TweenTiming timing)
{
    // Until another timing than Frame has been noted, the system skips its walks for those
    // timings.
    GetSystem<TweenSystem>().NoteTiming(timing);
    m_Timing = timing;
    return *this;
}

Tween& Tween::SetUnscaled(bool ignoresTimeScale)
{
    m_Unscaled = ignoresTimeScale;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    m_AutoKill = autoKill;
    return *this;
}

Tween& Tween::SetPreset(const TweenPreset& preset)
{
    // SetDelay goes first and raises for a tween in a sequence, so nothing of the preset is
    // applied in that case.
    return SetDelay(preset.delay).SetLoops(preset.loops, preset.loopType).SetEase(preset.ease);
}

Tween& Tween::OnStart(Callback<void()> callback)
{
    return Keep(m_OnStart, std::move(callback));
}

Tween& Tween::OnUpdate(Callback<void()> callback)
{
    return Keep(m_OnUpdate, std::move(callback));
}

Tween& Tween::OnLoop(Callback<void()> callback)
{
    return Keep(m_OnLoop, std::move(callback));
}

Tween& Tween::OnComplete(Callback<void()> callback)
{
    return Keep(m_OnComplete, std::move(callback));
}

Tween& Tween::OnKill(Callback<void()> callback)
{
    return Keep(m_OnKill, std::move(callback));
}

Tween& Tween::Keep(Callback<void()>& slot, Callback<void()> callback)
{
    // Nothing would release it later, and it may well hold the tween.
    if (m_Alive)
        slot = std::move(callback);
    return *this;
}

void Tween::CheckNotInSequence() const
{
    if (m_InSequence)
        throw Fault("the tween is in a sequence already");
}

// An ended tween refuses orders silently; one in a sequence refuses them with a warning, unless
// only errors are logged.
bool Tween::TakesOrders() const
{
    if (!IsAlive())
        return false;
    if (m_InSequence && TweenSettings::Current().logging != TweenLogging::ErrorsOnly)
        LogWarning("A tween in a sequence cannot be controlled on its own");
    return !m_InSequence;
}

Tween& Tween::Play()
{
    if (TakesOrders())
        m_Paused = false;
    return *this;
}

Tween& Tween::Pause()
{
    if (TakesOrders())
        m_Paused = true;
    return *this;
}

void Tween::Restart()
{
    if (!TakesOrders())
        return;
    m_Waited = 0;
    m_Paused = false;
    m_FirstFrame = World::Current().GetClock().GetFrameCount();
    // The rewind writes the start value without callbacks. A tween that has not begun has nothing
    // to rewind.
    if (m_Begun)
        MoveAlone(0, true);
}

void Tween::Complete()
{
    // m_Completing stops a callback that calls Complete again during the move to the end.
    if (m_Completing || m_Complete || m_Loops == kForever || !TakesOrders())
        return;
    m_Completing = true;
    MoveAlone(GetLength());
    m_Completing = false;
}

void Tween::Kill(bool complete)
{
    if (!TakesOrders())
        return;
    if (complete)
        Complete();
    // Complete may already have killed the tween through auto-kill, and then OnKill must not run
    // again. End precedes the callback, so a Kill from inside it does nothing.
    if (IsAlive()) {
        End();
        Guard("Tween callback", [this] { m_OnKill.CallOnce(); });
    }
}

bool Tween::HasLostTarget() const
{
    // A reference without an identity was never set to an object, so a tween with no subject is
    // not taken for one that lost it.
    const auto lost = [](const Ref<Object>& object) { return object.GetIdentity() && !object; };
    return lost(m_Subject) || lost(m_Target);
}

void Tween::End()
{
    m_Alive = false;
    // Makes a move that is still running count as overtaken.
    ++m_Moves;
}

void Tween::Release()
{
    m_Subject = m_Target = nullptr;
    m_CustomEase = nullptr;
    m_OnStart = m_OnUpdate = m_OnLoop = m_OnComplete = m_OnKill = nullptr;
}

void Tween::Advance(double seconds)
{
    if (m_Waited < m_Delay) {
        m_Waited += seconds;
        if (!Clock::HasReached(m_Waited, m_Delay))
            return;
        // Time beyond the delay goes into the movement: with a delay of 0.5, 0.4 waited and a step
        // of 0.25, the tween moves by 0.15.
        seconds = std::max(m_Waited - m_Delay, 0.0);
        m_Waited = m_Delay;
    }
    MoveAlone(m_Elapsed + seconds);
}

void Tween::MoveAlone(double time, bool rewinding)
{
    // Static, so it counts nested moves across all tweens, such as two whose callbacks keep
    // restarting each other.
    static int depth = 0;
    int loopsLeft = kMostLoopsInOneMove;
    const bool moved = Guard("Tween", [&] {
        const DepthLimit limit(depth, kDeepestMove, "tween callbacks");
        MoveTo(time, {.backward = rewinding, .silent = rewinding, .loopsLeft = loopsLeft});
    });
    // A fault ends the tween without OnKill. If a callback restarted the tween, m_Complete is
    // false again and it lives on.
    if (!moved)
        End();
    else if (m_Complete && m_AutoKill)
        Kill();
}

void Tween::MoveTo(double time, Sweep sweep)
{
    ++m_Moves;
    if (!std::exchange(m_Begun, true) && !Notify(m_OnStart, sweep))
        return;

    const double length = GetLength();
    const bool atEnd = !sweep.backward && Clock::HasReached(time, length);
    m_Elapsed = atEnd ? length : time;
    m_Complete = false;

    // With a duration of 2 and 3 loops, time 5 gives loop 2 and phase 0.5. Time 7 is cut to 6 and
    // gives loop 2, phase 1, not the start of a fourth loop. A zero duration has no fraction to
    // compute, so it shows the end going forward and the start going backward.
    double loop = m_Duration > 0 ? std::floor(m_Elapsed / m_Duration) : 0;
    if (m_Loops != kForever)
        loop = atEnd ? m_Loops - 1 : std::min<double>(loop, m_Loops - 1);
    const double phase = atEnd || m_Duration == 0 ? !sweep.backward : m_Elapsed / m_Duration - loop;

    if (CrossLoops(loop, sweep) && ShowPhase(phase, sweep) && Notify(m_OnUpdate, sweep) && atEnd)
        Finish(sweep);
}

bool Tween::CrossLoops(double loop, Sweep sweep)
{
    // Only a sequence has anything at the edge of a loop that must not be jumped over.
    const bool hasSteps = GetKind() == StepKind::Sequence;
    while (m_Loop != loop) {
        const bool backward = loop < m_Loop;
        // Plays the old loop out to its edge, so that steps near it are not missed.
        if (hasSteps && !ShowPhase(backward ? 0 : 1, {backward, sweep.silent, sweep.loopsLeft}))
            return false;
        // Goes one loop at a time while the shared allowance lasts, then jumps straight to the
        // wanted loop, leaving out the OnLoop calls between. ShowPhase reads m_Loop, so it must
        // change between the two calls.
        m_Loop = --sweep.loopsLeft > 0 ? m_Loop + (backward ? -1 : 1) : loop;
        // Puts the playhead at the near edge of the new loop, silently, since this is a reset and
        // not played time.
        if (hasSteps && !ShowPhase(backward ? 1 : 0, {!backward, true, sweep.loopsLeft}))
            return false;
        if (!Notify(m_OnLoop, sweep))
            return false;
    }
    return true;
}

bool Tween::ShowPhase(double phase, Sweep sweep)
{
    // Taken before the custom ease, which is also foreign code and may order this tween about.
    const unsigned move = m_Moves;
    // Odd yoyo loops run mirrored: phase 0.25 becomes 0.75 and the direction flips. Easing comes
    // afterwards, so the way back retraces the same curve.
    if (m_LoopType == LoopType::Yoyo && std::fmod(m_Loop, 2) == 1) {
        phase = 1 - phase;
        sweep.backward = !sweep.backward;
    }
    if (m_CustomEase)
        phase = m_CustomEase(static_cast<float>(phase));
    else if (m_Ease != Ease::Linear)
        phase = Eases::Evaluate(m_Ease, static_cast<float>(phase));

    if (m_Moves == move && IsAlive())
        Show(phase, sweep);
    return m_Moves == move;
}

bool Tween::Notify(const Callback<void()>& callback, Sweep sweep)
{
    const unsigned move = m_Moves;
    if (callback && !sweep.silent && IsAlive())
        Guard("Tween callback", callback);
    return m_Moves == move;
}

void Tween::Finish(Sweep sweep)
{
    // Set before the callbacks, so that a Restart from one of them can clear it for good. Such a
    // Restart in OnLoop also keeps OnComplete from running.
    m_Complete = true;
    if (Notify(m_OnLoop, sweep))
        Notify(m_OnComplete, sweep);
}

void Describe(Type<SequenceStep>& type)
{
    type.Summary("What a sequence is made of.");
    type.Property("kind", &SequenceStep::GetKind);
    type.Property("length", &SequenceStep::GetLength);
}

void Describe(Type<Tween>& type)
{
    type.Summary("A change over time.");
    type.Base<SequenceStep>();
    type.Method("SetEase", Taking<Ease>(&Tween::SetEase));
    type.Method("SetEase", Taking<EaseFunction>(&Tween::SetEase));
    type.Method("SetEase", Taking<const AnimationCurve&>(&Tween::SetEase));
    type.Method("SetDelay", &Tween::SetDelay);
    type.Method("SetLoops", &Tween::SetLoops).Defaults(LoopType::Restart);
    type.Method("SetTarget", &Tween::SetTarget);
    type.Method("SetTiming", &Tween::SetTiming);
    type.Method("SetUnscaled", &Tween::SetUnscaled).Defaults(true);
    type.Method("SetAutoKill", &Tween::SetAutoKill);
    type.Method("SetPreset", &Tween::SetPreset);
    type.Method("OnStart", &Tween::OnStart);
    type.Method("OnUpdate", &Tween::OnUpdate);
    type.Method("OnLoop", &Tween::OnLoop);
    type.Method("OnComplete", &Tween::OnComplete);
    type.Method("OnKill", &Tween::OnKill);
    type.Method("Play", &Tween::Play);
    type.Method("Pause", &Tween::Pause);
    type.Method("Restart", &Tween::Restart);
    type.Method("Complete", &Tween::Complete);
    type.Method("Kill", &Tween::Kill).Defaults(false);
    type.Property("isAlive", &Tween::IsAlive);
    type.Property("isPlaying", &Tween::IsPlaying);
    type.Property("isComplete", &Tween::IsComplete);
    type.Property("target", &Tween::GetTarget);
    type.Property("duration", &Tween::GetDuration);
    type.Property("elapsed", &Tween::GetElapsed);
}

void Describe(Type<TweenPreset>& type)
{
    type.Summary("Settings that several tweens share.");
    type.Constructor();
    type.Field("ease", &TweenPreset::ease);
    type.Field("delay", &TweenPreset::delay);
    type.Field("loops", &TweenPreset::loops);
    type.Field("loopType", &TweenPreset::loopType);
}

} // namespace engine
