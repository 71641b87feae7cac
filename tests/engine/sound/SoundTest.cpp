/*
 * Plays clips through the mixer frame by frame and checks the samples that come out, along with
 * each source's clock and state. A step is 1/60 s, which at the mixer's 48,000 Hz makes 800 stereo
 * pairs or 1600 floats, and many expected numbers follow from that. Decoded clips serve as the
 * measure for streamed ones, which must sound the same to the last bit. The last suite builds its
 * own world with a sound device, to check that timing doesn't depend on the driver.
 */
#include "support/sound/Sound.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleData.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Types.h"
#include "engine/core/Files.h"
#include "engine/scene/Application.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/Types.h"
#include "support/Damage.h"
#include "support/Deadline.h"
#include "support/WorldTest.h"

/// libsndfile forgets the decoder's tables when it gives up on a damaged Ogg header.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer calls this hook by its name and ignores leaks whose stack runs through a
    // matching module.
    return "leak:libvorbis.so";
}

namespace test {
namespace {

using namespace engine;
using testing::AllOf, testing::Each, testing::FloatNear, testing::SizeIs;

// A tolerance for levels and seconds, not a length of time. It is far above the rounding of 16-bit
// samples, about 0.00003.
constexpr float kStep = 1e-3f;

/// One second in which the left channel rises from 0 to 1, so that a sample tells the time. The right one is silent.
Ref<AudioClip> MakeRamp()
{
    // With this rate sample i has the value i, which is i / 32768 both as a level and in seconds:
    // sample 16384 is heard as 0.5 at 0.5 s. The last value, 32767, just fits 16 bits.
    constexpr int kFrequency = 32'768;
    // Starts as zeros, and the loop writes only the even places, so the right channel stays
    // silent.
    std::vector<std::int16_t> samples(2 * kFrequency);
    for (int i = 0; i < kFrequency; ++i)
        samples[2 * i] = static_cast<std::int16_t>(i);
    return New<AudioClip>(std::move(samples), kFrequency);
}

class Sound : public WorldTest {
protected:
    Sound()
    {
        RegisterAssetsTypes(registry);
        RegisterSoundTypes(registry);
    }

    AudioSource& Play(const Ref<AudioClip>& clip)
    {
        // The clip is set during the set-up, and the source then starts without a call to its
        // Play().
        return Spawn<AudioSource>("Source", [&](AudioSource& source) { source.SetClip(clip); });
    }

    // Steps first, so a setting changed just before the call is already heard in the level
    // returned.
    float NextLevel()
    {
        Step();
        return GetMixedLevel();
    }

    /// All that is mixed in `frames` frames from when a source starts to play the clip, with `script` run before each.
    std::vector<float> Hear(const Ref<AudioClip>& clip, bool looping, int frames,
                            const std::function<void(AudioSource&, int frame)>& script = {})
    {
        // Looping is set along with the clip, so it holds from the first frame on.
        AudioSource& source = Spawn<AudioSource>("Source", [&](AudioSource& added) {
            added.SetClip(clip);
            added.SetLooping(looping);
        });
        std::vector<float> mix;
        for (int frame = 0; frame < frames; ++frame) {
            // An empty function counts as false, so the default script is skipped.
            if (script)
                script(source, frame);
            Step();
            // The mixer's last mix covers one frame only, so it has to be gathered after every
            // step.
            mix.insert(mix.end(), mixer.GetLastMix().begin(), mixer.GetLastMix().end());
        }
        // Without this the source could go on sounding into the next recording, which is compared
        // with this one.
        DestroyImmediate(&source.GetSceneObject());
        return mix;
    }

    // Bound when the fixture is built; `world` belongs to the base class and so exists by then.
    Mixer& mixer = world.Get<Mixer>();
};

TEST_F(Sound, LoadsEachFormat)
{
    for (const char* extension : {".wav", ".ogg", ".mp3"}) {
        SCOPED_TRACE(extension);
        const std::string file = std::string("Hum") + extension;
        folder.Write("package/Resources/" + file, MakeSoundFile(extension, 0.5f, 0.25f));
        const Ref<AudioClip> clip = Resources::Load<AudioClip>(file);
        // The margin leaves room for formats that don't keep the exact number of samples.
        EXPECT_NEAR(clip->GetLength(), 0.5, 0.03);
        AudioSource& source = Play(clip);
        StepSeconds(0.25);
        EXPECT_THAT(GetMixedSamples(), Near(Vector2(0.25f), 0.03f));
        // Sounds add up, so a source left playing would raise the level measured for the next
        // format.
        source.Stop();
    }
}

TEST_F(Sound, ABundlesSoundsAreDecodedAheadAndImportAsTheyWouldAtOnce)
{
    // Eleven seconds are enough for a clip to be streamed, the half second of the others is not.
    // "Bad.wav" has a sound's extension but holds text.
    BundleContent content{{"Bad.wav", "text"}, {"Music.mp3", MakeMusicFile(".mp3", 11)}};
    // The upper-case "Hum.MP3" checks that the case of an extension doesn't matter.
    for (const auto& [path, extension] : {std::pair{"Hum.wav", ".wav"}, {"Hum.ogg", ".ogg"}, {"Hum.MP3", ".mp3"}})
        content[path] = MakeSoundFile(extension, 0.5f, 0.25f);
    const Ref<AssetBundle> bundle = AssetBundle::Open({folder.Write("sounds", WriteBundleData("sounds", content))});
    for (const auto& [path, bytes] : content) {
        if (path == "Bad.wav")
            continue;
        const Ref<AudioClip> clip = bundle->LoadAsset<AudioClip>(path);
        ASSERT_TRUE(clip) << path;
        // The same bytes loaded without a bundle are the measure for the bundle's clip. Of the
        // streamed one both sample lists are empty, so there the length and frequency tell more.
        const Ref<AudioClip> atOnce = AudioClip::Load(bytes);
        EXPECT_EQ(clip->IsStreamed(), path == "Music.mp3") << path;
        EXPECT_TRUE(std::ranges::equal(clip->GetSamples(), atOnce->GetSamples())) << path;
        EXPECT_EQ(clip->GetLength(), atOnce->GetLength()) << path;
        EXPECT_EQ(clip->GetFrequency(), atOnce->GetFrequency()) << path;
    }
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("Bad.wav"));
    // Exactly one error is allowed, so the good sounds must have logged none.
    EXPECT_THAT(log.TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("Bad.wav: the sound is in no format that can be read")));
}

TEST_F(Sound, RefusesWhatIsNoSoundAndKeepsWhatIsLeftOfACutFile)
{
    const std::string wave = MakeSoundFile(".wav", 1);
    // Nothing at all, noise, a header cut in the middle, and a whole header of 44 bytes with no
    // samples after it.
    for (const std::string& file : {std::string(), std::string(500, 'x'), wave.substr(0, 20), wave.substr(0, 44)})
        EXPECT_THAT([&] { AudioClip::Decode(file); }, Raises("the sound"));
    // Half the bytes of a one-second file give half a second; the margin covers the header's
    // share.
    EXPECT_NEAR(AudioClip::Decode(wave.substr(0, wave.size() / 2))->GetLength(), 0.5, 0.01);
}

TEST_F(Sound, DamagedFilesFailOrDecodeWhatIsWhole)
{
    std::vector<std::pair<std::string, std::string>> files{{"Ogg", MakeSoundFile(".ogg", 1)},
                                                           {"WAV", MakeSoundFile(".wav", 1)}};
    for (const char* path : {"Assets/HotUpdate/Audio/Bgm/Theme.mp3", "Assets/HotUpdate/Audio/Effects/Tap.mp3",
                             "Assets/HotUpdate/Res/Common/Audio/Common_TurnPage.mp3"})
        files.emplace_back(path, ReadFile(SourceFolder() / "game" / path));
    for (const auto& [name, file] : files) {
        const float whole = AudioClip::Decode(file)->GetLength();
        for (const auto& [damage, bytes] : Damage(file)) {
            const std::string what = name + ", " + damage;
            // A decoder that hangs on damaged bytes fails here by its deadline. A Fault is a
            // proper answer and becomes an empty length, while other exceptions are not caught.
            const std::optional<float> length = WithinDeadline(what, [&]() -> std::optional<float> {
                try {
                    return AudioClip::Decode(bytes)->GetLength();
                } catch (const Fault&) {
                    return std::nullopt;
                }
            });
            // What is left of a cut file plays, and no more.
            if (length && damage.starts_with("cut")) {
                // Only cut files have this bound. For other damage it is enough to end in time
                // with a length or a Fault.
                EXPECT_LE(*length, whole) << what;
            }
        }
    }
}

TEST_F(Sound, PlaysToTheExactSampleAndGivesItsVoiceBack)
{
    // 0.025 s are 1200 pairs of samples: 800 fill the first frame and 400 are left for the second.
    AudioSource& source = Play(MakeClip(0.025f));
    // Sound must run on even when game time stands still.
    world.GetClock().SetTimeScale(0);
    Step();
    EXPECT_THAT(mixer.GetLastMix(), AllOf(SizeIs(1600), Each(FloatNear(0.5f, kStep))));
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(mixer.CountVoices(), 1u);

    Step();
    // The 400 pairs left make 800 loud floats, and the rest of the frame must be silent.
    EXPECT_EQ(std::ranges::count_if(mixer.GetLastMix(), [](float sample) { return sample > 0.25f; }), 800);
    EXPECT_FALSE(source.IsPlaying());
    // A source that reaches its end goes back to the start.
    EXPECT_EQ(source.GetTime(), 0);
    EXPECT_EQ(mixer.CountVoices(), 0u);
}

TEST_F(Sound, AClipPlayedAgainSoundsAsItDidAndTheNextClipAsItself)
{
    // The two levels differ, so a second clip that got the first one's samples would be heard at
    // 0.4 instead of 0.2.
    for (const float level : {0.4f, 0.2f}) {
        const Ref<AudioClip> clip = MakeClip(0.025f, level);
        for (int play = 0; play < 2; ++play) {
            Play(clip);
            EXPECT_NEAR(NextLevel(), level, kStep);
            // The clip is over within this second frame, so its voice must be free before the next
            // play.
            Step();
            EXPECT_EQ(mixer.CountVoices(), 0u);
        }
        DestroyImmediate(clip);
    }
}

TEST_F(Sound, VolumesMultiplyAndSoundsAdd)
{
    AudioSource& source = Play(MakeClip(1, 0.4f));
    // The one-shot adds 0.4 * 0.5 = 0.2 to the clip's 0.4. The caller keeps no Ref to its clip,
    // yet it has to sound through the frames that follow.
    source.PlayOneShot(*MakeClip(1, 0.4f), 0.5f);
    EXPECT_NEAR(NextLevel(), 0.6, kStep);
    source.SetVolume(0.5f);
    EXPECT_NEAR(NextLevel(), 0.3, kStep);
    // The listener's volume applies on top of the source's: 0.6 * 0.5 * 0.5 = 0.15.
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(NextLevel(), 0.15, kStep);
    source.SetMuted(true);
    EXPECT_NEAR(NextLevel(), 0, kStep);
    source.SetMuted(false);
    // Taking the clip away ends only the clip. The one-shot stays, at 0.4 * 0.5 * 0.5 * 0.5 =
    // 0.05, and keeps the source playing.
    source.SetClip(nullptr);
    EXPECT_NEAR(NextLevel(), 0.05, kStep);
    EXPECT_TRUE(source.IsPlaying());
    // Disabling the source ends its one-shots as well.
    source.SetEnabled(false);
    EXPECT_NEAR(NextLevel(), 0, kStep);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Sound, SeeksAndLoops)
{
    AudioSource& source = Play(MakeRamp());
    // Checks the source's clock against what is heard: on the ramp the left level is the time, and
    // the right one is 0.
    const auto expectAt = [&](float time) {
        StepSeconds(0.1);
        EXPECT_NEAR(source.GetTime(), time, kStep);
        EXPECT_THAT(GetMixedSamples(), Near(Vector2(time, 0), kStep));
    };
    source.SetTime(0.5f);
    expectAt(0.6f);
    // Play() on a playing source starts over, so 0.1 s later it is at 0.1, not 0.7.
    source.Play();
    expectAt(0.1f);
    source.Stop();
    // A time set while the source is stopped is kept, and Play() starts from there: 0.25 + 0.1 =
    // 0.35.
    source.SetTime(0.25f);
    source.Play();
    expectAt(0.35f);
    source.SetLooping(true);
    // When looping, a time past the end wraps: 2.95 becomes 0.95, and 0.1 s later the clip has
    // gone round to 0.05.
    source.SetTime(2.95f);
    expectAt(0.05f);
    // NaN counts as the start of the clip.
    source.SetTime(NAN);
    expectAt(0.1f);

    source.SetLooping(false);
    // Without looping, a time past the end stops the source at once and its clock reads 0.
    source.SetTime(1.5f);
    EXPECT_FALSE(source.IsPlaying());
    expectAt(0);
}

TEST_F(Sound, PausingTheListenerOrTheGameHoldsEverySource)
{
    AudioSource& source = Play(MakeRamp());
    // Both kinds of pause must behave alike, so each goes through the same steps.
    const std::function<void(bool)> pauses[] = {AudioListener::SetPaused, [&](bool on) { world.SetPaused(on); }};
    for (const auto& setPaused : pauses) {
        source.Play();
        StepSeconds(0.1);
        setPaused(true);
        // Twice as long as the clip, so a source that ran on unheard would have ended. Only the
        // 0.1 s before and after count, which gives 0.2.
        StepSeconds(2);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_THAT(mixer.GetLastMix(), Each(0));
        setPaused(false);
        StepSeconds(0.1);
        EXPECT_NEAR(GetMixedLevel(), 0.2, kStep);
        EXPECT_NEAR(source.GetTime(), 0.2, kStep);
    }
}

TEST_F(Sound, ARecordingKeepsTimeWithTheFramesAndBecomesAWaveFile)
{
    mixer.StartRecording();
    Step();
    Play(MakeClip(1, 0.5f));
    Step();
    world.SetPaused(true);
    // Paused frames are recorded as silence, so the recording stays as long as the five frames
    // stepped.
    Step(2);
    world.SetPaused(false);
    Step();

    const std::span recording = mixer.GetRecording();
    ASSERT_THAT(recording, SizeIs(5 * 1600));
    const auto frame = [&](int index) { return recording.subspan(index * 1600, 1600); };
    // Half of the 16-bit range is about 16384, with some room for rounding.
    const auto sounding = Each(testing::AllOf(testing::Ge(16380), testing::Le(16390)));
    EXPECT_THAT(frame(0), Each(0));
    EXPECT_THAT(frame(1), sounding);
    EXPECT_THAT(frame(2), Each(0));
    EXPECT_THAT(frame(3), Each(0));
    EXPECT_THAT(frame(4), sounding);

    // Encoding and decoding must give back every sample unchanged; an empty recording still makes
    // a valid header of 44 bytes.
    const Ref<AudioClip> saved = AudioClip::Decode(EncodeWav(recording, SoundDevice::kMixFrequency));
    EXPECT_EQ(saved->GetFrequency(), SoundDevice::kMixFrequency);
    EXPECT_TRUE(std::ranges::equal(saved->GetSamples(), recording));
    EXPECT_THAT(EncodeWav({}, SoundDevice::kMixFrequency), SizeIs(44));
}

/// Empty when they are the same, or else where they part, in seconds from the start.
std::string FindDifference(std::span<const float> heard, std::span<const float> expected)
{
    if (std::ranges::equal(heard, expected))
        return "";
    // If one list is the start of the other, they part where the shorter one ends. The index
    // counts floats of both channels, so 96,000 means 96,000 / 2 / 48,000 = 1 s.
    const auto parting = std::ranges::mismatch(heard, expected).in1 - heard.begin();
    return fmt::format("{} samples against {}, parting at {:.4f} s", heard.size(), expected.size(),
                       static_cast<double>(parting) / AudioClip::kChannels / SoundDevice::kMixFrequency);
}

TEST_F(Sound, ALongClipIsStreamedAndSoundsExactlyAsItWouldDecodedWhole)
{
    const std::string theme = ReadFile(SourceFolder() / "game/Assets/HotUpdate/Audio/Bgm/Theme.mp3");
    const std::pair<const char*, std::string> files[] = {
        {"WAV", MakeMusicFile(".wav", 11, SoundDevice::kMixFrequency)},
        {"Ogg", MakeMusicFile(".ogg", 11)},
        {"MP3", MakeMusicFile(".mp3", 11)},
        {"mono MP3 that does not tell its length", theme},
        {"the same cut short", theme.substr(0, theme.size() * 3 / 4)},
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        // Decode() always gives a whole clip here, while Load() streams the long ones.
        const Ref<AudioClip> whole = AudioClip::Decode(file);
        const Ref<AudioClip> streamed = AudioClip::Load(file);
        ASSERT_TRUE(streamed->IsStreamed());
        EXPECT_FALSE(whole->IsStreamed());
        EXPECT_THAT(streamed->GetSamples(), IsEmpty());
        EXPECT_EQ(streamed->GetLength(), whole->GetLength());
        EXPECT_EQ(streamed->GetFrequency(), whole->GetFrequency());

        // Round the loop's end and on.
        const int frames = RoundToInt(whole->GetLength() * 60) + 60;
        const std::vector<float> heard = Hear(streamed, /*looping=*/true, frames);
        // Has to come before the decoded clip is played, because that one does leave a copy with
        // the device.
        EXPECT_EQ(mixer.CountCopiedBytes(), 0u) << "nothing of a streamed clip is copied whole";
        EXPECT_EQ(FindDifference(heard, Hear(whole, /*looping=*/true, frames)), "");
    }
}

TEST_F(Sound, AStreamedClipSeeksPausesAndStopsLoopingAsADecodedOneWould)
{
    // At the mixer's rate nothing is resampled, so a voice that starts again where it is, when looping ends, loses no
    // fraction of a sample.
    const std::string file = MakeMusicFile(".wav", 11, SoundDevice::kMixFrequency);
    const auto script = [](AudioSource& source, int frame) {
        // From 10.5 s the end of the 11 s clip is 30 frames away: ten are played before the pause
        // and twenty after it, so the sound ends with frame 44.
        if (frame == 10)
            source.SetTime(10.5f);
        // Set in every frame, so the listener is no longer paused when the second recording
        // starts.
        AudioListener::SetPaused(frame >= 20 && frame < 25);
        // By then what is queued goes round the end of the loop, and must not be heard.
        if (frame == 40)
            source.SetLooping(false);
        if (frame == 70) {
            EXPECT_FALSE(source.IsPlaying());
        }
    };
    const std::vector<float> heard = Hear(AudioClip::Load(file), /*looping=*/true, 80, script);
    const std::vector<float> expected = Hear(AudioClip::Decode(file), /*looping=*/true, 80, script);
    EXPECT_EQ(FindDifference(heard, expected), "");
    // Guards the comparison itself: the decoded clip must really have ended, or two equal
    // recordings would prove little.
    EXPECT_THAT(std::span(expected).last(1600), Each(0));
}

TEST_F(Sound, TheDevicesCopyOfAClipGoesWithTheClip)
{
    // Doesn't keep the clip alive, so it can tell whether anything else still does.
    WeakRef<AudioClip> played;
    {
        const Ref<AudioClip> clip = MakeClip(0.025f);
        played = clip;
        AudioSource& source = Play(clip);
        Step(2);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(mixer.CountCopiedBytes(), clip->GetSamples().size_bytes()) << "kept for the clip's next play";
        // The source holds the clip too, so without this it would outlive the block.
        source.SetClip(nullptr);
    }
    Step(2);
    EXPECT_FALSE(played.Lock());
    EXPECT_EQ(mixer.CountCopiedBytes(), 0u);
}

TEST_F(Sound, DestroyingAClipStopsIt)
{
    const Ref<AudioClip> clip = MakeClip(1);
    AudioSource& source = Play(clip);
    source.PlayOneShot(*clip);
    Step();
    // The test still holds a Ref, so destroying must silence the clip whoever refers to it, as a
    // source's clip and as a one-shot alike.
    DestroyImmediate(clip);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(NextLevel(), 0);
    EXPECT_EQ(mixer.CountVoices(), 0u);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Sound, SourcesBeyondTheLastVoiceKeepTimeUnheard)
{
    // So quiet that all voices together reach only 255 / 512, well below full level. One voice
    // more or less changes the sum by about 0.002, twenty times the tolerance.
    const Ref<AudioClip> clip = MakeClip(0.04f, 1 / 512.0f);
    // With the one added after the loop that makes 261 sources for 255 voices, so six go unheard.
    for (int i = 0; i < 260; ++i)
        Play(clip);
    const AudioSource& last = Play(clip);
    EXPECT_NEAR(NextLevel(), 255 / 512.0, 1e-4);
    EXPECT_TRUE(last.IsPlaying());
    // Three frames, or 0.05 s, outlast the clip's 0.04 s, so the source without a voice must have
    // ended as well.
    Step(2);
    EXPECT_FALSE(last.IsPlaying());
    // Shows that the voices came back: a new source is heard again.
    Play(clip);
    EXPECT_NEAR(NextLevel(), 1 / 512.0, 1e-4);
}

// The name of a sound driver and the number of warnings expected with it.
class Speakers : public testing::TestWithParam<std::pair<std::string, int>> {};

TEST_P(Speakers, TimingIsTheSameWithAndWithoutThem)
{
    const auto [driver, warnings] = GetParam();
    // OpenAL reads the variable when it starts up, so it must be set before the world is made.
    setenv("ALSOFT_DRIVERS", driver.c_str(), true);
    LogCapture log;
    const TemporaryFolder folder;
    const Registry registry;
    // Declared last of these, so it is destroyed before the registry and the folder it was given.
    World world(registry);
    world.Install<Application>(ApplicationInfo{.persistentRoot = folder.Path(), .headless = false});

    AudioSource& source = SceneObject::Create("Source").AddComponent<AudioSource>();
    // Each clip with the frames it lasts, five of them paused: 0.5 * 60 + 5 = 35, and 11 * 60 + 5
    // = 665. The second is streamed.
    const std::pair<Ref<AudioClip>, int> clips[] = {{MakeClip(0.5f), 35},
                                                    {AudioClip::Load(MakeMusicFile(".wav", 11)), 665}};
    for (const auto& [clip, frames] : clips) {
        source.SetClip(clip);
        // The second run starts the same source again and must take just as long.
        for (int run = 0; run < 2; ++run) {
            source.Play();
            int played = 0;
            // The limit ends the loop if the source never stops, and the count then fails the
            // check below.
            for (; source.IsPlaying() && played < 1000; ++played) {
                AudioListener::SetPaused(played >= 10 && played < 15);
                world.Step(1.0 / 60);
            }
            EXPECT_EQ(played, frames) << clip->IsStreamed();
        }
    }
    EXPECT_THAT(log.TakeWarnings(), SizeIs(warnings));
}

INSTANTIATE_TEST_SUITE_P(Drivers, Speakers, testing::Values(std::pair("null", 0), std::pair("absent", 1)),
                         [](const auto& info) { return info.param.first; });

} // namespace
} // namespace test
