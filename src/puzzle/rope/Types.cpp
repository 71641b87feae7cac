/*
 * Enters the rope types in the registry under their "Host." names, with the draw types listed
 * value by value. A new LineDrawType value needs its own entry in that list to be registered.
 */
#include "puzzle/rope/Types.h"

#include "engine/reflect/Type.h"
#include "puzzle/rope/Rope.h"

namespace host {

void RegisterRopeTypes(Registry& registry)
{
    using enum LineDrawType;

    registry.AddEnum<LineDrawType>("Host.LineDrawType",
                                   {{"BasedHingeJointLineRender", BasedHingeJointLineRender},
                                    {"BasedPointLineRender", BasedPointLineRender},
                                    {"Template", Template}},
                                   "How a rope is drawn.");
    registry.Add<RopeConfig>("Host.RopeConfig");
    registry.Add<Rope>("Host.Rope");
    registry.Add<RopeBasePoint>("Host.RopeBasePoint");
    registry.Add<RopeMgr>("Host.RopeMgr");
}

} // namespace host
