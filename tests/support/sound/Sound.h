#pragma once

#include "engine/core/Math.h"
#include "engine/sound/AudioClip.h"

// Sound needs no set-up in a WorldTest (loading a file needs the types of assets and sound). The clips here hold one
// level throughout, so that the level of the mix is the sum, over what is playing, of level times volume.

namespace test {

engine::Ref<engine::AudioClip> MakeClip(float seconds, float level = 0.5f, std::string name = "Clip");

/// The bytes of a mono file of 44.1 kHz. The extension, ".wav", ".ogg" or ".mp3", chooses the format. The lossy ones
/// do not keep a constant level exactly.
std::string MakeSoundFile(std::string_view extension, float seconds, float level = 0.5f);
/// The same, in stereo and with a tone that rises in the left ear and falls in the right, so that no moment sounds like
/// another.
std::string MakeMusicFile(std::string_view extension, float seconds, int frequency = 44'100);

/// The left and right samples at the very end of the last frame, by when a change of volume has settled.
engine::Vector2 GetMixedSamples();

inline float GetMixedLevel()
{
    return GetMixedSamples().x;
}

} // namespace test
