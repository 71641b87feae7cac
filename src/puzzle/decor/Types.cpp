/*
 * Enters the decoration components in the reflection registry, each under a fixed string name that
 * doesn't follow a rename of its class.
 */
#include "puzzle/decor/Types.h"

#include "engine/reflect/Type.h"
#include "puzzle/decor/AlphaShine.h"
#include "puzzle/decor/ImageGradiant.h"
#include "puzzle/decor/RectMask3D.h"
#include "puzzle/decor/Shakes.h"
#include "puzzle/decor/StageTextBoard.h"
#include "puzzle/decor/TweenNum.h"

namespace host {

void RegisterDecorTypes(Registry& registry)
{
    registry.Add<StageTextBoard>("Host.StageTextBoard");
    registry.Add<ObjectShake>("Host.ObjectShake");
    registry.Add<ScreenShake>("Host.ScreenShake");
    registry.Add<AlphaShine>("Host.AlphaShine");
    registry.Add<TweenNum>("Host.TweenNum");
    registry.Add<ImageGradiant>("Host.ImageGradiant");
    // RectMask3D declares no Describe overload, so its description is given inline; naming
    // RectMask as the base links it to the engine's mask.
    registry.Add<RectMask3D>("Host.RectMask3D", [](Type<RectMask3D>& type) {
        type.Summary("A UI mask of its rectangle, for scenes that name it so.");
        type.Base<RectMask>();
    });
}

} // namespace host
