/*
 * Registers the intro's component types, from the controller and wheel to the cells, under fixed
 * "Host." names, so that they can be found by name.
 */
#include "puzzle/intro/Types.h"

#include "engine/reflect/Type.h"
#include "puzzle/intro/Cells.h"
#include "puzzle/intro/Wheel.h"

namespace host {

void RegisterIntroTypes(Registry& registry)
{
    registry.Add<EnterGameController>("Host.EnterGameController");
    registry.Add<CircleTurning>("Host.CircleTurning");
    registry.Add<PerChat>("Host.PerChat");
    registry.Add<InvokeCells>("Host.InvokeCells");
    registry.Add<CellAni>("Host.CellAni");
    registry.Add<ShowingOne>("Host.ShowingOne");
}

} // namespace host
