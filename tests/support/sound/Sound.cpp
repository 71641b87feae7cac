/*
 * Makes test sounds, as clips in memory and as the bytes of encoded files, and reads the last
 * samples the mixer produced. Both file makers compute float samples and leave the encoding to
 * WriteSoundFile, which goes through libsndfile and a temporary folder.
 */
#include "support/sound/Sound.h"

#include "engine/core/Files.h"
#include "engine/sound/Mixer.h"
#include "support/WorldTest.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace test {

using namespace engine;

Ref<AudioClip> MakeClip(float seconds, float level, std::string name)
{
    // Level 0.5 gives 16384. Level 1 would give 32768, one more than 16 bits hold, hence the upper
    // bound.
    std::vector<std::int16_t> samples(RoundToInt(seconds * SoundDevice::kMixFrequency) * AudioClip::kChannels,
                                      static_cast<std::int16_t>(std::min(level * 32768, 32767.0f)));
    const Ref<AudioClip> clip = New<AudioClip>(std::move(samples), SoundDevice::kMixFrequency);
    clip->SetName(std::move(name));
    return clip;
}

namespace {

std::string WriteSoundFile(std::string_view extension, int frequency, int channels, std::span<const float> samples)
{
    const std::map<std::string_view, int> formats{{".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                                                  {".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                                                  {".mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}};
    // An extension outside the table makes at() raise.
    SF_INFO info{.samplerate = frequency, .channels = channels, .format = formats.at(extension)};
    const TemporaryFolder folder;
    const std::filesystem::path path = folder / "sound";
    SNDFILE* sound = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!sound)
        throw Fault("cannot write {}: {}", extension, sf_strerror(nullptr));
    // The count is of single samples and not of frames: a stereo second at 44.1 kHz has 88,200.
    sf_write_float(sound, samples.data(), std::ssize(samples));
    // Closing finishes the file, so it has to come before the read.
    sf_close(sound);
    return ReadFile(path);
}

} // namespace

std::string MakeSoundFile(std::string_view extension, float seconds, float level)
{
    constexpr int kFrequency = 44'100;
    return WriteSoundFile(extension, kFrequency, 1, std::vector<float>(RoundToInt(seconds * kFrequency), level));
}

std::string MakeMusicFile(std::string_view extension, float seconds, int frequency)
{
    std::vector<float> samples;
    double left = 0, right = 0; // Phases, in turns.
    for (int i = 0; i < RoundToInt(seconds * frequency); ++i) {
        const double along = static_cast<double>(i) / frequency / seconds;
        // The phase is summed step by step because the pitch changes with every sample, which
        // keeps the wave free of jumps. Left climbs from 200 to 1000 Hz while right falls from
        // 1000 to 200, and halfway both are at 600.
        left += (200 + 800 * along) / frequency;
        right += (1000 - 800 * along) / frequency;
        samples.push_back(static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * left)));
        samples.push_back(static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * right)));
    }
    return WriteSoundFile(extension, frequency, 2, samples);
}

Vector2 GetMixedSamples()
{
    const std::span mix = GetSystem<Mixer>().GetLastMix();
    // Left and right alternate, so the last two entries are one moment. An empty mix counts as
    // silence.
    return mix.empty() ? Vector2() : Vector2(mix[mix.size() - 2], mix.back());
}

} // namespace test
