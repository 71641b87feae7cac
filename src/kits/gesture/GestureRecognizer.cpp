/*
 * Turns the Hand of each frame into gesture reports. Process decides whether the number of fingers
 * fits, starts or stops tracking, and passes the frame to the Track of the concrete recognizer,
 * which calls Report when its own condition is met. Each report invokes listeners, and these may
 * remove the recognizer on the spot, so state is tested again after a report rather than
 * remembered. The mouse wheel takes another way, through Idle, and runs a whole pinch in one
 * frame.
 */
#include "kits/gesture/GestureRecognizer.h"

#include "engine/input/Input.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Screen.h"
#include "kits/gesture/Gestures.h"
#include "kits/gesture/Hand.h"

namespace engine {
namespace {

// Two notches up scale by 1.1 * 1.1 = 1.21, one notch down by about 0.91.
constexpr float kScalePerNotch = 1.1f;
/// Fingers nearer to their middle than this many pixels count as this near, so that no ratio is 0 or endless.
constexpr float kLeastSpread = 1;

double Now()
{
    // Unscaled, so that slowing or pausing the game does not stretch the time limits of gestures.
    return World::Current().GetClock().GetUnscaledTime();
}

} // namespace

float GestureRecognizer::ToPixels(float inches)
{
    return inches * GetSystem<Screen>().dpi;
}

float GestureRecognizer::GetSecondsDown() const
{
    return static_cast<float>(Now() - m_StartTime);
}

void GestureRecognizer::Process(const Hand& hand)
{
    // Ended and Failed therefore last only until the next frame is processed.
    if (!HasBegun())
        m_State = GestureState::Possible;
    // A maximum below the minimum counts as the minimum: with 2 and 1, exactly two fingers fit.
    const bool fits = hand.count >= std::max(minTouches, 1) && hand.count <= std::max(minTouches, maxTouches);
    if (!fits || hand.canceled) {
        StopTracking(hand.canceled ? GestureState::Failed : GestureState::Ended);
        if (hand.count == 0)
            Idle();
        return;
    }

    if (m_Tracking) {
        m_Focus = hand.focus;
        m_Offset += hand.movement;
    } else if (hand.landed > 0) {
        // Only a landing starts tracking, so fingers left over from a finished gesture do not
        // start another one.
        StartTracking(hand.focus);
    } else {
        return;
    }
    Track(hand);
    // Fingers that leave are still in `count`, so Track has seen their last frame before this.
    // When one of two needed fingers lifts, 2 - 1 is below 2 and the gesture ends.
    if (hand.count - hand.left < std::max(minTouches, 1))
        StopTracking();
}

void GestureRecognizer::StartTracking(Vector2 focus)
{
    m_Tracking = true;
    m_StartTime = Now();
    m_Focus = m_StartFocus = focus;
    m_Offset = m_ReportedOffset = {};
}

void GestureRecognizer::Report(GestureState state)
{
    if (!m_Tracking)
        return;
    m_State = state;
    // With 5 reported and an offset of 8, the delta is 3 and 8 counts as reported. Other states
    // leave the reported offset alone, so movement made before Began arrives with the first
    // Executing.
    m_Delta = state == GestureState::Executing ? m_Offset - std::exchange(m_ReportedOffset, m_Offset) : Vector2();
    stateChanged.Invoke(this);
}

void GestureRecognizer::StopTracking(GestureState state)
{
    if (HasBegun())
        Report(state);
    // Cleared after the report, which would otherwise be swallowed.
    m_Tracking = false;
}

void GestureRecognizer::Reset()
{
    m_Tracking = false;
    m_State = GestureState::Possible;
}

void TapGestureRecognizer::Track(const Hand& hand)
{
    if (HasMovedOver(tolerance) || GetSecondsDown() > maxDuration || Gestures::IsLongPressUnderWay()) {
        StopTracking();
    } else if (hand.left > 0) {
        // A tap never passes through Began, so the call after this one reports nothing more.
        Report(GestureState::Ended);
        StopTracking();
    }
}

void LongPressGestureRecognizer::Track(const Hand&)
{
    if (HasBegun()) {
        if (HasUnreportedMovement())
            Report(GestureState::Executing);
    } else if (HasMovedOver(tolerance)) {
        StopTracking();
    } else if (Clock::HasReached(GetSecondsDown(), minDuration)) {
        // Makes taps on the same touch give up, even those whose maxDuration is longer.
        Gestures::NoteLongPress();
        Report(GestureState::Began);
    }
}

void PanGestureRecognizer::Track(const Hand&)
{
    if (!HasBegun() && HasMovedOver(threshold))
        Report(GestureState::Began);
    // Not an else: the frame that begins the pan also delivers its movement so far. HasBegun is
    // asked again because a listener may have removed the recognizer during Began.
    if (HasBegun() && HasUnreportedMovement())
        Report(GestureState::Executing);
}

void ScaleGestureRecognizer::Track(const Hand& hand)
{
    if (!HasBegun() && hand.landed > 0) {
        m_Total = m_Reported = 1;
        return;
    }
    const float spread = std::max(hand.spread, kLeastSpread);
    // A product of frame-to-frame ratios: spreads of 100, 110 and 121 give 1.1 * 1.1 = 1.21. Each
    // ratio compares the same fingers, so one that joins causes no jump.
    m_Total *= spread / std::max(hand.lastSpread, kLeastSpread);
    // Dividing by the total gives back the spread at the start: 121 / 1.21 = 100, a change of 21
    // pixels.
    if (!HasBegun() && std::abs(spread - spread / m_Total) > ToPixels(threshold))
        Report(GestureState::Began);
    if (HasBegun() && m_Total != m_Reported)
        ReportGrowth();
}

void ScaleGestureRecognizer::Idle()
{
    const float notches = Input::GetScroll().y;
    if (notches == 0)
        return;
    // Report needs tracking to be on, even for a gesture that is over within this call.
    StartTracking(Vector2(Input::GetMousePosition()));
    m_Total = std::pow(kScalePerNotch, notches);
    m_Reported = 1;
    Report(GestureState::Began);
    ReportGrowth();
    StopTracking();
}

void ScaleGestureRecognizer::ReportGrowth()
{
    // If 1.1 was reported and the total is now 1.21, the factor is 1.1. The factors of a gesture
    // thus multiply up to its total.
    m_Factor = m_Total / std::exchange(m_Reported, m_Total);
    Report(GestureState::Executing);
}

void Describe(Type<GestureRecognizer>& type)
{
    type.Summary("Watches the whole screen for one kind of gesture.");
    type.Property("state", &GestureRecognizer::GetState);
    type.Property("focus", &GestureRecognizer::GetFocus);
    type.Property("startFocus", &GestureRecognizer::GetStartFocus);
    type.Property("delta", &GestureRecognizer::GetDelta);
    type.Property("offset", &GestureRecognizer::GetOffset);
    type.Field("stateChanged", &GestureRecognizer::stateChanged);
    type.Field("minTouches", &GestureRecognizer::minTouches);
    type.Field("maxTouches", &GestureRecognizer::maxTouches);
}

void Describe(Type<TapGestureRecognizer>& type)
{
    type.Summary("Recognizes taps.");
    type.Base<GestureRecognizer>();
    type.Constructor<>();
    type.Field("maxDuration", &TapGestureRecognizer::maxDuration);
    type.Field("tolerance", &TapGestureRecognizer::tolerance);
}

void Describe(Type<LongPressGestureRecognizer>& type)
{
    type.Summary("Recognizes fingers that rest long enough; after that they may move freely.");
    type.Base<GestureRecognizer>();
    type.Constructor<>();
    type.Field("minDuration", &LongPressGestureRecognizer::minDuration);
    type.Field("tolerance", &LongPressGestureRecognizer::tolerance);
}

void Describe(Type<PanGestureRecognizer>& type)
{
    type.Summary("Recognizes fingers that move together across the screen.");
    type.Base<GestureRecognizer>();
    type.Constructor<>();
    type.Field("threshold", &PanGestureRecognizer::threshold);
}

void Describe(Type<ScaleGestureRecognizer>& type)
{
    type.Summary("Recognizes a pinch, or a turn of the mouse wheel.");
    type.Base<GestureRecognizer>();
    type.Constructor<>();
    type.Field("threshold", &ScaleGestureRecognizer::threshold);
    type.Property("scaleFactor", &ScaleGestureRecognizer::GetScaleFactor);
    type.Property("totalScale", &ScaleGestureRecognizer::GetTotalScale);
}

} // namespace engine
