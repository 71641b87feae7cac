#pragma once

#include "engine/reflect/Object.h"

namespace engine {

/// The current world's clock, in seconds, as components read it. See Clock.
struct Time {
    /// Game time: scaled, and standing still while the game is paused.
    static float Now();
    static float Delta();
    static float FixedDelta();
    static float Unscaled();
    static float UnscaledDelta();
    /// Since the start, pauses included.
    static float Real();
    static int FrameCount();

    friend void Describe(Type<Time>&);
};

} // namespace engine
