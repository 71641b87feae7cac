/*
 * Adds the puzzle authoring types to a registry, each under a name that starts with "Host.". The
 * headers supply the types, and what a type exposes is set out in its own Describe function, as
 * for the tiles in TileCollection.cpp.
 */
#include "puzzle/authoring/Types.h"

#include "engine/reflect/Type.h"
#include "puzzle/authoring/BezierCurve.h"
#include "puzzle/authoring/CylindricalWallGrid.h"
#include "puzzle/authoring/Gears.h"
#include "puzzle/authoring/InfiltrateManager.h"
#include "puzzle/authoring/InfiltrateSchool.h"
#include "puzzle/authoring/MapData.h"
#include "puzzle/authoring/RectangleTileEditor.h"
#include "puzzle/authoring/TileCollection.h"

namespace host {

// The name is a string apart from the C++ identifier, so renaming a class leaves its registered
// name as it was until the string changes too.
void RegisterPuzzleAuthoringTypes(Registry& registry)
{
    registry.Add<BezierCurvePoint>("Host.BezierCurvePoint");
    registry.Add<BezierCurve>("Host.BezierCurve");
    registry.Add<SimpleBezierCurvePath>("Host.SimpleBezierCurvePath");

    registry.Add<CylindricalWallGrid>("Host.CylindricalWallGrid");

    registry.Add<Gear>("Host.Gear");
    registry.Add<GearBase>("Host.GearBase");
    registry.Add<GearManager>("Host.GearManager");
    registry.Add<GearTeeth>("Host.GearTeeth");

    registry.Add<InfiltrateManager>("Host.InfiltrateManager");

    registry.Add<InfiltrateSchoolEnemyData>("Host.InfiltrateSchoolEnemyData");
    registry.Add<InfiltrateSchoolPersonData>("Host.InfiltrateSchoolPersonData");

    // This is the BlockData of the host namespace, not one of the nested types of that name in the
    // block boards, which are described inside their owners.
    registry.Add<BlockData>("Host.BlockData");
    registry.Add<Serializable2DArray>("Host.Serializable2DArray");
    registry.Add<SerializableEnemyData>("Host.SerializableEnemyData");
    registry.Add<MapData>("Host.MapData");

    registry.Add<RectangleTileClass>("Host.RectangleTileClass");
    registry.Add<MapTileSpawnTypes>("Host.MapTileSpawnTypes");
    registry.Add<MapTileSpawnTypesRow>("Host.MapTileSpawnTypesRow");
    registry.Add<RectangleTileEditor>("Host.RectangleTileEditor");
    registry.Add<PushBoxGameSolver>("Host.PushBoxGameSolver");

    registry.Add<TileInfo>("Host.TileInfo");
    registry.Add<RectangleTileDataCollection>("Host.RectangleTileDataCollection");
}

} // namespace host
