#pragma once

#include "engine/scene/World.h"

namespace engine {

class Canvas;

/// Knows the enabled canvases, and fits them to the screen before a frame's events and again before its layout.
/// A system that must run after that asks for this one before it schedules itself.
class CanvasSystem : public System {
public:
    explicit CanvasSystem(World& world);

    Roster<Canvas> canvases;

private:
    void FitToScreen();
};

} // namespace engine
