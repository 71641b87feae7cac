/*
 * Turns each frame's real length into scaled game time, which NextFixedStep, called until it
 * returns false, works off in steps of kFixedStep.
 */
#include "engine/core/Clock.h"

#include "engine/core/Fault.h"

#include <algorithm>

namespace engine {

void Clock::Advance(double realSeconds, bool paused)
{
    ++m_FrameCount;
    m_RealTime += realSeconds;
    m_UnscaledDelta = paused ? 0 : std::min(realSeconds, kLongestFrame);
    m_UnscaledTime += m_UnscaledDelta;
    m_Delta = m_UnscaledDelta * m_TimeScale;
    m_Time += m_Delta;
}

bool Clock::NextFixedStep()
{
    m_InFixedStep = HasReached(m_Time, GetFixedTime() + kFixedStep);
    if (m_InFixedStep)
        ++m_FixedSteps;
    return m_InFixedStep;
}

void Clock::SetTimeScale(double scale)
{
    // Negated as a whole so that NaN, which fails both comparisons, is refused too.
    if (!(scale >= 0 && scale <= 100))
        throw Fault("the time scale must be from 0 to 100, not {}", scale);
    m_TimeScale = scale;
}

} // namespace engine
