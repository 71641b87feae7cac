/*
 * Registers the sound types under the names they have in the registry, then has clips decoded
 * ahead through DecodeClipsAhead.
 */
#include "engine/sound/Types.h"

#include "engine/reflect/Type.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioSource.h"

namespace engine {

void RegisterSoundTypes(Registry& registry)
{
    registry.Add<AudioClip>("Engine.AudioClip");
    registry.Add<AudioListener>("Engine.AudioListener");
    registry.Add<AudioSource>("Engine.AudioSource");
    DecodeClipsAhead();
}

} // namespace engine
