/*
 * Counts a displayed number toward a target while its object swells and shrinks back. AnimateTo
 * starts two tweens, one on the scale and one that steps the number through SetCurrentValue, which
 * also rewrites the text. Both are tied to the transform, which is how StopTween and OnDestroy
 * reach them.
 */
#include "puzzle/decor/TweenNum.h"

#include "engine/reflect/Type.h"
#include "engine/ui/text/WorldText.h"
#include "kits/tween/TransformTweens.h"

namespace host {

// Needs a WorldText on the same object, as its result is used without a test, and this runs for
// each step of the count.
void TweenNum::SetCurrentValue(int value)
{
    currentValue = value;
    GetComponent<WorldText>()->SetText(std::to_string(value));
}

std::vector<Ref<Tween>> TweenNum::AnimateTo(int targetValue, float duration)
{
    Tween& swell = TransformTweens::Scale(GetTransform(), Vector3(targetScale), duration);
    // Two yoyo loops mean one way out and one way back. With a duration of 1 the scale peaks at 1
    // second, just as the number arrives, and is back at 2.
    swell.SetLoops(2, LoopType::Yoyo).SetEase(Ease::OutCubic);
    Tween& count = Tweens::Of(*this, &TweenNum::GetCurrentValue, &TweenNum::SetCurrentValue, targetValue, duration);
    // The count acts on this component, so it is given the transform as target by hand. Without
    // that, killing the transform's tweens would miss it.
    count.SetEase(Ease::OutQuad).SetTarget(GetTransform());
    return {swell, count};
}

void TweenNum::StopTween()
{
    TweenControls::Kill(GetTransform());
    // A killed swell stays at whatever scale it had reached, so the scale is reset here. The
    // number is left where the count stopped.
    GetTransform().SetLocalScale({1, 1, 1});
}

void TweenNum::OnDestroy()
{
    // A count still running would go on calling the setter of a component that is being destroyed.
    TweenControls::Kill(GetTransform());
}

void Describe(Type<TweenNum>& type)
{
    type.Summary("A number in the world text of its object, which swells as it counts.");
    type.Base<Component>();
    // Differs from the CurrentValue property by more than its case: writing the field leaves the
    // shown text unchanged, while the property goes through the setter and updates it.
    type.Field("currentValue", &TweenNum::currentValue);
    type.Field("targetScale", &TweenNum::targetScale);
    type.Property("CurrentValue", &TweenNum::GetCurrentValue, &TweenNum::SetCurrentValue);
    type.Method("AnimateTo", &TweenNum::AnimateTo);
    type.Method("StopTween", &TweenNum::StopTween);
}

} // namespace host
