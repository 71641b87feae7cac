#pragma once

#include "engine/reflect/Object.h"

#include <deque>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

/// The speakers, or a device that mixes on demand. There is one at a time, and it must outlive its voices.
class SoundDevice {
public:
    static constexpr int kMixFrequency = 48'000;
    static constexpr std::size_t kVoices = 255;

    enum class Output { Speakers, OnDemand };

    struct Buffer;

    /// One clip sounding. Destroying the voice silences it.
    ///
    /// A streamed clip's voice holds a short queue of what it plays next, decoded by Update; a clip decoded whole is
    /// copied to the device once, and its voices share the copy.
    class Voice {
    public:
        ~Voice();
        Voice(const Voice&) = delete;
        Voice& operator=(const Voice&) = delete;

        void SetGain(float gain);
        void SetLooping(bool looping);
        void PlayFrom(double seconds);
        bool HasEnded() const;

    private:
        friend class SoundDevice;
        struct Stream;

        Voice(SoundDevice& device, std::shared_ptr<Buffer> buffer, AudioClip& clip);
        void Feed();
        /// A streamed clip's, from `frame`, `offset` frames on into what is queued.
        void Start(std::int64_t frame, double offset);

        SoundDevice& m_Device;
        std::shared_ptr<Buffer> m_Buffer;
        std::unique_ptr<Stream> m_Stream;
        unsigned m_Source = 0;
    };

    /// Keeps the sound libraries' own messages out of the terminal, where the host says in one line of its own that a
    /// game runs silently. A developer may still ask for OpenAL Soft's with ALSOFT_LOGLEVEL.
    ///
    /// The trap: it sets the environment, which no other thread may be reading, so a program calls it first in main.
    static void QuietLibraries();

    /// Raises when there is no such device.
    explicit SoundDevice(Output output);
    ~SoundDevice();

    /// Null when all are taken.
    std::unique_ptr<Voice> TakeVoice(AudioClip& clip);
    std::size_t CountVoices() const { return m_Voices.size(); }
    /// What the device's copies of the clips decoded whole hold, in bytes.
    std::size_t CountCopiedBytes() const;

    /// Once a frame, before its samples are mixed: decodes what the streamed voices play next, and lets the copies of
    /// clips that have ended go. So on demand, what a frame sounds like follows from the frames alone.
    void Update();

    void SetVolume(float volume);
    /// Only for the speakers.
    void SetPaused(bool paused);
    /// Only on demand: the next samples, left and right alternating.
    void Mix(std::span<float> samples);

private:
    struct Connection;

    void ForgetEndedClips();

    std::unique_ptr<Connection> m_Connection;
    std::vector<Voice*> m_Voices;
    /// The voices of one clip share the device's copy of it, which goes with the last of them unless it is recent.
    std::unordered_map<const void*, std::weak_ptr<Buffer>> m_Buffers;
    /// The copies of the clips that sounded last, such as a button's, stay for their next play, since making one takes
    /// a while; each goes with its clip. The newest first, within a budget: eight clips of the longest that is decoded
    /// whole, at 48 kHz.
    std::deque<std::shared_ptr<Buffer>> m_Recent;
    static constexpr std::size_t kMostBytesKept = 16 << 20;
};

} // namespace engine
