#pragma once

#include "support/Host.h"

namespace engine {
class Sequence;
class Tween;
} // namespace engine

namespace host {

/// Swings to both sides of the pose that it was enabled in, and glides back to that when it is disabled.
class SwingingLoop : public Component {
public:
    void OnDisable() override;
    void OnDestroy() override { Stop(); }

    /// Seconds for each stroke.
    float moveTime = 0;
    bool hasRandomStPos = true;

protected:
    /// Between two offsets from the recorded pose, in a random order.
    void Swing(float lower, float upper);
    void Stop();

    /// The one that runs.
    Ref<Sequence> sq;

private:
    /// Of `moveTime`, to that offset from the recorded pose.
    virtual Tween& StrokeTo(float offset) = 0;
};

/// Turns about its local z axis.
class LoopCircle final : public SwingingLoop {
public:
    void OnEnable() override;

    /// In degrees.
    float leftRadius = 0;
    float rightRadius = 0;

private:
    friend void Describe(Type<LoopCircle>&);

    Tween& StrokeTo(float degrees) override;
    Quaternion TurnedBy(float degrees) const { return oriRotate * FromEuler({0, 0, degrees}); }

    Quaternion oriRotate;
};

/// Moves along one local axis, and leaves the others alone.
class LoopMoveAnimation final : public SwingingLoop {
public:
    enum class MoveDirection { Horizontal, Vertical };

    void OnEnable() override;

    float upDis = 0;
    float downDis = 0;
    MoveDirection dir = MoveDirection::Vertical;

private:
    friend void Describe(Type<LoopMoveAnimation>&);

    Tween& StrokeTo(float distance) override;

    Vector3 oriPos;
    bool m_Horizontal = false; // As it was when enabled: the way back is along the same axis.
};

} // namespace host
