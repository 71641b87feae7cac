/*
 * Pulses an object's scale between two sizes. OnCreate works out the start and end scale of each
 * axis from the scale the object has then, and shows the first phase. OnFrame adds a fixed amount
 * per frame, and when enough has gathered it moves the phase on and shows it through DealAction,
 * which turns the phase into a share of the way to the end scale.
 */
#include "puzzle/motion/PuzzleAnimation.h"

#include "engine/reflect/Type.h"

namespace host {

// Phases 0.25 and 0.75 both show half of the way. The halves meet without a jump, since 0.5 goes
// to the second one and gives 2 * (1 - 0.5) = 1, the full end scale.
void PuzzleAnimation::DealAction(float phase)
{
    if (phase < 0.5f)
        DealActionBeforeHalf(phase);
    else
        DealActionEndHalf(phase);
}

// An axis that is switched off, and z in any case, gets its original scale back. The share is not
// clamped, so a phase outside 0 to 1 goes past the two scales.
void PuzzleAnimation::ShowScale(float towardEnd)
{
    GetTransform().SetLocalScale({m_X ? LerpUnclamped(m_StartScaleX, m_EndScaleX, towardEnd) : m_OriginScaleX,
                                  m_Y ? LerpUnclamped(m_StartScaleY, m_EndScaleY, towardEnd) : m_OriginScaleY,
                                  m_OriginScaleZ});
}

void PuzzleAnimation::OnCreate()
{
    // Read before DealAction below overwrites it. With m_Y on, a y scale of 2 and the default
    // factors, the pulse runs from 2 to 2.08. The factors are used only here, so later changes to
    // them have no effect on the pulse.
    const Vector3 origin = GetTransform().GetLocalScale();
    m_OriginScaleX = origin.x;
    m_OriginScaleY = origin.y;
    m_OriginScaleZ = origin.z;
    m_StartScaleX = origin.x * (m_X ? m_StartScale : 1);
    m_EndScaleX = origin.x * (m_X ? m_EndScale : 1);
    m_StartScaleY = origin.y * (m_Y ? m_StartScale : 1);
    m_EndScaleY = origin.y * (m_Y ? m_EndScale : 1);
    // Objects with different offsets pulse out of step with each other.
    m_CurrentOffset = offset;
    DealAction(m_CurrentOffset);
}

void PuzzleAnimation::OnFrame()
{
    constexpr float kNominalFrame = 0.016f;
    interval += kNominalFrame;
    // From 0, the first frame gives 0.016 and waits; the second gives 0.032, which moves the phase
    // by 0.032 / 2.5 = 0.0128 and leaves 0.002.
    if (interval < s_Interval)
        return;
    // The remainder counts again in the next step, so a pulse is shorter than m_Time. Scenes are tuned to that.
    m_CurrentOffset += interval / m_Time;
    // What goes beyond 1 is dropped, so each new pulse begins at exactly the start scale.
    if (m_CurrentOffset > 1)
        m_CurrentOffset = 0;
    interval -= s_Interval;
    DealAction(m_CurrentOffset);
}

void Describe(Type<PuzzleAnimation>& type)
{
    type.Summary("A breathing pulse of its object's scale.");
    type.Base<Component>();
    type.Field("m_X", &PuzzleAnimation::m_X);
    type.Field("m_Y", &PuzzleAnimation::m_Y);
    type.Field("m_StartScale", &PuzzleAnimation::m_StartScale);
    type.Field("m_EndScale", &PuzzleAnimation::m_EndScale);
    type.Field("m_Time", &PuzzleAnimation::m_Time);
    type.Field("offset", &PuzzleAnimation::offset).Range(0, 1);
    type.StaticField("s_Interval", &PuzzleAnimation::s_Interval);
    type.Field("interval", &PuzzleAnimation::interval).NotStored();
    type.Field("m_OriginScaleX", &PuzzleAnimation::m_OriginScaleX).NotStored();
    type.Field("m_OriginScaleY", &PuzzleAnimation::m_OriginScaleY).NotStored();
    type.Field("m_OriginScaleZ", &PuzzleAnimation::m_OriginScaleZ).NotStored();
    type.Field("m_StartScaleX", &PuzzleAnimation::m_StartScaleX).NotStored();
    type.Field("m_EndScaleX", &PuzzleAnimation::m_EndScaleX).NotStored();
    type.Field("m_StartScaleY", &PuzzleAnimation::m_StartScaleY).NotStored();
    type.Field("m_EndScaleY", &PuzzleAnimation::m_EndScaleY).NotStored();
    type.Field("m_CurrentOffset", &PuzzleAnimation::m_CurrentOffset).NotStored();
    type.Method("DealAction", &PuzzleAnimation::DealAction);
    type.Method("DealActionBeforeHalf", &PuzzleAnimation::DealActionBeforeHalf);
    type.Method("DealActionEndHalf", &PuzzleAnimation::DealActionEndHalf);
}

} // namespace host
