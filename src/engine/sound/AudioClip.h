#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// From now on, the sounds of bundles are decoded ahead (see DecodeAhead) for AudioClip's import.
void DecodeClipsAhead();

/// A sound, decoded whole. Destroying it stops whatever plays it.
class AudioClip final : public Asset {
public:
    static constexpr int kChannels = 2;

    /// Left and right samples alternate. Raises when there are none, or the frequency is out of range.
    AudioClip(std::vector<std::int16_t> samples, int frequency);

    /// The bytes of an MP3, Ogg or WAV file, mono or stereo. Raises for anything else.
    static Ref<AudioClip> Decode(std::string_view file);

    /// In seconds.
    float GetLength() const;
    int GetFrequency() const { return m_Frequency; }
    std::span<const std::int16_t> GetSamples() const { return m_Samples; }

private:
    friend void Describe(Type<AudioClip>&);

    std::vector<std::int16_t> m_Samples;
    int m_Frequency;
};

/// A WAV file of 16-bit samples, left and right alternating; there may be none.
std::string EncodeWav(std::span<const std::int16_t> samples, int frequency);

} // namespace engine
