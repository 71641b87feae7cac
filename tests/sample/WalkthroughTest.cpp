#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "support/programs/Programs.h"

namespace test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

class Sample : public testing::Test {
protected:
    void SetUp() override
    {
        game.CopyFrom(SourceFolder() / "game");
        ASSERT_THAT(game.Pack({"--hashed"}), Succeeded());
    }

    void TearDown() override { fs::current_path(SourceFolder()); }

    /// Gives the digest of each picture, by name.
    std::map<std::string, std::string> Play(const fs::path& replay, int frames)
    {
        const TemporaryFolder shots;
        fs::current_path(shots.Path());
        EXPECT_THAT(
            game.Play({"--screen", "1920x1080", "--seed", "7", "--input", replay, "--frames", std::to_string(frames)}),
            Succeeded());
        std::map<std::string, std::string> pictures;
        for (const fs::directory_entry& shot : fs::directory_iterator(shots.Path()))
            pictures[shot.path().stem()] = ToHex(Md5(ReadFile(shot)));
        return pictures;
    }

    std::map<std::string, std::string> PlayWalkthrough() { return Play(game.source / "walkthrough.txt", 3000); }

    /// The steps of the story, as the game has reported them.
    std::vector<std::string> GetDeeds() const
    {
        std::vector<std::string> deeds;
        for (const std::string& line : Split(ReadFile(game.data / "services.jsonl"), '\n')) {
            const std::vector<std::string> words = Split(line, '"');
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

TEST_F(Sample, OneSeedGivesTheSamePictures)
{
    const auto first = PlayWalkthrough();
    fs::remove_all(game.data);
    EXPECT_EQ(first.size(), 12);
    EXPECT_EQ(PlayWalkthrough(), first);
}

} // namespace
} // namespace test
