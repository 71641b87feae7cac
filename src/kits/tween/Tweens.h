#pragma once

#include "kits/tween/PropertyTween.h"
#include "kits/tween/Sequence.h"

// Where tweens are started. Each starter gives the running tween, for settings to be chained on; keep it in a
// Ref<Tween>. TransformTweens.h, UITweens.h and MediaTweens.h have the ready-made ones.
//
//     Tweens::NewSequence()
//         .Append(TransformTweens::Scale(transform, {2, 2, 1}, 0.1f).SetEase(Ease::OutBack))
//         .Join(UITweens::Fade(group, 0, 0.2f))
//         .AppendCallback([this] { Close(); });

namespace engine {

/// What stands in for the letters that a text tween has not reached yet.
enum class Scramble { None, Letters, Digits };

struct Tweens {
    static Sequence& NewSequence();

    // From what `get` gives when the tween first moves.
    static VectorTween& To(Callback<float()> get, Callback<void(float)> set, float end, float duration);
    static VectorTween& To(Callback<Vector2()> get, Callback<void(Vector2)> set, Vector2 end, float duration);
    static VectorTween& To(Callback<Vector3()> get, Callback<void(Vector3)> set, Vector3 end, float duration);
    static VectorTween& To(Callback<Color()> get, Callback<void(Color)> set, Color end, float duration);
    static VectorTween& ToInteger(Callback<int()> get, Callback<void(int)> set, int end, float duration);

    /// The same for a property of `subject`, which becomes the target. T is a float, an int, a vector or a colour;
    /// `get` and `set` are members of the subject, or functions that take it first.
    template<class Subject, class Get, class Set, class T>
    static VectorTween& Of(Subject& subject, Get get, Set set, T end, float duration)
    {
        const Ref<Subject> held = subject;
        return Start(
            held, [held, get] { return Pack(static_cast<T>(std::invoke(get, *held))); },
            [held, set](Numbers numbers) { std::invoke(set, *held, Unpack(numbers, T())); }, Pack(end), duration);
    }

    static PropertyTween& Custom(Ref<Object> subject, float duration, PropertyTween::Prepare prepare);

    friend void Describe(Type<Tweens>&);

private:
    using Numbers = VectorTween::Numbers;

    static VectorTween& Start(Ref<Object> subject, std::function<Numbers()> get, std::function<void(Numbers)> set,
                              Numbers end, float duration);
    template<class T>
    static VectorTween& Through(Callback<T()> get, Callback<void(T)> set, T end, float duration);

    static Numbers Pack(double number) { return {number, 0, 0, 0}; }
    static Numbers Pack(Vector2 vector) { return {vector, 0, 0}; }
    static Numbers Pack(Vector3 vector) { return {vector, 0}; }
    static Numbers Pack(Color color) { return {color.r, color.g, color.b, color.a}; }
    static int Unpack(Numbers numbers, int) { return RoundToInt(numbers.x); }
    static float Unpack(Numbers numbers, float) { return static_cast<float>(numbers.x); }
    static Vector2 Unpack(Numbers numbers, Vector2) { return Vector2(numbers); }
    static Vector3 Unpack(Numbers numbers, Vector3) { return Vector3(numbers); }
    static Color Unpack(Vector4 numbers, Color) { return {numbers.x, numbers.y, numbers.z, numbers.w}; }
};

/// Tweens that change nothing themselves, and hand each value to a function.
struct ValueTweens {
    static VectorTween& Float(float from, float to, float duration, Callback<void(float)> update);
    /// Reveals the text a character at a time.
    static PropertyTween& Text(const std::string& text, float duration, Callback<void(std::string)> update,
                               Scramble scramble = Scramble::None);
    static Sequence& DelayedCall(float delay, Callback<void()> callback);

    friend void Describe(Type<ValueTweens>&);
};

/// Orders for all the tweens of one target, bar those inside a sequence. Each returns how many there were.
struct TweenControls {
    static int Kill(const Ref<Object>& target, bool complete = false);
    static int Complete(const Ref<Object>& target);
    static int Pause(const Ref<Object>& target);
    static int Play(const Ref<Object>& target);
    static bool IsTweening(const Ref<Object>& target);

    static int KillAll(bool complete = false);
    /// Moves the tweens whose timing is Manual.
    static void Advance(float seconds);

    friend void Describe(Type<TweenControls>&);
};

} // namespace engine
