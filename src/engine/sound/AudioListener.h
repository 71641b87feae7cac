#pragma once

#include "engine/reflect/Object.h"

namespace engine {

/// What applies to all sound at once.
struct AudioListener {
    /// While paused nothing is heard and no source moves on, but each still counts as playing.
    static bool IsPaused();
    static void SetPaused(bool paused);

    /// Clamped to 0..1.
    static float GetVolume();
    static void SetVolume(float volume);

    friend void Describe(Type<AudioListener>&);
};

} // namespace engine
