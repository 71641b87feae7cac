/*
 * Puts the two mask components, GridFog and Brush2D, into the registry under their "Host." names.
 */
#include "puzzle/masks/Types.h"

#include "engine/reflect/Type.h"
#include "puzzle/masks/Brush2D.h"
#include "puzzle/masks/GridFog.h"

namespace host {

void RegisterMasksTypes(Registry& registry)
{
    registry.Add<GridFog>("Host.GridFog");
    registry.Add<Brush2D>("Host.Brush2D");
}

} // namespace host
