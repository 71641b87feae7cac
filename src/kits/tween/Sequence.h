#pragma once

#include "kits/tween/Tween.h"

#include <vector>

namespace engine {

/// A step that runs a function when the sequence reaches it, from either side.
class CallbackStep final : public SequenceStep {
public:
    explicit CallbackStep(Callback<void()> callback) : m_Callback(std::move(callback)) {}

    StepKind GetKind() const override { return StepKind::Callback; }
    double GetLength() const override { return 0; }

private:
    friend void Describe(Type<CallbackStep>&);

    void MoveTo(double time, Sweep sweep) override;

    Callback<void()> m_Callback;
};

/// Steps laid out in time, played as one tween. It ends quietly when the target of any of them is destroyed.
///
/// Adding raises once the sequence has begun or is itself a step, and for a tween that has begun, has ended, is
/// endless or is in a sequence already.
class Sequence final : public Tween {
public:
    /// Use Tweens::NewSequence, which also plays it.
    Sequence();

    /// Starts when everything added before it has ended.
    Sequence& Append(SequenceStep& step);
    /// Starts with the step or interval added just before it.
    Sequence& Join(SequenceStep& step);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback<void()> callback);

    StepKind GetKind() const override { return StepKind::Sequence; }

private:
    friend void Describe(Type<Sequence>&);

    enum class Playhead { Before, Within, After };

    struct Entry {
        Ref<SequenceStep> step;
        double start;
        Playhead playhead = Playhead::Before;
    };

    void Show(double progress, Sweep sweep) override;
    bool HasLostTarget() const override;
    void End() override;
    void Release() override;

    void CheckOpen() const;
    Sequence& Place(SequenceStep& step, double start);
    void Adopt(Tween& tween);
    static void MoveStep(Entry& entry, double time, Sweep sweep);

    std::vector<Entry> m_Entries; // By start.
    std::vector<Ref<Tween>> m_Tweens;
    double m_LastStart = 0;
    double m_Time = 0; // Within a loop, eased.
    int m_Height = 1;
};

} // namespace engine
