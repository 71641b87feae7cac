/*
 * Registers the mini-game types and the tile direction enum with the reflection registry, each
 * under a fixed "Host." name.
 */
#include "puzzle/games/Types.h"

#include "engine/reflect/Type.h"
#include "puzzle/games/OrderGame.h"
#include "puzzle/games/RotatingTilePuzzle.h"

namespace host {

void RegisterGamesTypes(Registry& registry)
{
    using enum RotatingTileDirection;
    registry.Add<MiniGameBase>("Host.MiniGameBase");
    registry.Add<MiniGameComp>("Host.MiniGameComp");
    registry.Add<OrderGame>("Host.OrderGame");
    // Labels and enumerators are paired by hand, so a new direction needs its own pair here.
    registry.AddEnum<RotatingTileDirection>("Host.RotatingTileDirection",
                                            {{"Up", Up}, {"Down", Down}, {"Left", Left}, {"Right", Right}},
                                            "Which way a tile points.");
    registry.Add<RotatingTilePuzzle>("Host.RotatingTilePuzzle");
}

} // namespace host
