/*
 * Offers the calls that start tweens of plain values, and the orders given to running tweens by
 * target. The starting functions wrap getters and setters, or a blend function, and pass them to
 * TweenSystem, whose list holds the new tween, so callers get a reference. The orders walk that
 * same list through ForEach, which leaves out ended tweens and those in sequences.
 */
#include "kits/tween/Tweens.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Random.h"
#include "kits/tween/TweenSystem.h"

namespace engine {

namespace {

/// Where each UTF-8 character begins, and then where the text ends.
std::vector<std::size_t> FindCharacterEdges(std::string_view text)
{
    // Bytes of the form 10xxxxxx continue a character and are skipped. "aé" takes three bytes and
    // gives the edges 0, 1 and 3; an empty text gives just 0.
    std::vector<std::size_t> edges;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            edges.push_back(i);
    }
    edges.push_back(text.size());
    return edges;
}

std::string MakeScramble(Scramble scramble, std::size_t length)
{
    // With no filler, the shown text grows; otherwise it is padded with one single-byte character
    // for each one still hidden.
    if (scramble == Scramble::None)
        return {};
    std::string text(length, ' ');
    for (char& character : text)
        character =
            static_cast<char>(scramble == Scramble::Digits ? '0' + Random::Range(0, 10) : 'A' + Random::Range(0, 26));
    return text;
}

// Returns how many tweens matched, whether or not the order changed them. A null target matches
// none, so tweens without a target are not reached by it.
int ForEachOf(const Ref<Object>& target, const std::function<void(Tween&)>& order)
{
    int count = 0;
    if (target) {
        // An order may end with the caller's Ref being reassigned.
        GetSystem<TweenSystem>().ForEach([&count, &order, target](Tween& tween) {
            if (tween.GetTarget() == target) {
                ++count;
                order(tween);
            }
        });
    }
    return count;
}

} // namespace

Sequence& Tweens::NewSequence()
{
    return GetSystem<TweenSystem>().Start<Sequence>();
}

PropertyTween& Tweens::Custom(Ref<Object> subject, float duration, PropertyTween::Prepare prepare)
{
    return GetSystem<TweenSystem>().Start<PropertyTween>(std::move(subject), duration, std::move(prepare));
}

VectorTween& Tweens::Start(Ref<Object> subject, std::function<Numbers()> get, std::function<void(Numbers)> set,
                           Numbers end, float duration)
{
    return GetSystem<TweenSystem>().Start<VectorTween>(std::move(subject), std::move(get), std::move(set), end,
                                                       duration);
}

// The body lives in this file, so a further value type needs its own overload here. The subject is
// null, which means that such a tween ends with an object only if SetTarget names one.
template<class T>
VectorTween& Tweens::Through(Callback<T()> get, Callback<void(T)> set, T end, float duration)
{
    // Raised at the call, where the mistake is, and not later when the tween first moves.
    if (!get || !set)
        throw Fault("a tween needs a function to read its value and one to write it");
    return Start(
        nullptr, [get] { return Pack(get()); }, [set](Numbers numbers) { set(Unpack(numbers, T())); }, Pack(end),
        duration);
}

VectorTween& Tweens::To(Callback<float()> get, Callback<void(float)> set, float end, float duration)
{
    return Through(std::move(get), std::move(set), end, duration);
}

VectorTween& Tweens::To(Callback<Vector2()> get, Callback<void(Vector2)> set, Vector2 end, float duration)
{
    return Through(std::move(get), std::move(set), end, duration);
}

VectorTween& Tweens::To(Callback<Vector3()> get, Callback<void(Vector3)> set, Vector3 end, float duration)
{
    return Through(std::move(get), std::move(set), end, duration);
}

VectorTween& Tweens::To(Callback<Color()> get, Callback<void(Color)> set, Color end, float duration)
{
    return Through(std::move(get), std::move(set), end, duration);
}

VectorTween& Tweens::ToInteger(Callback<int()> get, Callback<void(int)> set, int end, float duration)
{
    return Through(std::move(get), std::move(set), end, duration);
}

VectorTween& ValueTweens::Float(float from, float to, float duration, Callback<void(float)> update)
{
    // The getter returns a constant, so the tween starts at `from` whenever it first moves. An
    // empty `update` raises in Through.
    return Tweens::To([from] { return from; }, std::move(update), to, duration);
}

PropertyTween& ValueTweens::Text(const std::string& text, float duration, Callback<void(std::string)> update,
                                 Scramble scramble)
{
    PropertyTween::Blend blend = [text, update, scramble, edges = FindCharacterEdges(text)](float progress) {
        // There is one edge more than there are characters, so edges[count] is the end of the
        // text.
        const std::size_t count = edges.size() - 1;
        // An ease may overshoot, and without the clamp the index could leave the edges. For
        // "héllo", progress 0.5 gives 2.5, cut to 2; edges[2] is 3, so the bytes of "hé" are shown
        // and 3 characters remain to scramble.
        const auto shown = static_cast<std::size_t>(Clamp01(progress) * static_cast<double>(count));
        update(text.substr(0, edges[shown]) + MakeScramble(scramble, count - shown));
    };
    // Nothing is read from an object at the start, so preparing just hands out a copy of the
    // finished blend.
    return Tweens::Custom(nullptr, duration, [blend = std::move(blend)] { return blend; });
}

Sequence& ValueTweens::DelayedCall(float delay, Callback<void()> callback)
{
    // The wait is a step inside the sequence, not its delay, so killing the returned sequence
    // during the wait drops the call.
    return Tweens::NewSequence().AppendInterval(delay).AppendCallback(std::move(callback));
}

int TweenControls::Kill(const Ref<Object>& target, bool complete)
{
    return ForEachOf(target, [complete](Tween& tween) { tween.Kill(complete); });
}

int TweenControls::Complete(const Ref<Object>& target)
{
    // Endless tweens are counted too, although Tween::Complete leaves them as they are.
    return ForEachOf(target, &Tween::Complete);
}

int TweenControls::Pause(const Ref<Object>& target)
{
    return ForEachOf(target, &Tween::Pause);
}

int TweenControls::Play(const Ref<Object>& target)
{
    return ForEachOf(target, &Tween::Play);
}

bool TweenControls::IsTweening(const Ref<Object>& target)
{
    bool playing = false;
    // Tweens that are paused, or complete but kept, do not count as playing.
    ForEachOf(target, [&playing](Tween& tween) { playing |= tween.IsPlaying(); });
    return playing;
}

int TweenControls::KillAll(bool complete)
{
    int count = 0;
    // Killing only marks a tween as ended and leaves the list alone, so the walk can go on. Tweens
    // started by OnKill callbacks meanwhile are neither killed nor counted.
    GetSystem<TweenSystem>().ForEach([&count, complete](Tween& tween) {
        ++count;
        tween.Kill(complete);
    });
    return count;
}

void TweenControls::Advance(float seconds)
{
    // The finite test also catches NaN, which the comparison alone would let through.
    if (!std::isfinite(seconds) || seconds < 0)
        throw Fault("tweens cannot advance by {} seconds", seconds);
    // Moves only tweens set to Manual. Both times are equal, so SetUnscaled makes no difference to
    // them.
    GetSystem<TweenSystem>().Advance(TweenTiming::Manual, seconds, seconds);
}

void Describe(Type<Tweens>& type)
{
    type.Summary("Starts tweens of values that functions get and set, and sequences.");
    type.StaticMethod("NewSequence", &Tweens::NewSequence);
    // To is overloaded, so each registration spells out the argument types to pick one.
    type.StaticMethod("To", Taking<Callback<float()>, Callback<void(float)>, float, float>(&Tweens::To));
    type.StaticMethod("To", Taking<Callback<Vector2()>, Callback<void(Vector2)>, Vector2, float>(&Tweens::To));
    type.StaticMethod("To", Taking<Callback<Vector3()>, Callback<void(Vector3)>, Vector3, float>(&Tweens::To));
    type.StaticMethod("To", Taking<Callback<Color()>, Callback<void(Color)>, Color, float>(&Tweens::To));
    type.StaticMethod("ToInteger", &Tweens::ToInteger);
}

void Describe(Type<ValueTweens>& type)
{
    type.Summary("Tweens that change nothing themselves, and hand each value to a function.");
    type.StaticMethod("Float", &ValueTweens::Float);
    type.StaticMethod("Text", &ValueTweens::Text).Defaults(Scramble::None);
    type.StaticMethod("DelayedCall", &ValueTweens::DelayedCall);
}

void Describe(Type<TweenControls>& type)
{
    type.Summary("Orders for all the tweens of one target.");
    type.StaticMethod("Kill", &TweenControls::Kill).Defaults(false);
    type.StaticMethod("Complete", &TweenControls::Complete);
    type.StaticMethod("Pause", &TweenControls::Pause);
    type.StaticMethod("Play", &TweenControls::Play);
    type.StaticMethod("IsTweening", &TweenControls::IsTweening);
    type.StaticMethod("KillAll", &TweenControls::KillAll).Defaults(false);
    type.StaticMethod("Advance", &TweenControls::Advance);
}

} // namespace engine
