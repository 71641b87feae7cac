/*
 * Plays a packed copy of the sample game with recorded input and judges it by what it leaves
 * behind: screenshots, the journal of service calls and the mixed sound. The fixture packs the
 * game before each test, and Play runs it in a temporary folder and reduces each screenshot to a
 * digest. The game's data folder outlives a single Play, so a second run in the same test
 * continues from the first unless the test removes that folder. The sound tests decode the
 * recording and look for the source clips in it by normalised correlation.
 */
#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/SoundDevice.h"
#include "support/programs/Programs.h"

namespace test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// Turns frame numbers into positions in the mix, at 60 frames a second: a mix rate of 48000 would
// give 800.
constexpr int kSamplesAFrame = SoundDevice::kMixFrequency / 60;

/// The left channel, at the mixer's rate.
std::vector<float> ReadLeft(const fs::path& file)
{
    const Ref<AudioClip> clip = AudioClip::Decode(ReadFile(file));
    const std::span samples = clip->GetSamples();
    // How far to move in the clip for one sample of the mixer: a clip at half the mixer's rate
    // gives 0.5, so every second value falls midway between two samples.
    const double step = static_cast<double>(clip->GetFrequency()) / SoundDevice::kMixFrequency;
    // Samples lie in left and right pairs, so this is the index of the last pair. The clip must
    // hold at least one, or the unsigned subtraction wraps round.
    const std::size_t last = samples.size() / 2 - 1;
    std::vector<float> left;
    for (double at = 0; at <= static_cast<double>(last); at += step) {
        const auto before = static_cast<std::size_t>(at);
        const double share = at - static_cast<double>(before);
        // Blends the two neighbours by distance: at 2.25 it takes 0.75 of pair 2 and 0.25 of pair
        // 3. The min keeps the last pair from reading past the end.
        left.push_back(
            static_cast<float>(samples[2 * before] * (1 - share) + samples[2 * std::min(before + 1, last)] * share));
    }
    return left;
}

/// 1 where the mix holds nothing but the sound, at any volume; near 0 where the sound is not in it.
double Correlate(std::span<const float> mix, std::size_t from, std::span<const float> sound)
{
    double both = 0, mixSquared = 0, soundSquared = 0;
    for (std::size_t i = 0; i < sound.size() && from + i < mix.size(); ++i) {
        both += mix[from + i] * sound[i];
        mixSquared += mix[from + i] * mix[from + i];
        soundSquared += sound[i] * sound[i];
    }
    // Dividing by both energies cancels the volume: a mix at half the sound's level gives 0.5 /
    // sqrt(0.25) = 1. A silent stretch would divide by zero, so it counts as no match.
    return mixSquared > 0 ? both / std::sqrt(mixSquared * soundSquared) : 0;
}

/// How clearly the sound is heard from the start of the frame on, the first being frame 1. The resampling may move it
/// by a sample or two.
double Hear(std::span<const float> mix, int frame, std::span<const float> sound)
{
    double best = 0;
    // For frame 1 a negative shift wraps to a huge start beyond the mix, where Correlate compares
    // nothing and returns 0.
    for (int shift = -4; shift <= 4; ++shift)
        best = std::max(best, Correlate(mix, (frame - 1) * kSamplesAFrame + shift, sound));
    return best;
}

class Sample : public testing::Test {
protected:
    void SetUp() override
    {
        game.CopyFrom(SourceFolder() / "game");
        ASSERT_THAT(game.Pack({"--hashed"}), Succeeded());
    }

    // Play leaves the process inside its temporary folder, so the next test needs a lasting
    // working directory again.
    void TearDown() override { fs::current_path(SourceFolder()); }

    /// Gives the digest of each picture, by name.
    std::map<std::string, std::string> Play(const fs::path& replay, int frames, std::vector<std::string> options = {})
    {
        const TemporaryFolder shots;
        fs::current_path(shots.Path());
        options.insert(options.end(),
                       {"--screen", "1920x1080", "--seed", "7", "--input", replay, "--frames", std::to_string(frames)});
        EXPECT_THAT(game.Play(options), Succeeded());
        std::map<std::string, std::string> pictures;
        for (const fs::directory_entry& shot : fs::directory_iterator(shots.Path()))
            pictures[shot.path().stem()] = ToHex(Md5(ReadFile(shot)));
        return pictures;
    }

    std::map<std::string, std::string> PlayWalkthrough(std::vector<std::string> options = {})
    {
        return Play(game.source / "walkthrough.txt", 3000, std::move(options));
    }

    /// The steps of the story, as the game has reported them.
    std::vector<std::string> GetDeeds() const
    {
        std::vector<std::string> deeds;
        for (const std::string& line : Split(ReadFile(game.data / "services.jsonl"), '\n')) {
            const std::vector<std::string> words = Split(line, '"');
            // In "logEvent","name":"arrived" the split at the quotes puts arrived four places
            // after logEvent. The distance check covers both a line without the call and one that
            // ends too soon.
            if (const auto call = std::ranges::find(words, "logEvent"); words.end() - call > 4)
                deeds.push_back(call[4]);
        }
        return deeds;
    }

    TestGame game;
};

TEST_F(Sample, TheWalkthroughFinishesTheGameAndARestartRemembersIt)
{
    const auto story = ElementsAre("arrived", "triedDoor", "foundKey", "usedKey", "climbed", "foundGear", "usedGear",
                                   "litLamp", "finished");
    const auto pictures = PlayWalkthrough();
    EXPECT_THAT(GetDeeds(), story);

    const auto afterRestart = Play(
        game.folder.Write("continue.txt", "150 screenshot title.png\n151 mouse down 960 130\n153 mouse up 960 130"),
        300);
    EXPECT_NE(afterRestart.at("title"), pictures.at("01-title")) << "it should offer to continue, in Chinese";
    EXPECT_THAT(GetDeeds(), story) << "the story should not begin again";
}

TEST_F(Sample, TheMusicPlaysOnTheTitleAndAPageIsHeardToTurn)
{
    const fs::path wav = game.folder / "walkthrough.wav";
    PlayWalkthrough({"--sound", wav});
    const std::vector<float> mix = ReadLeft(wav);

    // The title shows from the first sound to the tap on Play, in frame 153.
    const auto firstSound = std::ranges::find_if(mix, [](float sample) { return sample != 0; });
    // Counts from 1: with 800 samples a frame, a first sound at sample 2500 gives 3 + 1 = frame 4.
    // The range checked next leaves at least 33 frames of theme to compare before frame 153.
    const int titleFrom = static_cast<int>((firstSound - mix.begin()) / kSamplesAFrame) + 1;
    EXPECT_THAT(titleFrom, testing::AllOf(testing::Ge(2), testing::Le(120)));
    const std::vector<float> theme = ReadLeft(game.source / "Assets/HotUpdate/Audio/Bgm/Theme.mp3");
    EXPECT_GT(Hear(mix, titleFrom, std::span(theme).first((153 - titleFrom) * kSamplesAFrame)), 0.95);

    // The arrow turns a page in frame 1562, with the music beneath it.
    const std::vector<float> page = ReadLeft(game.source / "Assets/HotUpdate/Res/Common/Audio/Common_TurnPage.mp3");
    // The music adds energy that the page sound does not explain: at three times the page's
    // energy, the match falls to about 1 / sqrt(4) = 0.5.
    EXPECT_GT(Hear(mix, 1562, page), 0.4);
    // The neighbouring frames pin the sound to its exact frame, and frame 1500 shows that the
    // music alone does not pass for it.
    for (const int frame : {1500, 1561, 1563})
        EXPECT_LT(Hear(mix, frame, page), 0.1) << frame;
}

TEST_F(Sample, OneSeedGivesTheSamePicturesAndSound)
{
    const fs::path firstSound = game.folder / "first.wav", secondSound = game.folder / "second.wav";
    const auto first = PlayWalkthrough({"--sound", firstSound});
    // Without this the second run would start from the first one's progress and show other
    // pictures.
    fs::remove_all(game.data);
    EXPECT_EQ(first.size(), 12);
    EXPECT_EQ(PlayWalkthrough({"--sound", secondSound}), first);
    EXPECT_TRUE(ReadFile(firstSound) == ReadFile(secondSound));
}

} // namespace
} // namespace test
