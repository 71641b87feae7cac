/*
 * Registers the component with reflection: RegistEventCb stores a single callback, replacing the
 * one before, and PlayEventCb calls it if it is set.
 */
#include "audio/AudioForAnimation.h"

#include "engine/reflect/Type.h"

namespace host {

void Describe(Type<AudioForAnimation>& type)
{
    type.Summary("Hands an animation event on to a script.");
    type.Base<Component>();
    type.Field("audioName", &AudioForAnimation::audioName);
    type.Method("RegistEventCb", &AudioForAnimation::RegistEventCb);
    type.Method("PlayEventCb", &AudioForAnimation::PlayEventCb);
    type.Method("PlayAnimationAudio", &AudioForAnimation::PlayAnimationAudio);
}

} // namespace host
