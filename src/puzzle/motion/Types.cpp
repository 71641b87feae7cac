/*
 * Puts the motion components into the registry under their "Host." names. SwingingLoop is not
 * among them: it is abstract, and its subclasses LoopCircle and LoopMoveAnimation are added
 * instead.
 */
#include "puzzle/motion/Types.h"

#include "engine/reflect/Type.h"
#include "puzzle/motion/BackgroundLoop.h"
#include "puzzle/motion/CustomTween.h"
#include "puzzle/motion/GiftItem.h"
#include "puzzle/motion/Loops.h"
#include "puzzle/motion/PuzzleAnimation.h"

namespace host {

void RegisterMotionTypes(Registry& registry)
{
    registry.Add<CustomTween>("Host.CustomTween");
    registry.Add<GiftItem>("Host.GiftItem");
    registry.Add<PuzzleAnimation>("Host.PuzzleAnimation");
    registry.Add<LoopCircle>("Host.LoopCircle");
    registry.Add<LoopMoveAnimation>("Host.LoopMoveAnimation");
    registry.Add<BackgroundLoop>("Host.BackgroundLoop");
}

} // namespace host
