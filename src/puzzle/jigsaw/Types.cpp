/*
 * Adds the five jigsaw types to the reflection registry, each under a name with the prefix "Host."
 * that is given here as a string.
 */
#include "puzzle/jigsaw/Types.h"

#include "engine/reflect/Type.h"
#include "puzzle/jigsaw/Jigsaw.h"
#include "puzzle/jigsaw/JigsawManager.h"
#include "puzzle/jigsaw/RectJigsaw.h"

namespace host {

void RegisterJigsawTypes(Registry& registry)
{
    registry.Add<Jigsaw>("Host.Jigsaw");
    registry.Add<JigsawPieces>("Host.JigsawPieces");
    registry.Add<JigsawManager>("Host.JigsawManager");
    registry.Add<RectPiece>("Host.RectPiece");
    registry.Add<RectJigsaw>("Host.RectJigsaw");
}

} // namespace host
