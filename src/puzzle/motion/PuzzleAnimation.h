#pragma once

#include "support/Host.h"

namespace host {

/// A breathing pulse of the scale that the object was created with. It counts frames, not time.
class PuzzleAnimation final : public Component {
public:
    static constexpr float s_Interval = 0.03f;

    /// Shows a phase from 0 to 1: out to the end scale in the first half, and back in the second.
    void DealAction(float phase);
    void DealActionBeforeHalf(float phase) { ShowScale(2 * phase); }
    void DealActionEndHalf(float phase) { ShowScale(2 * (1 - phase)); }

    void OnCreate() override;
    void OnFrame() override;

    bool m_X = false;
    bool m_Y = true;
    float m_StartScale = 1;
    float m_EndScale = 1.04f;
    float m_Time = 2.5f;
    /// The phase that it starts at.
    float offset = 0;

private:
    friend void Describe(Type<PuzzleAnimation>&);

    void ShowScale(float towardEnd);

    float interval = 0;
    float m_OriginScaleX = 1, m_OriginScaleY = 1, m_OriginScaleZ = 1;
    float m_StartScaleX = 1, m_EndScaleX = 1;
    float m_StartScaleY = 1, m_EndScaleY = 1;
    float m_CurrentOffset = 0;
};

} // namespace host
