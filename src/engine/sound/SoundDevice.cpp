#include "engine/sound/SoundDevice.h"

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/sound/AudioClip.h"

#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <system_error>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace engine {
namespace {

/// ALSA's error handler, as its C interface declares it. ALSA prints through it, to the terminal unless replaced.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

struct SoundDevice::Connection {
    ~Connection()
    {
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

struct SoundDevice::Buffer {
    explicit Buffer(AudioClip& source) : clip(Ref<AudioClip>(source)), bytes(source.GetSamples().size_bytes())
    {
        const std::span samples = source.GetSamples();
        alGenBuffers(1, &id);
        alBufferData(id, AL_FORMAT_STEREO16, samples.data(), static_cast<ALsizei>(bytes), source.GetFrequency());
    }
    ~Buffer() { alDeleteBuffers(1, &id); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    WeakRef<AudioClip> clip; // Keeps the identity that this is filed under from being reused, but not the clip.
    std::size_t bytes;
    ALuint id = 0;
};

/// A few short buffers in turn: as the device finishes one, it is refilled from the decoder and queued again.
struct SoundDevice::Voice::Stream {
    static constexpr int kBuffers = 4;
    static constexpr double kBufferSeconds = 0.25;
    /// Filled when it starts, which is what the frame that starts it waits for. The rest follow, one a frame.
    static constexpr int kBuffersAtStart = 2;
    /// Frames queued before where a play begins; more than the device's resampler looks back.
    static constexpr std::int64_t kLeadIn = 64;

    struct Queued {
        ALuint buffer;
        std::int64_t from; // The frame of the clip that it starts with.
        bool wraps;        // Round to the start of a loop.
    };

    explicit Stream(AudioClip& clip)
        : reader(clip),
          frequency(clip.GetFrequency()),
          block(static_cast<std::size_t>(frequency * kBufferSeconds) * AudioClip::kChannels)
    {
        idle.resize(kBuffers);
        alGenBuffers(kBuffers, idle.data());
    }
    ~Stream()
    {
        for (const Queued& queued : queue)
            idle.push_back(queued.buffer);
        alDeleteBuffers(static_cast<ALsizei>(idle.size()), idle.data());
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    /// Decodes and queues the next buffer; false when there is nothing to queue, or nothing to queue it in.
    bool QueueNext(ALuint source)
    {
        if (finished || idle.empty())
            return false;
        Queued queued{idle.back(), next, false};
        std::size_t filled = 0;
        bool restarted = false;
        while (filled < block.size() && !finished) {
            const std::size_t read = reader.Read(std::span(block).subspan(filled));
            filled += read;
            next += static_cast<std::int64_t>(read / AudioClip::kChannels);
            if (read > 0) {
                restarted = false;
            } else if (!looping || restarted) {
                finished = true; // A loop that reads nothing from its start would go round for ever.
            } else {
                end = next;
                reader.Restart(next = 0);
                restarted = true;
                queued.wraps = true;
            }
        }
        if (filled == 0)
            return false;
        alBufferData(queued.buffer, AL_FORMAT_STEREO16, block.data(),
                     static_cast<ALsizei>(filled * sizeof(std::int16_t)), frequency);
        alSourceQueueBuffers(source, 1, &queued.buffer);
        idle.pop_back();
        queue.push_back(queued);
        return true;
    }

    ClipStream reader;
    int frequency;
    std::vector<std::int16_t> block;
    std::vector<ALuint> idle;
    std::deque<Queued> queue;
    std::int64_t next = 0; // The frame of the clip that the next buffer starts with.
    std::int64_t end = 0;  // The frames of the clip, once it has been read to its end.
    bool looping = false;
    bool finished = false; // All that is to be played is queued.
    bool started = false;
};

SoundDevice::Voice::Voice(SoundDevice& device, std::shared_ptr<Buffer> buffer, AudioClip& clip)
    : m_Device(device), m_Buffer(std::move(buffer))
{
    if (!m_Buffer)
        m_Stream = std::make_unique<Stream>(clip);
    alGenSources(1, &m_Source);
    if (m_Buffer)
        alSourcei(m_Source, AL_BUFFER, static_cast<ALint>(m_Buffer->id));
    // Otherwise the two channels are placed in a virtual room, and each bleeds into the other.
    alSourcei(m_Source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    m_Device.m_Voices.push_back(this);
}

SoundDevice::Voice::~Voice()
{
    std::erase(m_Device.m_Voices, this);
    // Before the stream's buffers, which cannot go while they are queued.
    alDeleteSources(1, &m_Source);
}

void SoundDevice::Voice::SetGain(float gain)
{
    alSourcef(m_Source, AL_GAIN, gain);
}

void SoundDevice::Voice::SetLooping(bool looping)
{
    if (!m_Stream) {
        alSourcei(m_Source, AL_LOOPING, looping);
        return;
    }
    Stream& stream = *m_Stream;
    if (std::exchange(stream.looping, looping) == looping || !stream.started)
        return;
    if (looping && !HasEnded()) {
        stream.finished = false; // Goes round at the end, if it has not got there.
    } else if (!looping && std::ranges::any_of(stream.queue, &Stream::Queued::wraps)) {
        // What is queued beyond the end must not play, so the queue is made anew from where the voice is, and begins
        // there: begun at an offset, the device would fade in, where a clip decoded whole plays on. Resampled, it may
        // move by a fraction of a sample.
        ALint offset = 0;
        alGetSourcei(m_Source, AL_SAMPLE_OFFSET, &offset);
        std::int64_t frame = stream.queue.front().from + offset;
        while (stream.end > 0 && frame >= stream.end)
            frame -= stream.end;
        Start(frame, 0);
    }
}

void SoundDevice::Voice::PlayFrom(double seconds)
{
    if (!m_Stream) {
        alSourceRewind(m_Source);
        alSourcef(m_Source, AL_SEC_OFFSET, static_cast<float>(seconds));
        alSourcePlay(m_Source);
        return;
    }
    // Where the device puts a clip decoded whole: the frame, and how far into it. Begun anywhere but at the start,
    // the device fades in, and it does so for a stream too when the queue begins a little before.
    const double position = static_cast<float>(seconds) * static_cast<double>(m_Stream->frequency);
    const std::int64_t from = std::max<std::int64_t>(static_cast<std::int64_t>(position) - Stream::kLeadIn, 0);
    Start(from, position - static_cast<double>(from));
}

void SoundDevice::Voice::Start(std::int64_t frame, double offset)
{
    Stream& stream = *m_Stream;
    alSourceRewind(m_Source);
    alSourcei(m_Source, AL_BUFFER, 0);
    for (const Stream::Queued& queued : std::exchange(stream.queue, {}))
        stream.idle.push_back(queued.buffer);
    stream.reader.Restart(frame);
    stream.next = frame;
    stream.finished = false;
    stream.started = true;
    for (int i = 0; i < Stream::kBuffersAtStart && stream.QueueNext(m_Source); ++i) {
    }
    if (offset > 0)
        alSourcedSOFT(m_Source, AL_SAMPLE_OFFSET, offset);
    alSourcePlay(m_Source);
}

bool SoundDevice::Voice::HasEnded() const
{
    ALint state = AL_STOPPED;
    alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
    return state != AL_PLAYING;
}

void SoundDevice::Voice::Feed()
{
    Stream& stream = *m_Stream;
    if (!stream.started)
        return;
    ALint processed = 0;
    alGetSourcei(m_Source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !stream.queue.empty(); --processed) {
        ALuint buffer = stream.queue.front().buffer;
        alSourceUnqueueBuffers(m_Source, 1, &buffer);
        stream.idle.push_back(buffer);
        stream.queue.pop_front();
    }
    const bool ranDry = HasEnded();
    if (stream.QueueNext(m_Source) && ranDry) {
        // The speakers played what was queued before the frame came to queue more: a long frame, or a pause.
        while (stream.QueueNext(m_Source)) {
        }
        alSourcePlay(m_Source);
    }
}

void SoundDevice::QuietLibraries()
{
    // OpenAL Soft reads it once, before its first device.
    if (setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0) != 0)
        LogWarning("OpenAL Soft's messages cannot be kept out of the terminal: {}",
                   std::generic_category().message(errno));

    // OpenAL Soft loads ALSA by this name, and so finds the copy loaded here, which stays loaded for its handler's
    // sake. Linking ALSA would do the same for every program, and fail where it is missing.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return; // Without ALSA, nothing prints ALSA's words.
    using SetHandler = int (*)(AlsaErrorHandler);
    const auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (!setHandler || setHandler(&IgnoreAlsaError) != 0)
        LogWarning("ALSA's messages cannot be kept out of the terminal");
}

SoundDevice::SoundDevice(Output output) : m_Connection(std::make_unique<Connection>())
{
    std::vector<ALCint> attributes{ALC_STEREO_SOURCES, kVoices};
    if (output == Output::OnDemand) {
        attributes.insert(attributes.end(), {ALC_FREQUENCY, kMixFrequency, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                             ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    attributes.push_back(0);

    auto& [device, context] = *m_Connection;
    device = output == Output::OnDemand ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    context = device ? alcCreateContext(device, attributes.data()) : nullptr;
    if (!context || !alcMakeContextCurrent(context))
        throw Fault("no sound device can be opened");
}

SoundDevice::~SoundDevice() = default;

std::unique_ptr<SoundDevice::Voice> SoundDevice::TakeVoice(AudioClip& clip)
{
    if (CountVoices() >= kVoices)
        return nullptr;
    if (clip.IsStreamed())
        return std::unique_ptr<Voice>(new Voice(*this, nullptr, clip));

    ForgetEndedClips();
    std::weak_ptr<Buffer>& filed = m_Buffers[Ref<AudioClip>(clip).GetIdentity()];
    std::shared_ptr<Buffer> buffer = filed.lock();
    if (!buffer)
        filed = buffer = std::make_shared<Buffer>(clip);
    std::erase(m_Recent, buffer);
    m_Recent.push_front(buffer);
    std::size_t kept = 0;
    const auto within = std::ranges::find_if(m_Recent, [&](const std::shared_ptr<Buffer>& recent) {
        kept += recent->bytes;
        return kept > kMostBytesKept;
    });
    m_Recent.erase(within, m_Recent.end());
    return std::unique_ptr<Voice>(new Voice(*this, std::move(buffer), clip));
}

std::size_t SoundDevice::CountCopiedBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [clip, filed] : m_Buffers) {
        if (const std::shared_ptr<Buffer> buffer = filed.lock())
            bytes += buffer->bytes;
    }
    return bytes;
}

void SoundDevice::Update()
{
    ForgetEndedClips();
    for (Voice* voice : m_Voices) {
        if (voice->m_Stream)
            voice->Feed();
    }
}

void SoundDevice::ForgetEndedClips()
{
    std::erase_if(m_Recent, [](const std::shared_ptr<Buffer>& recent) { return !recent->clip.Lock(); });
    std::erase_if(m_Buffers, [](const auto& entry) { return entry.second.expired(); });
}

void SoundDevice::SetVolume(float volume)
{
    alListenerf(AL_GAIN, volume);
}

void SoundDevice::SetPaused(bool paused)
{
    if (paused)
        alcDevicePauseSOFT(m_Connection->device);
    else
        alcDeviceResumeSOFT(m_Connection->device);
}

void SoundDevice::Mix(std::span<float> samples)
{
    alcRenderSamplesSOFT(m_Connection->device, samples.data(),
                         static_cast<ALCsizei>(samples.size() / AudioClip::kChannels));
}

} // namespace engine
