#pragma once

#include "engine/scene/Application.h"

// The player's switches in the stored settings, which the audio managers of all editions share.

namespace host {

inline constexpr const char* kMusicSwitch = "musicOn";
inline constexpr const char* kEffectSwitch = "effectOn";
inline constexpr const char* kVibrateSwitch = "vibrateOn";

/// On, until something else is stored.
inline bool ReadSwitch(const char* key)
{
    return engine::GetSystem<engine::Application>().GetSettings().GetInt(key, 1) > 0;
}

/// Returns whether `state` has changed, and only then saves it.
inline bool ChangeSwitch(const char* key, bool& state, bool on)
{
    if (std::exchange(state, on) == on)
        return false;
    engine::StoredSettings& settings = engine::GetSystem<engine::Application>().GetSettings();
    settings.SetInt(key, on ? 1 : 0);
    settings.Save();
    return true;
}

} // namespace host
