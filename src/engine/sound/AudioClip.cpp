#include "engine/sound/AudioClip.h"

#include "engine/assets/DecodeAhead.h"
#include "engine/core/Fault.h"
#include "engine/core/Work.h"
#include "engine/reflect/Type.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

constexpr int kLowestFrequency = 1'000;
constexpr int kHighestFrequency = 384'000;
// Some 25 minutes at 44.1 kHz. A few kilobytes of compressed silence could otherwise fill the memory.
constexpr std::size_t kMostSamples = 1 << 27;

/// A file for the library to read, or to write, in memory. One that is read is not copied.
struct MemoryFile {
    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }

    static sf_count_t Length(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self)
    {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        return Of(self).position = origin + std::clamp(offset, -origin, Length(self) - origin);
    }

    static sf_count_t Read(void* target, sf_count_t count, void* self)
    {
        MemoryFile& file = Of(self);
        const auto copied = static_cast<sf_count_t>(file.bytes.copy(static_cast<char*>(target), count, file.position));
        file.position += copied;
        return copied;
    }

    static sf_count_t Write(const void* source, sf_count_t count, void* self)
    {
        MemoryFile& file = Of(self);
        const auto end = static_cast<std::size_t>(file.position + count);
        file.written.resize(std::max(file.written.size(), end));
        std::copy_n(static_cast<const char*>(source), count, file.written.begin() + file.position);
        file.bytes = file.written;
        file.position += count;
        return count;
    }

    SF_VIRTUAL_IO GetAccess() { return {Length, Seek, Read, Write, Tell}; }

    std::string_view bytes;
    std::string written; // What `bytes` shows, once the library writes.
    sf_count_t position = 0;
};

// Lossy formats overshoot full scale, and the library's own conversion would wrap those samples round.
std::int16_t ToSample(float value)
{
    return static_cast<std::int16_t>(value >= 1 ? 32767 : value > -1 ? value * 32768 : value < 0 ? -32768 : 0);
}

// The length in the header is not trusted: only what decodes counts.
std::vector<std::int16_t> ReadAsStereo(SNDFILE* sound, int channels)
{
    std::vector<std::int16_t> samples;
    std::array<float, 8192> block;
    for (sf_count_t count; (count = sf_read_float(sound, block.data(), block.size())) > 0;) {
        if (samples.size() >= kMostSamples)
            throw Fault("the sound is too long");
        for (sf_count_t i = 0; i + channels <= count; i += channels) {
            samples.push_back(ToSample(block[i]));
            samples.push_back(ToSample(block[i + channels - 1]));
        }
    }
    samples.shrink_to_fit();
    return samples;
}

struct DecodedSound {
    std::vector<std::int16_t> samples;
    int frequency;
};

/// A sound file opened from memory, on any thread, with what its header says. Raises when it cannot be played.
class OpenSound {
public:
    explicit OpenSound(std::string_view file) : m_Memory{file}
    {
        // Why an open failed is kept for the whole process, so two threads must not fail at once.
        static std::mutex opening;
        const std::lock_guard lock(opening);
        m_Sound.reset(sf_open_virtual(&m_Access, SFM_READ, &m_Info, &m_Memory));
        // The library's own text for a damaged file speaks of files on disk, which this is not.
        if (!m_Sound && sf_error(nullptr) == SF_ERR_UNRECOGNISED_FORMAT)
            throw Fault("the sound is in no format that can be read, such as MP3, Ogg or WAV");
        if (!m_Sound)
            throw Fault("the sound is damaged and cannot be decoded");
        if (m_Info.channels > AudioClip::kChannels)
            throw Fault("the sound has {} channels, and only mono and stereo can be played", m_Info.channels);
    }

    const SF_INFO& GetInfo() const { return m_Info; }
    SNDFILE* Get() const { return m_Sound.get(); }

private:
    MemoryFile m_Memory;
    SF_VIRTUAL_IO m_Access{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    SF_INFO m_Info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> m_Sound{nullptr, sf_close};
};

DecodedSound DecodeSound(std::string_view file)
{
    const OpenSound sound(file);
    return {ReadAsStereo(sound.Get(), sound.GetInfo().channels), sound.GetInfo().samplerate};
}

Ref<AudioClip> ToClip(DecodedSound decoded)
{
    return New<AudioClip>(std::move(decoded.samples), decoded.frequency);
}

Ref<AudioClip> ImportClip(AssetFile& file)
{
    const WorkScope work(WorkKind::SoundDecode, file.GetPath());
    return ImportDecoded(file, &DecodeSound, &ToClip);
}

} // namespace

void DecodeClipsAhead()
{
    const AheadDecoder decoder{[](std::string_view file) {
                                   const sf_count_t frames = OpenSound(file).GetInfo().frames;
                                   const std::size_t samples =
                                       frames > 0 ? std::min(2 * static_cast<std::size_t>(frames), kMostSamples)
                                                  : kMostSamples;
                                   return samples * sizeof(std::int16_t);
                               },
                               [](std::string_view file) {
                                   DecodedSound decoded = DecodeSound(file);
                                   const std::size_t bytes = decoded.samples.size() * sizeof(std::int16_t);
                                   return AheadDecoded{std::move(decoded), bytes};
                               }};
    for (const std::string_view extension : {".mp3", ".ogg", ".wav"})
        DecodeAhead(extension, decoder);
}

AudioClip::AudioClip(std::vector<std::int16_t> samples, int frequency)
    : m_Samples(std::move(samples)), m_Frequency(frequency)
{
    if (m_Samples.empty() || m_Samples.size() % kChannels != 0)
        throw Fault("the sound has no samples, or half of one");
    if (frequency < kLowestFrequency || frequency > kHighestFrequency)
        throw Fault("a sound cannot have {} samples a second", frequency);
}

Ref<AudioClip> AudioClip::Decode(std::string_view file)
{
    return ToClip(DecodeSound(file));
}

float AudioClip::GetLength() const
{
    return static_cast<float>(static_cast<double>(m_Samples.size() / kChannels) / m_Frequency);
}

std::string EncodeWav(std::span<const std::int16_t> samples, int frequency)
{
    MemoryFile memory;
    SF_VIRTUAL_IO access = memory.GetAccess();
    SF_INFO info{.samplerate = frequency, .channels = AudioClip::kChannels, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    {
        const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(sf_open_virtual(&access, SFM_WRITE, &info, &memory),
                                                                  sf_close);
        if (!sound || sf_write_short(sound.get(), samples.data(), std::ssize(samples)) != std::ssize(samples))
            throw Fault("the sound cannot be encoded: {}", sf_strerror(sound.get()));
    }
    return std::move(memory.written);
}

void Describe(Type<AudioClip>& type)
{
    type.Summary("A sound, decoded whole.");
    type.Base<Asset>();
    type.StaticMethod("Import", &ImportClip).Private();
    type.Property("length", &AudioClip::GetLength);
    type.Property("frequency", &AudioClip::GetFrequency);
}

} // namespace engine
