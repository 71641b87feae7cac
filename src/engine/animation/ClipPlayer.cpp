/*
 * Runs a single ClipPlayback: Play replaces it, and stopping, disabling or the end of a clip that
 * does not loop drops it. As IsPlaying only asks whether there is a run, dropping it is all that
 * stopping takes.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/core/Clock.h"
#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"

namespace engine {

bool ClipPlayer::Play(std::string_view name)
{
    for (const Ref<AnimationClip>& clip : clips) {
        if (clip && (name.empty() || clip->GetName() == name)) {
            StartClock();
            m_Playback = New<ClipPlayback>(clip, GetSceneObject());
            return true;
        }
    }
    return false;
}

void ClipPlayer::OnEnable()
{
    AnimationDriver::OnEnable();
    if (playOnEnable && !m_Playback)
        Play();
}

void ClipPlayer::OnDisable()
{
    AnimationDriver::OnDisable();
    Stop();
}

void ClipPlayer::Advance(double seconds)
{
    const Ref<ClipPlayback> playback = m_Playback;
    if (!playback)
        return;
    // Dropped before the last step, not after it: an event fired in that step may call Play, and a
    // later Stop would throw the new run away. The local reference keeps the old one alive for its
    // last pose.
    if (!playback->IsLooping() && Clock::HasReached(playback->GetTime() + seconds, playback->GetLength()))
        Stop();
    playback->Advance(seconds);
}

void Describe(Type<ClipPlayer>& type)
{
    type.Summary("Plays one clip at a time, without states.");
    type.Base<AnimationDriver>();
    type.Field("clips", &ClipPlayer::clips);
    type.Field("playOnEnable", &ClipPlayer::playOnEnable);
    type.Property("isPlaying", &ClipPlayer::IsPlaying);
    type.Method("Play", &ClipPlayer::Play).Defaults("");
    type.Method("Stop", &ClipPlayer::Stop);
}

} // namespace engine
