/*
 * Plays steps laid out on one time line as a single tween. Place gives each step a start and keeps
 * the entries sorted, while Adopt marks tweens as belonging here so that nothing else takes them.
 * Once playing, Show turns progress into a time and passes it to each step the playhead has
 * reached, in the direction of travel. Each entry remembers which side of it the playhead is on,
 * so a step already passed is not moved again. Ending and releasing reach the tweens inside as
 * well.
 */
#include "kits/tween/Sequence.h"

#include "engine/core/Clock.h"
#include "engine/core/Fault.h"
#include "engine/reflect/Type.h"

namespace engine {

namespace {

constexpr int kDeepestNesting = 16;

} // namespace

// The time is irrelevant, as the step has no length. A silent sweep passes without running the
// function.
void CallbackStep::MoveTo(double, Sweep sweep)
{
    if (m_Callback && !sweep.silent)
        Guard("Tween callback", m_Callback);
}

Sequence::Sequence() : Tween(nullptr, 0, Ease::Linear) {}

Sequence& Sequence::Append(SequenceStep& step)
{
    return Place(step, m_Duration);
}

Sequence& Sequence::Join(SequenceStep& step)
{
    return Place(step, m_LastStart);
}

Sequence& Sequence::AppendInterval(float seconds)
{
    CheckOpen();
    // An interval counts as the thing added last, so a Join after it starts where the pause
    // starts.
    m_LastStart = m_Duration;
    m_Duration += SoundSeconds(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback<void()> callback)
{
    return Append(*New<CallbackStep>(std::move(callback)));
}

// Being inside another sequence also closes this one, because the outer one has already used its
// length and height.
void Sequence::CheckOpen() const
{
    CheckNotInSequence();
    if (m_Begun || !m_Alive)
        throw Fault("steps cannot be added to a sequence that has begun or ended");
}

Sequence& Sequence::Place(SequenceStep& step, double start)
{
    CheckOpen();
    double delay = 0;
    if (auto* tween = dynamic_cast<Tween*>(&step)) {
        // Comes before any change to the layout, so a refused tween leaves the entries and times
        // as they were.
        Adopt(*tween);
        delay = tween->m_Delay;
    }
    // Stored without the delay. After appending a step of length 2 with a delay of 1 to an empty
    // sequence, the step starts at 1 and the sequence lasts 3, but a joined step starts at 0 plus
    // its own delay.
    m_LastStart = start;
    start += delay;
    // Inserted after entries with the same start, so steps that start together run in the order
    // they were added.
    m_Entries.insert(std::ranges::upper_bound(m_Entries, start, {}, &Entry::start), {step, start});
    // A joined step may end before the others do, and must not shorten the whole.
    m_Duration = std::max(m_Duration, start + step.GetLength());
    return *this;
}

void Sequence::Adopt(Tween& tween)
{
    tween.CheckNotInSequence();
    if (&tween == this || tween.m_Begun || !tween.m_Alive || tween.m_Loops == kForever)
        throw Fault("a sequence takes only other tweens, which have neither begun nor ended and are not endless");
    if (const auto* inner = dynamic_cast<const Sequence*>(&tween)) {
        if (inner->m_Height >= kDeepestNesting)
            throw Fault("sequences nested more than {} deep", kDeepestNesting);
        // A sequence without inner ones has height 1, and one that holds it has 2. A sequence of
        // height 16 can still play but cannot be put into another.
        m_Height = std::max(m_Height, inner->m_Height + 1);
    }
    tween.m_InSequence = true;
    m_Tweens.emplace_back(tween);
}

void Sequence::Show(double progress, Sweep sweep)
{
    // Written so that NaN fails the comparison and counts as 0.
    const double time = (progress > 0 ? std::min(progress, 1.0) : 0) * m_Duration;
    // An ease that overshoots or bounces turns the playhead round in the middle of a loop.
    if (!Clock::HasReached(time, m_Time) || !Clock::HasReached(m_Time, time))
        sweep.backward = time < m_Time;
    m_Time = time;

    // A step can run code that moves this sequence again. The count then differs, and this older
    // pass stops.
    const unsigned move = m_Moves;
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count && m_Moves == move; ++i) {
        Entry& entry = m_Entries[sweep.backward ? count - 1 - i : i];
        const bool behind = entry.playhead == (sweep.backward ? Playhead::Before : Playhead::After);
        // Going back, a step is reached from its end. One that starts at 2 and lasts 3 is moved as
        // soon as the time falls to 5.
        const bool reached = sweep.backward ? Clock::HasReached(entry.start + entry.step->GetLength(), time)
                                            : Clock::HasReached(time, entry.start);
        // Asked before each step, because the one before may have destroyed a target.
        if (!behind && reached && IsAlive())
            MoveStep(entry, time - entry.start, sweep);
    }
}

// `time` counts from the step's own start and may lie outside it; the step gets it clamped. A step
// of length 0 goes straight from Before to After, or back, so it fires once in each direction.
void Sequence::MoveStep(Entry& entry, double time, Sweep sweep)
{
    const double length = entry.step->GetLength();
    if (sweep.backward && Clock::HasReached(0, time)) {
        entry.playhead = Playhead::Before;
        time = 0;
    } else if (!sweep.backward && Clock::HasReached(time, length)) {
        entry.playhead = Playhead::After;
    } else {
        entry.playhead = Playhead::Within;
    }
    entry.step->MoveTo(std::clamp(time, 0.0, length), sweep);
}

bool Sequence::HasLostTarget() const
{
    // The call is virtual, so inner sequences ask their own tweens in turn.
    return Tween::HasLostTarget() ||
           std::ranges::any_of(m_Tweens, [](const Ref<Tween>& tween) { return tween->HasLostTarget(); });
}

void Sequence::End()
{
    Tween::End();
    for (const Ref<Tween>& tween : m_Tweens)
        tween->End();
}

void Sequence::Release()
{
    Tween::Release();
    m_Entries.clear();
    // The list is emptied before the loop, so a release that leads back here finds nothing left to
    // do.
    for (const Ref<Tween>& tween : std::exchange(m_Tweens, {}))
        tween->Release();
}

void Describe(Type<CallbackStep>& type)
{
    type.Summary("A step that runs a function when the sequence reaches it.");
    type.Base<SequenceStep>();
    type.Constructor<Callback<void()>>();
}

void Describe(Type<Sequence>& type)
{
    type.Summary("Steps laid out in time, played as one tween.");
    type.Base<Tween>();
    type.Method("Append", &Sequence::Append);
    type.Method("Join", &Sequence::Join);
    type.Method("AppendInterval", &Sequence::AppendInterval);
    type.Method("AppendCallback", &Sequence::AppendCallback);
}

} // namespace engine
