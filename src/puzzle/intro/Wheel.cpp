/*
 * Runs the intro from two key presses to its closing step. Z starts the entrance animations, and X
 * raises a flag on the wheel, whose own frame step then takes off speed until none is left. A
 * tween turns the wheel to its rest angle and, when complete, calls back into the controller for
 * the ending. Controller and wheel refer to each other, so both references must be set.
 */
#include "puzzle/intro/Wheel.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Time.h"
#include "kits/tween/TransformTweens.h"
#include "puzzle/intro/Cells.h"

namespace host {

void PerChat::OnStart()
{
    animator = GetComponent<Animator>();
}

void CircleTurning::OnFrame()
{
    // Braking comes before the turn, so the frame that reaches zero speed adds no rotation to the
    // settling tween.
    if (slowDown)
        Brake();
    GetTransform().Rotate({0, spinSpeed * Time::Delta(), 0});
}

void CircleTurning::Brake()
{
    // With the defaults of 5 and 4.5 the wheel stops after about 1.1 seconds, some 2.8 degrees
    // further on.
    spinSpeed -= slowAcc * Time::Delta();
    if (spinSpeed > 0)
        return;
    // The last step usually overshoots zero, and a negative speed would turn the wheel backwards.
    spinSpeed = 0;
    // Were this left set, the next frame would brake again and start another tween.
    slowDown = false;
    Settle();
}

void CircleTurning::Settle()
{
    constexpr float kSeconds = 2.5f;
    const Vector3 angles = GetTransform().GetEulerAngles();
    // Only y goes to 0. The other two angles are kept as read, so a tilted wheel stays tilted.
    TransformTweens::Rotate(GetTransform(), {angles.x, 0, angles.z}, kSeconds)
        .SetEase(Ease::InOutCubic)
        .SetTarget(this)
        .OnComplete([this] {
            LogInfo("CircleTurning Slow Down Complete ");
            enterGameController->Last();
        });
}

void EnterGameController::OnFrame()
{
    if (Input::WasKeyPressed(Key::Z)) {
        circleTurning->GetComponent<Animator>()->Play("CircleStart");
        perChat->animator->Play("PerChatShow");
        // The wheel and the character start at once, while each cell waits out its own random
        // delay.
        invokeCells->InvokeAllCells();
    }
    if (Input::WasKeyPressed(Key::X)) {
        circleTurning->SlowDown();
        perChat->animator->Play("PerChatSay2");
    }
}

void EnterGameController::Last()
{
    invokeCells->BigAllCells();
    perChat->animator->Play("PerChatMove");
}

void Describe(Type<PerChat>& type)
{
    type.Summary("The character who talks during the intro.");
    type.Base<Component>();
    type.Field("animator", &PerChat::animator);
}

void Describe(Type<CircleTurning>& type)
{
    type.Summary("The intro's wheel, which spins until it is slowed down and then settles.");
    type.Base<Component>();
    type.Field("spinSpeed", &CircleTurning::spinSpeed);
    type.Field("slowDown", &CircleTurning::slowDown);
    type.Field("slowAcc", &CircleTurning::slowAcc);
    type.Field("enterGameController", &CircleTurning::enterGameController);
    type.Field("acc", &CircleTurning::acc);
    type.Field("targetAngle", &CircleTurning::targetAngle);
    type.Field("goTarget", &CircleTurning::goTarget);
    type.Field("sFixer", &CircleTurning::sFixer);
    type.Field("vFixer", &CircleTurning::vFixer);
    type.Field("f", &CircleTurning::f);
    type.Field("angleY", &CircleTurning::angleY);
    type.Field("angleDisdance", &CircleTurning::angleDisdance);
    type.Method("SlowDown", &CircleTurning::SlowDown);
}

void Describe(Type<EnterGameController>& type)
{
    type.Summary("Runs the intro.");
    type.Base<Component>();
    type.Field("perChat", &EnterGameController::perChat);
    type.Field("circleTurning", &EnterGameController::circleTurning);
    type.Field("invokeCells", &EnterGameController::invokeCells);
    type.Method("Last", &EnterGameController::Last);
}

} // namespace host
