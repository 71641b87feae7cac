/*
 * Keeps a number between two limits and maps it to anchors, and maps pointer positions back to it.
 * Presses and drags become a fraction of the track, which SetNormalizedValue turns into a value;
 * SetValue then limits it and raises the event if it differs. Layout is only marked dirty at that
 * point, and RebuildLayout later places the fill and the handle. The limits and the direction are
 * public fields, so OnFrame compares the whole look with the one last laid out to catch changes
 * that went through no setter.
 */
#include "engine/ui/Slider.h"

#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Slider::SetValue(float value)
{
    // The comparison is between limited values: with limits 0 and 1 and a value of 1, setting 5
    // raises nothing.
    const float before = GetValue();
    SetValueWithoutNotify(value);
    if (GetValue() != before)
        onValueChanged.Invoke(GetValue());
}

void Slider::SetValueWithoutNotify(float value)
{
    m_Value = Constrain(value);
    SetLayoutDirty();
}

float Slider::GetNormalizedValue() const
{
    return InverseLerp(minValue, maxValue, GetValue());
}

void Slider::SetNormalizedValue(float fraction)
{
    SetValue(Lerp(minValue, maxValue, fraction));
}

void Slider::OnFrame()
{
    Selectable::OnFrame();
    if (GetLook() != m_Shown)
        SetLayoutDirty();
}

void Slider::RebuildLayout()
{
    m_Shown = GetLook();
    // For RightToLeft at fraction 0.3, the handle sits at 0.7 and an unfilled image's anchors run
    // from 0.7 to 1.
    const float at = IsReversed() ? 1 - m_Shown.fraction : m_Shown.fraction;
    if (fillRect) {
        const Ref<Image> image = fillRect->GetComponent<Image>();
        if (image && image->GetImageType() == Image::ImageType::Filled) {
            image->SetFillAmount(m_Shown.fraction);
            PlaceBetween(*fillRect, 0, 1);
        } else {
            PlaceBetween(*fillRect, IsReversed() ? at : 0, IsReversed() ? 1 : at);
        }
    }
    if (handleRect)
        PlaceBetween(*handleRect, at, at);
}

void Slider::OnPointerDown(PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    // The base handler does not report whether it took the press, so the test is repeated here.
    if (!Accepts(event))
        return;
    const std::optional<float> fraction = FindFractionAt(event);
    if (!fraction)
        return;
    const bool onHandle = handleRect && handleRect->ContainsScreenPoint(event.position, event.pressHit.camera);
    // A handle at 0.5 pressed at 0.47 gives an offset of 0.03, so a drag to 0.57 sets 0.6. A press
    // elsewhere jumps there and clears the offset of the last grip.
    m_GripOffset = onHandle ? GetNormalizedValue() - *fraction : 0;
    if (!onHandle)
        SetNormalizedValue(*fraction);
}

void Slider::OnDrag(PointerEvent& event)
{
    if (!Accepts(event))
        return;
    if (const std::optional<float> fraction = FindFractionAt(event))
        SetNormalizedValue(*fraction + m_GripOffset);
}

float Slider::Constrain(float value) const
{
    // A NaN fails the comparison and so becomes minValue.
    const float limited = value > minValue ? std::min(value, maxValue) : minValue;
    return wholeNumbers ? std::round(limited) : limited;
}

int Slider::GetAxis() const
{
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
}

bool Slider::IsReversed() const
{
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

std::optional<float> Slider::FindFractionAt(const PointerEvent& event) const
{
    // Anchors are fractions of the parent, so the pointer must be measured on the parent of the
    // part that is placed.
    const Ref<UIRect>& part = handleRect ? handleRect : fillRect;
    const Ref<UIRect> area = part ? part->GetParentUIRect() : nullptr;
    const UIRect& track = area ? *area : GetUIRect();
    const std::optional<Vector2> point = track.ScreenToLocalPoint(event.position, event.pressHit.camera);
    const float length = track.GetRect().Size()[GetAxis()];
    if (!point || length <= 0)
        return std::nullopt;
    // On a track from -100 with length 200, a point at -50 gives 0.25, or 0.75 when reversed. A
    // pointer past the ends gives less than 0 or more than 1; Constrain limits the value later.
    const float along = (*point - track.GetRect().Min())[GetAxis()] / length;
    return IsReversed() ? 1 - along : along;
}

void Slider::PlaceBetween(UIRect& rect, float from, float to) const
{
    // Across the slider's axis the part spans its whole parent. Where from equals to, as for the
    // handle, the anchors add no length along the axis and the size delta alone gives it.
    Vector2 min(0, 0);
    Vector2 max(1, 1);
    min[GetAxis()] = from;
    max[GetAxis()] = to;
    rect.SetAnchorMin(min);
    rect.SetAnchorMax(max);
}

void Describe(Type<Slider>& type)
{
    type.Summary("A value between two limits, shown by a fill and a handle.");
    using Direction = Slider::Direction;
    type.Base<Selectable>();
    type.Enum<Direction>("Direction",
                         {{"LeftToRight", Direction::LeftToRight},
                          {"RightToLeft", Direction::RightToLeft},
                          {"BottomToTop", Direction::BottomToTop},
                          {"TopToBottom", Direction::TopToBottom}},
                         "Which way a slider's value grows.");
    type.Field("fillRect", &Slider::fillRect);
    type.Field("handleRect", &Slider::handleRect);
    type.Field("direction", &Slider::direction);
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("wholeNumbers", &Slider::wholeNumbers);
    type.Property("value", &Slider::GetValue,
                  [](Slider& slider, float value) {
                      // A file may give the value before the limits, and loading is no change to tell anyone of.
                      if (slider.GetSceneObject().IsDormant())
                          slider.m_Value = value;
                      else
                          slider.SetValue(value);
                  })
        .Stored();
    type.Property("normalizedValue", &Slider::GetNormalizedValue, &Slider::SetNormalizedValue);
    type.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    type.Field("onValueChanged", &Slider::onValueChanged);
}

} // namespace engine
