/*
 * Exposes the Mixer's pause and volume as static properties. No state is kept here, so each call
 * reads or changes the Mixer system directly.
 */
#include "engine/sound/AudioListener.h"

#include "engine/reflect/Type.h"
#include "engine/sound/Mixer.h"

namespace engine {

bool AudioListener::IsPaused()
{
    return GetSystem<Mixer>().IsPaused();
}

void AudioListener::SetPaused(bool paused)
{
    GetSystem<Mixer>().SetPaused(paused);
}

float AudioListener::GetVolume()
{
    return GetSystem<Mixer>().GetVolume();
}

void AudioListener::SetVolume(float volume)
{
    // Clamped here because the Mixer stores whatever it is given: 1.5 arrives as 1.
    GetSystem<Mixer>().SetVolume(Clamp01(volume));
}

void Describe(Type<AudioListener>& type)
{
    type.Summary("What applies to all sound at once: the volume and the pause.");
    type.StaticProperty("pause", &AudioListener::IsPaused, &AudioListener::SetPaused);
    type.StaticProperty("volume", &AudioListener::GetVolume, &AudioListener::SetVolume);
}

} // namespace engine
