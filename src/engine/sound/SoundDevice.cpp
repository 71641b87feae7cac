#include "engine/sound/SoundDevice.h"

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/sound/AudioClip.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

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
    explicit Buffer(AudioClip& source) : clip(source)
    {
        const std::span samples = source.GetSamples();
        alGenBuffers(1, &id);
        alBufferData(id, AL_FORMAT_STEREO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                     source.GetFrequency());
    }
    ~Buffer() { alDeleteBuffers(1, &id); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    Ref<AudioClip> clip; // Keeps the identity that this is filed under from being reused.
    ALuint id = 0;
};

SoundDevice::Voice::Voice(std::shared_ptr<Buffer> buffer) : m_Buffer(std::move(buffer))
{
    alGenSources(1, &m_Source);
    alSourcei(m_Source, AL_BUFFER, static_cast<ALint>(m_Buffer->id));
    // Otherwise the two channels are placed in a virtual room, and each bleeds into the other.
    alSourcei(m_Source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
}

SoundDevice::Voice::~Voice()
{
    alDeleteSources(1, &m_Source);
}

void SoundDevice::Voice::SetGain(float gain)
{
    alSourcef(m_Source, AL_GAIN, gain);
}

void SoundDevice::Voice::SetLooping(bool looping)
{
    alSourcei(m_Source, AL_LOOPING, looping);
}

void SoundDevice::Voice::PlayFrom(double seconds)
{
    alSourceRewind(m_Source);
    alSourcef(m_Source, AL_SEC_OFFSET, static_cast<float>(seconds));
    alSourcePlay(m_Source);
}

bool SoundDevice::Voice::HasEnded() const
{
    ALint state = AL_STOPPED;
    alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
    return state != AL_PLAYING;
}

void SoundDevice::QuietLibraries()
{
    // OpenAL Soft reads it once, before its first device.
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);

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
    std::erase_if(m_Recent, [](const std::shared_ptr<Buffer>& recent) { return !recent->clip; });
    std::erase_if(m_Buffers, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<Buffer>& filed = m_Buffers[Ref<AudioClip>(clip).GetIdentity()];
    std::shared_ptr<Buffer> buffer = filed.lock();
    if (!buffer)
        filed = buffer = std::make_shared<Buffer>(clip);
    std::erase(m_Recent, buffer);
    m_Recent.push_front(buffer);
    std::size_t kept = 0;
    const auto within = std::ranges::find_if(m_Recent, [&](const std::shared_ptr<Buffer>& recent) {
        kept += recent->clip->GetSamples().size_bytes();
        return kept > kMostBytesKept;
    });
    m_Recent.erase(within, m_Recent.end());
    return std::make_unique<Voice>(std::move(buffer));
}

std::size_t SoundDevice::CountVoices() const
{
    std::size_t count = 0;
    for (const auto& [clip, buffer] : m_Buffers)
        count += buffer.use_count();
    return count - m_Recent.size();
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
