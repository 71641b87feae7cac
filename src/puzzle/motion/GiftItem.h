#pragma once

#include "support/Host.h"

namespace host {

/// A reward that flies along a curve, in front of the UI.
class GiftItem final : public Component {
public:
    /// Raises, and changes nothing, when the object has no trail renderer or the curve is not finite.
    void Fly(Vector3 targetPos, float curveHeight, bool destroy);
    Vector3 CalculateBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) const;

    void OnFrame() override;

    // These three are only for the scripts.
    std::optional<std::string> giftId;
    int type = 1;
    int count = 1;

    float duration = 0.5f;
    Event<> FlyFinish;

private:
    friend void Describe(Type<GiftItem>&);

    void BringToFront();

    Vector3 m_OriginPos;
    Vector3 m_TargetPos;
    Vector3 m_ControlPos;
    float elapsedTime = 0;
    bool m_IsFly = false;
    bool m_Destroy = false;
};

} // namespace host
