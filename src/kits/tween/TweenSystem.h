#pragma once

#include "engine/scene/World.h"
#include "kits/tween/Tween.h"

namespace engine {

/// Which new tweens play without a call to Play.
enum class TweenAutoPlay { None, Sequences, Properties, All };
/// Faults are always logged. Warnings are for orders that had no effect, and Verbose adds the tweens that end quietly.
enum class TweenLogging { ErrorsOnly, Warnings, Verbose };

/// The world's settings for its tweens.
struct TweenSettings {
    Ease defaultEase = Ease::OutQuad;
    TweenAutoPlay autoPlay = TweenAutoPlay::All;
    TweenLogging logging = TweenLogging::Warnings;

    static TweenSettings& Current();

    friend void Describe(Type<TweenSettings>&);
};

/// Holds the live tweens and advances them, in the order they were started.
class TweenSystem final : public System {
public:
    explicit TweenSystem(World& world);

    template<class T, class... Args>
    T& Start(Args&&... args)
    {
        const Ref<T> tween = New<T>(std::forward<Args>(args)...);
        Add(*tween);
        return *tween;
    }

    void NoteTiming(TweenTiming timing) { m_OtherTimingsUsed |= timing != TweenTiming::Frame; }
    void Advance(TweenTiming timing, double seconds, double unscaledSeconds);

    /// Those that are alive and in no sequence. One started during the visit is left out.
    template<class Visit>
    void ForEach(Visit&& visit)
    {
        for (std::size_t i = 0, count = m_Tweens.size(); i < count; ++i) {
            Tween& tween = *m_Tweens[i];
            if (!tween.m_InSequence && tween.IsAlive())
                visit(tween);
        }
    }

    void Shutdown() override;

    TweenSettings settings;

private:
    void Add(Tween& tween);
    void DropEnded();

    const Clock& m_Clock;
    std::vector<Ref<Tween>> m_Tweens;
    // With these, an ordinary frame walks the tweens once.
    bool m_OtherTimingsUsed = false;
    bool m_AnyToDrop = false;
};

} // namespace engine
