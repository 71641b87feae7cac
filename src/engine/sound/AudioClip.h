#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// From now on, the sounds of bundles are decoded ahead (see DecodeAhead) for AudioClip's import.
void DecodeClipsAhead();

/// A sound. A short one is decoded whole; a long one keeps its file as it came, compressed, and is decoded a little
/// ahead of where it plays (see ClipStream), since three minutes of music decoded would hold 30 MiB. Destroying a clip
/// stops whatever plays it.
class AudioClip final : public Asset {
public:
    static constexpr int kChannels = 2;
    /// A file that plays for longer than this, in seconds, is streamed when it is loaded.
    static constexpr double kLongestDecoded = 10;

    /// Left and right samples alternate. Raises when there are none, or the frequency is out of range.
    AudioClip(std::vector<std::int16_t> samples, int frequency);

    /// The bytes of an MP3, Ogg or WAV file, mono or stereo, decoded whole however long. Raises for anything else.
    static Ref<AudioClip> Decode(std::string_view file);
    /// The same file as a game loads it: streamed when it plays for longer than kLongestDecoded.
    static Ref<AudioClip> Load(std::string file);

    /// In seconds. A streamed clip's is counted from its file without decoding it, and is the same as a whole decode's.
    float GetLength() const;
    int GetFrequency() const { return m_Frequency; }
    /// Empty for a streamed clip.
    std::span<const std::int16_t> GetSamples() const { return m_Samples; }
    bool IsStreamed() const { return m_File != nullptr; }

    struct Streamed {
        std::shared_ptr<const std::string> file;
        std::int64_t frames;
        int frequency;
    };
    /// A file that Load has measured.
    explicit AudioClip(Streamed streamed);

private:
    friend void Describe(Type<AudioClip>&);
    friend class ClipStream;

    std::vector<std::int16_t> m_Samples;
    std::shared_ptr<const std::string> m_File;
    std::int64_t m_Frames;
    int m_Frequency;
};

/// Decodes a streamed clip a block at a time. It shares the clip's file, so it may outlive the clip. One thread at a
/// time.
class ClipStream {
public:
    /// Raises for a clip that is not streamed. It reads nothing until it is restarted.
    explicit ClipStream(const AudioClip& clip);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    /// Reads on from `frame` (a pair of samples). From 0 the samples are exactly a whole decode's; from elsewhere a
    /// lossy format's decoder primes itself with what lies before, so they may differ from it by a little.
    void Restart(std::int64_t frame);
    /// Fills the front of `samples`, left and right alternating, and tells how many it filled: all of them but at the
    /// end of the file, and none from then on.
    std::size_t Read(std::span<std::int16_t> samples);

private:
    struct Decoder;

    std::shared_ptr<const std::string> m_File;
    std::unique_ptr<Decoder> m_Decoder;
    std::vector<float> m_Block;
};

/// A WAV file of 16-bit samples, left and right alternating; there may be none.
std::string EncodeWav(std::span<const std::int16_t> samples, int frequency);

} // namespace engine
