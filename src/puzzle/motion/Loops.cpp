/*
 * Swings a transform to both sides of the pose it has when its component is enabled. Each OnEnable
 * records that pose, may jump to a random place in the range, and calls Swing, which builds an
 * endless sequence out of the subclass's StrokeTo. OnDisable replaces the sequence with a single
 * stroke back to offset 0. Both kinds of tween are held in sq, so Stop can end whichever one runs.
 */
#include "puzzle/motion/Loops.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Random.h"
#include "kits/tween/TransformTweens.h"

namespace host {

void SwingingLoop::Swing(float lower, float upper)
{
    const bool lowerFirst = Random::Next() < 0.5f;
    // Two sequences must not pull at the same transform, so the old one, which may be a glide
    // back, ends first.
    Stop();
    sq = Tweens::NewSequence();
    sq->Append(StrokeTo(lowerFirst ? lower : upper));
    sq->Append(StrokeTo(lowerFirst ? upper : lower));
    // Yoyo plays every second round backward. With offsets -10 and 20, lower first, the way is
    // start, -10, 20, -10, start, and so on.
    sq->SetLoops(Tween::kForever, LoopType::Yoyo);
}

void SwingingLoop::Stop()
{
    if (const Ref<Sequence> running = std::exchange(sq, nullptr))
        running->Kill();
}

void SwingingLoop::OnDisable()
{
    // Without a sequence nothing has moved the object, so there is no way back to make.
    if (!sq)
        return;
    Stop();
    // This glide goes on while the component is disabled. Keeping it in sq lets the next Swing or
    // OnDestroy stop it.
    sq = Tweens::NewSequence().Append(StrokeTo(0));
}

void LoopCircle::OnEnable()
{
    // Has to come before TurnedBy is used, as that turns from this rotation.
    oriRotate = GetTransform().GetLocalRotation();
    const float start = Random::Range(-leftRadius, rightRadius);
    if (hasRandomStPos)
        GetTransform().SetLocalRotation(TurnedBy(start));
    Swing(-rightRadius, leftRadius);
}

Tween& LoopCircle::StrokeTo(float degrees)
{
    return TransformTweens::LocalRotateQuaternion(GetTransform(), TurnedBy(degrees), moveTime);
}

void LoopMoveAnimation::OnEnable()
{
    oriPos = GetTransform().GetLocalPosition();
    // Any other value of dir starts no swing.
    if (dir != MoveDirection::Horizontal && dir != MoveDirection::Vertical)
        return;
    m_Horizontal = dir == MoveDirection::Horizontal;

    const float start = Random::Range(-downDis, upDis);
    if (hasRandomStPos)
        GetTransform().SetLocalPosition(oriPos + (m_Horizontal ? Vector3(start, 0, 0) : Vector3(0, start, 0)));
    // With oriPos.y at 5, downDis 1 and upDis 3, a vertical swing runs between 4 and 8, and a
    // random start lies in the same range.
    Swing(-downDis, upDis);
    if (m_Horizontal)
        LogWarning("Play loop move");
}

Tween& LoopMoveAnimation::StrokeTo(float distance)
{
    return m_Horizontal ? TransformTweens::LocalMoveX(GetTransform(), oriPos.x + distance, moveTime)
                        : TransformTweens::LocalMoveY(GetTransform(), oriPos.y + distance, moveTime);
}

void Describe(Type<LoopCircle>& type)
{
    type.Summary("Turns about its local z axis for ever.");
    type.Base<Component>();
    type.Field("leftRadius", &LoopCircle::leftRadius);
    type.Field("rightRadius", &LoopCircle::rightRadius);
    type.Field("moveTime", &LoopCircle::moveTime);
    type.Field("sq", &LoopCircle::sq).NotStored();
    type.Field("hasRandomStPos", &LoopCircle::hasRandomStPos);
    type.Field("oriRotate", &LoopCircle::oriRotate).NotStored();
}

void Describe(Type<LoopMoveAnimation>& type)
{
    type.Summary("Moves to and fro along one local axis.");
    using Direction = LoopMoveAnimation::MoveDirection;

    type.Base<Component>();
    type.Enum<Direction>("MoveDirection", {{"Horizontal", Direction::Horizontal}, {"Vertical", Direction::Vertical}},
                         "The axis that a looping move follows.");
    type.Field("upDis", &LoopMoveAnimation::upDis);
    type.Field("downDis", &LoopMoveAnimation::downDis);
    type.Field("moveTime", &LoopMoveAnimation::moveTime);
    type.Field("dir", &LoopMoveAnimation::dir);
    type.Field("sq", &LoopMoveAnimation::sq).NotStored();
    type.Field("hasRandomStPos", &LoopMoveAnimation::hasRandomStPos);
    type.Field("oriPos", &LoopMoveAnimation::oriPos).NotStored();
}

} // namespace host
