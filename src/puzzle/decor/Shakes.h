#pragma once

#include "support/Host.h"

namespace host {

/// Jitters round the place where it started. The jitter grows for `addDegreeTime` seconds, and dies down as fast.
class ObjectShake final : public Component {
public:
    // Each call draws anew.
    float GetX() const { return Shaken(0); }
    float GetY() const { return Shaken(1); }
    float GetZ() const { return Shaken(2); }

    void OnStart() override { originPosition = GetTransform().GetLocalPosition(); }
    void OnFrame() override;

    bool isEnable = true;
    /// The reach gained in each second, not the full reach.
    Vector3 shakedegree{0.1f, 0.1f, 0.1f};
    float addDegreeTime = 2;
    Vector3 originPosition;
    float timeCount = 0;

private:
    friend void Describe(Type<ObjectShake>&);

    float Shaken(int axis) const;
};

/// Shakes its object at every tap.
class ScreenShake final : public Component {
public:
    void OnFrame() override;

    float shakeAmount = 0.1f;

private:
    friend void Describe(Type<ScreenShake>&);
};

} // namespace host
