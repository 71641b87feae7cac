/*
 * Adds four audio types to the reflection registry under "Host." names; a further type needs its
 * header included and its own line here.
 */
#include "audio/Types.h"

#include "audio/AnimationAudioPlayer.h"
#include "audio/AudioForAnimation.h"
#include "audio/AudioManager.h"
#include "audio/ByteAudioManager.h"
#include "engine/reflect/Type.h"

namespace host {

void RegisterAudioTypes(Registry& registry)
{
    registry.Add<AudioManager>("Host.AudioManager");
    registry.Add<AudioForAnimation>("Host.AudioForAnimation");
    registry.Add<ByteAudioManager>("Host.ByteAudioManager");
    registry.Add<AnimationAudioPlayer>("Host.AnimationAudioPlayer");
}

} // namespace host
