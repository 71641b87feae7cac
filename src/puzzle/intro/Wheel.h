#pragma once

#include "support/Host.h"

namespace engine {
class Animator;
}

namespace host {

class EnterGameController;
class InvokeCells;

/// The character who talks during the intro.
class PerChat final : public Component {
public:
    void OnStart() override;

    Ref<Animator> animator;

private:
    friend void Describe(Type<PerChat>&);
};

/// The intro's wheel. It spins about its own y axis until it is slowed down, then settles at angle 0 and tells the
/// controller.
class CircleTurning final : public Component {
public:
    void SlowDown() { slowDown = true; }

    void OnFrame() override;

    /// Degrees a second.
    float spinSpeed = 5;
    bool slowDown = false;
    float slowAcc = 4.5f;
    Ref<EnterGameController> enterGameController;

    // Scenes store these, and nothing reads them.
    float acc = 0;
    float targetAngle = 180;
    bool goTarget = false;
    float sFixer = 1;
    float vFixer = 1;
    float f = 0.99f;
    float angleY = 0;
    float angleDisdance = 0;

private:
    friend void Describe(Type<CircleTurning>&);

    void Brake();
    void Settle();
};

/// Runs the intro: the key Z opens it, and X stops the wheel.
class EnterGameController final : public Component {
public:
    /// The closing step, once the wheel has settled.
    void Last();

    void OnFrame() override;

    Ref<PerChat> perChat;
    Ref<CircleTurning> circleTurning;
    Ref<InvokeCells> invokeCells;

private:
    friend void Describe(Type<EnterGameController>&);
};

} // namespace host
