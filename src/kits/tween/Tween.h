#pragma once

#include "kits/tween/Ease.h"

namespace engine {

class AnimationCurve;
class TweenPreset;

enum class StepKind { Property, Sequence, Callback };
enum class LoopType { Restart, Yoyo };
/// When a tween advances: in the tweens' turn of a frame, after the animators, in each fixed step, or only by
/// TweenControls::Advance.
enum class TweenTiming { Frame, Late, FixedStep, Manual };

/// What a sequence is made of.
class SequenceStep : public Object {
public:
    virtual StepKind GetKind() const = 0;
    /// With all its loops, without its delay. Infinite for an endless tween.
    virtual double GetLength() const = 0;

protected:
    friend class Sequence;

    /// One movement of a playhead, handed down to the steps that it passes.
    struct Sweep {
        bool backward;
        /// Values are written but no callback runs, as when a loop goes back to its start.
        bool silent;
        /// Shared by all the steps, so that tiny loops inside tiny loops cannot stall a frame.
        int& loopsLeft;
    };

    virtual void MoveTo(double time, Sweep sweep) = 0;

private:
    friend void Describe(Type<SequenceStep>&);
};

/// A change over time. It plays without being asked to, reads its start value when it first moves, and ends when it
/// is complete, when it is killed, or, quietly, when its target is destroyed. An ended tween can still be held and
/// told anything, to no effect.
///
/// A callback may do anything, to this tween too. A fault in one is logged and the tween goes on; a fault in reading
/// or writing the value ends it. A C++ callback that captures `this` needs `this`, or part of its object, as a target.
class Tween : public SequenceStep {
public:
    static constexpr int kForever = -1;

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction ease);
    /// The curve's last key is the end of the tween.
    Tween& SetEase(const AnimationCurve& curve);
    /// These two raise once the tween is in a sequence, which has laid out its time by then.
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// What TweenControls finds it by. The tween ends with this, and still also with the thing that it changes.
    Tween& SetTarget(Ref<Object> target);
    Tween& SetTiming(TweenTiming timing);
    Tween& SetUnscaled(bool ignoresTimeScale = true);
    /// Without it a complete tween stays, to be restarted, until it is killed.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetPreset(const TweenPreset& preset);

    /// Once, after the delay.
    Tween& OnStart(Callback<void()> callback);
    Tween& OnUpdate(Callback<void()> callback);
    /// At the end of each loop, the last included.
    Tween& OnLoop(Callback<void()> callback);
    Tween& OnComplete(Callback<void()> callback);
    /// When it completes or is killed on its own, outside any sequence.
    Tween& OnKill(Callback<void()> callback);

    // A tween in a sequence obeys only the sequence.
    Tween& Play();
    Tween& Pause();
    /// From the start value that it first read, after its delay.
    void Restart();
    /// Goes to the end at once, running every callback on the way. An endless tween has no end to go to.
    void Complete();
    void Kill(bool complete = false);

    bool IsAlive() const { return m_Alive && !HasLostTarget(); }
    bool IsPlaying() const { return IsAlive() && !m_Paused && !m_Complete; }
    bool IsComplete() const { return m_Complete; }
    const Ref<Object>& GetTarget() const { return m_Target; }
    /// Of one loop.
    double GetDuration() const { return m_Duration; }
    double GetLength() const override;
    double GetElapsed() const { return m_Elapsed; }

protected:
    /// `subject` is the thing that it changes, if that is an object.
    Tween(Ref<Object> subject, float duration, Ease ease);

    /// `progress` is eased, and 0 and 1 are the two ends of a loop.
    virtual void Show(double progress, Sweep sweep) = 0;
    virtual bool HasLostTarget() const;
    virtual void End();
    /// Drops what may hold the tween in turn. Never called while any of that is running.
    virtual void Release();

private:
    friend class Sequence;
    friend class TweenSystem;
    friend void Describe(Type<Tween>&);

    /// Finite and not negative.
    static double SoundSeconds(float seconds);

    void Advance(double seconds);
    void MoveTo(double time, Sweep sweep) final;
    void MoveAlone(double time, bool rewinding = false);
    void Finish(Sweep sweep);
    // These three return false when the move has been overtaken.
    bool CrossLoops(double loop, Sweep sweep);
    bool ShowPhase(double phase, Sweep sweep);
    bool Notify(const Callback<void()>& callback, Sweep sweep);

    bool TakesOrders() const;
    void CheckNotInSequence() const;
    Tween& Keep(Callback<void()>& slot, Callback<void()> callback);

    Ref<Object> m_Subject;
    Ref<Object> m_Target;
    EaseFunction m_CustomEase;
    Callback<void()> m_OnStart, m_OnUpdate, m_OnLoop, m_OnComplete, m_OnKill;
    double m_Duration;
    double m_Delay = 0;
    double m_Waited = 0;
    double m_Elapsed = 0;
    double m_Loop = 0; // A whole number, but an endless tween outgrows any integer.
    int m_Loops = 1;
    int m_FirstFrame = 0;
    unsigned m_Moves = 0; // A move that finds this changed after a callback has been overtaken, and stops.
    Ease m_Ease;
    LoopType m_LoopType = LoopType::Restart;
    TweenTiming m_Timing = TweenTiming::Frame;
    bool m_Alive = true;
    bool m_Paused = false;
    bool m_Begun = false;
    bool m_Completing = false;
    bool m_Complete = false;
    bool m_AutoKill = true;
    bool m_Unscaled = false;
    bool m_InSequence = false;
};

/// Settings that several tweens share.
class TweenPreset : public Object {
public:
    Ease ease = Ease::OutQuad;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;

    friend void Describe(Type<TweenPreset>&);
};

} // namespace engine
