#pragma once

#include "engine/reflect/Object.h"

#include <deque>
#include <memory>
#include <span>
#include <unordered_map>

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
    class Voice {
    public:
        explicit Voice(std::shared_ptr<Buffer> buffer);
        ~Voice();
        Voice(const Voice&) = delete;
        Voice& operator=(const Voice&) = delete;

        void SetGain(float gain);
        void SetLooping(bool looping);
        void PlayFrom(double seconds);
        bool HasEnded() const;

    private:
        std::shared_ptr<Buffer> m_Buffer;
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
    std::size_t CountVoices() const;

    void SetVolume(float volume);
    /// Only for the speakers.
    void SetPaused(bool paused);
    /// Only on demand: the next samples, left and right alternating.
    void Mix(std::span<float> samples);

private:
    struct Connection;

    std::unique_ptr<Connection> m_Connection;
    /// The voices of one clip share the device's copy of it, which goes with the last of them unless it is recent.
    std::unordered_map<const void*, std::weak_ptr<Buffer>> m_Buffers;
    /// The copies of the clips that sounded last, such as a button's or the music that was switched off, stay for
    /// their next play, since making one takes a while. The newest first, within a budget.
    std::deque<std::shared_ptr<Buffer>> m_Recent;
    static constexpr std::size_t kMostBytesKept = 16 << 20; // About 80 seconds.
};

} // namespace engine
