#include "engine/sound/AudioClip.h"

#include "engine/assets/DecodeAhead.h"
#include "engine/core/Fault.h"
#include "engine/core/Work.h"
#include "engine/reflect/Type.h"

#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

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

/// Mono plays in both ears.
void AddAsStereo(std::span<const float> block, int channels, std::int16_t* samples)
{
    for (std::size_t i = 0; i + channels <= block.size(); i += channels) {
        *samples++ = ToSample(block[i]);
        *samples++ = ToSample(block[i + channels - 1]);
    }
}

// The length in the header is not trusted: only what decodes counts.
std::vector<std::int16_t> ReadAsStereo(SNDFILE* sound, int channels)
{
    std::vector<std::int16_t> samples;
    std::array<float, 8192> block;
    for (sf_count_t count; (count = sf_read_float(sound, block.data(), block.size())) > 0;) {
        if (samples.size() >= kMostSamples)
            throw Fault("the sound is too long");
        const std::size_t at = samples.size();
        samples.resize(at + count / channels * AudioClip::kChannels);
        AddAsStereo(std::span(block).first(count), channels, samples.data() + at);
    }
    samples.shrink_to_fit();
    return samples;
}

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

/// How many frames an MP3 file decodes to, found from the headers of its frames alone. The decoder takes the length
/// from a header of the file's own when there is one, and guesses it from the file's size when there is not.
std::optional<std::int64_t> CountMpegFrames(std::string_view file)
{
    MemoryFile memory{file};
    const auto read = [](void* self, void* target, std::size_t count) -> mpg123_ssize_t {
        return MemoryFile::Read(target, static_cast<sf_count_t>(count), self);
    };
    const auto seek = [](void* self, off_t offset, int whence) -> off_t {
        return MemoryFile::Seek(offset, whence, self);
    };
    const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> decoder(mpg123_new(nullptr, nullptr), mpg123_delete);
    // As libsndfile sets it, so that both count the same frames.
    if (!decoder ||
        mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_NO_FRANKENSTEIN, 0) !=
            MPG123_OK ||
        mpg123_replace_reader_handle(decoder.get(), read, seek, nullptr) != MPG123_OK ||
        mpg123_open_handle(decoder.get(), &memory) != MPG123_OK || mpg123_scan(decoder.get()) != MPG123_OK)
        return std::nullopt;
    const off_t frames = mpg123_length(decoder.get());
    return frames >= 0 ? std::optional<std::int64_t>(frames) : std::nullopt;
}

void CheckFrequency(int frequency)
{
    if (frequency < kLowestFrequency || frequency > kHighestFrequency)
        throw Fault("a sound cannot have {} samples a second", frequency);
}

bool IsLong(const SF_INFO& info)
{
    return static_cast<double>(info.frames) > AudioClip::kLongestDecoded * info.samplerate;
}

/// Samples for a short sound, the file for a long one.
struct DecodedSound {
    std::vector<std::int16_t> samples;
    AudioClip::Streamed streamed;
};

DecodedSound DecodeSound(std::string_view file)
{
    const OpenSound sound(file);
    return {ReadAsStereo(sound.Get(), sound.GetInfo().channels), {.frequency = sound.GetInfo().samplerate}};
}

DecodedSound LoadSound(std::string bytes)
{
    auto file = std::make_shared<const std::string>(std::move(bytes));
    const OpenSound sound(*file);
    const SF_INFO& info = sound.GetInfo();
    if (!IsLong(info))
        return {ReadAsStereo(sound.Get(), info.channels), {.frequency = info.samplerate}};
    const std::optional<std::int64_t> counted =
        (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG ? CountMpegFrames(*file) : std::nullopt;
    return {{}, {std::move(file), counted.value_or(info.frames), info.samplerate}};
}

Ref<AudioClip> ToClip(DecodedSound decoded)
{
    if (decoded.streamed.file)
        return New<AudioClip>(std::move(decoded.streamed));
    return New<AudioClip>(std::move(decoded.samples), decoded.streamed.frequency);
}

Ref<AudioClip> ImportClip(AssetFile& file)
{
    const WorkScope work(WorkKind::SoundDecode, file.GetPath());
    std::any ahead = file.TakeDecoded();
    if (auto* decoded = std::any_cast<DecodedSound>(&ahead))
        return ToClip(std::move(*decoded));
    return ToClip(LoadSound(file.ReadBytes()));
}

} // namespace

void DecodeClipsAhead()
{
    const AheadDecoder decoder{
        [](std::string_view file) {
            const SF_INFO info = OpenSound(file).GetInfo();
            if (IsLong(info))
                return file.size();
            const std::size_t samples =
                info.frames > 0 ? std::min(2 * static_cast<std::size_t>(info.frames), kMostSamples) : kMostSamples;
            return samples * sizeof(std::int16_t);
        },
        [](std::string_view file) {
            DecodedSound decoded = LoadSound(std::string(file));
            const std::size_t bytes =
                decoded.streamed.file ? decoded.streamed.file->size() : decoded.samples.size() * sizeof(std::int16_t);
            return AheadDecoded{std::move(decoded), bytes};
        }};
    for (const std::string_view extension : {".mp3", ".ogg", ".wav"})
        DecodeAhead(extension, decoder);
}

AudioClip::AudioClip(std::vector<std::int16_t> samples, int frequency)
    : m_Samples(std::move(samples)),
      m_Frames(static_cast<std::int64_t>(m_Samples.size() / kChannels)),
      m_Frequency(frequency)
{
    if (m_Samples.empty() || m_Samples.size() % kChannels != 0)
        throw Fault("the sound has no samples, or half of one");
    CheckFrequency(frequency);
}

AudioClip::AudioClip(Streamed streamed)
    : m_File(std::move(streamed.file)), m_Frames(streamed.frames), m_Frequency(streamed.frequency)
{
    if (!m_File || m_Frames <= 0)
        throw Fault("the sound has no samples");
    CheckFrequency(m_Frequency);
}

Ref<AudioClip> AudioClip::Decode(std::string_view file)
{
    return ToClip(DecodeSound(file));
}

Ref<AudioClip> AudioClip::Load(std::string file)
{
    return ToClip(LoadSound(std::move(file)));
}

float AudioClip::GetLength() const
{
    return static_cast<float>(static_cast<double>(m_Frames) / m_Frequency);
}

struct ClipStream::Decoder {
    explicit Decoder(std::string_view file) : sound(file) {}

    OpenSound sound;
};

ClipStream::ClipStream(const AudioClip& clip) : m_File(clip.m_File)
{
    if (!m_File)
        throw Fault("the clip is decoded whole, and has nothing to stream");
}

ClipStream::~ClipStream() = default;

void ClipStream::Restart(std::int64_t frame)
{
    // The decoder's own seek to the start leaves what it held from where it was, so it starts anew.
    m_Decoder = nullptr;
    m_Decoder = std::make_unique<Decoder>(*m_File);
    if (frame > 0 && sf_seek(m_Decoder->sound.Get(), frame, SEEK_SET) < 0)
        m_Decoder = nullptr;
}

std::size_t ClipStream::Read(std::span<std::int16_t> samples)
{
    if (!m_Decoder)
        return 0;
    const int channels = m_Decoder->sound.GetInfo().channels;
    const std::size_t frames = samples.size() / AudioClip::kChannels;
    m_Block.resize(frames * channels);
    const sf_count_t read = sf_readf_float(m_Decoder->sound.Get(), m_Block.data(), static_cast<sf_count_t>(frames));
    if (read <= 0) {
        m_Decoder = nullptr; // Past the end, or a damaged part, after which nothing more is read.
        return 0;
    }
    AddAsStereo(std::span(m_Block).first(read * channels), channels, samples.data());
    return static_cast<std::size_t>(read) * AudioClip::kChannels;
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
