/*
 * Runs the same pass in two phases, guarding each canvas by itself so that a fault in one spares
 * the others.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/ui/Canvas.h"

namespace engine {

CanvasSystem::CanvasSystem(World& world)
{
    for (const Phase phase : {Phase::UIEvents, Phase::Layout})
        world.Schedule(phase, [this] { FitToScreen(); });
}

void CanvasSystem::FitToScreen()
{
    canvases.ForEach([](Canvas& canvas) { canvas.Guarded("FitToScreen", [&] { canvas.FitToScreen(); }); });
}

} // namespace engine
