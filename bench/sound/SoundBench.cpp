#include "engine/scene/Application.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/Mixer.h"
#include "support/Ratio.h"
#include "support/WorldTest.h"
#include "support/sound/Sound.h"

#include <malloc.h>

#include <chrono>

namespace {

using namespace engine;
using SteadyClock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr float kMusicSeconds = 180;
/// What a streamed clip may hold beyond its file while it plays: its queue on the device and its decoder.
constexpr double kMostHeldBeyondFileMiB = 2;

const std::string& GetMusic()
{
    static const std::string music = test::MakeMusicFile(".mp3", kMusicSeconds);
    return music;
}

double ToMiB(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1 << 20);
}

/// What is allocated and not yet freed, which is what a clip holds in memory, wherever the allocator took it from.
std::size_t CountHeldBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/// Loads three minutes of stereo music and plays it: the first frame is timed, and then the slowest of the frames that
/// follow and what it holds after a second of play are measured. Streamed for a state.range(0) of 1, decoded whole
/// for 0.
void PlayMusic(benchmark::State& state)
{
    const bool streamed = state.range(0) != 0;
    const std::string& music = GetMusic();
    const test::TemporaryFolder folder;
    const Registry registry;
    World world(registry);
    world.Install<Application>(ApplicationInfo{.persistentRoot = folder.Path(), .headless = true});
    AudioSource& source = SceneObject::Create("Music").AddComponent<AudioSource>();
    source.SetLooping(true);
    // The device opens with the first sound, which neither side should pay for.
    source.PlayOneShot(*test::MakeClip(0.01f));
    world.Step(1.0 / 60);

    std::size_t held = 0;
    Milliseconds slowest{};
    for ([[maybe_unused]] auto _ : state) {
        const std::size_t before = CountHeldBytes();
        const Ref<AudioClip> clip = streamed ? AudioClip::Load(music) : AudioClip::Decode(music);
        source.SetClip(clip);
        source.Play();
        world.Step(1.0 / 60);

        state.PauseTiming();
        for (int frame = 0; frame < 60; ++frame) {
            const auto start = SteadyClock::now();
            world.Step(1.0 / 60);
            slowest = std::max(slowest, Milliseconds(SteadyClock::now() - start));
        }
        if (!source.IsPlaying())
            state.SkipWithError("the music stopped");
        held = std::max(held, CountHeldBytes() - before);
        source.SetClip(nullptr);
        world.Step(1.0 / 60); // Frees the clip.
        state.ResumeTiming();
    }

    const double most = ToMiB(music.size()) + kMostHeldBeyondFileMiB;
    std::string label = fmt::format("holds {:.1f} MiB while it plays", ToMiB(held));
    if (streamed) {
        label += fmt::format(" (its file {:.1f}), at most {:.1f}{}", ToMiB(music.size()), most,
                             ToMiB(held) > most ? "  MISSED" : "");
    }
    state.SetLabel(fmt::format("{}; then no frame over {:.2f} ms", label, slowest.count()));
}

} // namespace

int main(int argc, char** argv)
{
    return bench::Compare(argc, argv,
                          {{{"the first frame of 3 minutes of stereo MP3 music, streamed", PlayMusic, 1},
                            {"the same decoded whole", PlayMusic, 0},
                            0.05,
                            5}});
}
