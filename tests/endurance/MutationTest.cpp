/*
 * Feeds damaged bundles, scenes, progress files, settings and bundle lists to the game and checks
 * that it carries on. The tests take sound content first, let a mutator seeded by the shard's
 * number damage it, put the result where the game looks for it, and load it. Most do so inside one
 * running game, so a round has to close its bundles and destroy its objects before the next
 * begins. The last test starts the whole program for each round, since there the start itself is
 * at stake.
 */
#include "Mutator.h"
#include "SmallGame.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleData.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Files.h"
#include "engine/core/StoredSettings.h"
#include "engine/render/Graphics.h"
#include "engine/script/LuaEnvironment.h"
#include "host/ResourceManager.h"
#include "support/http/TestServer.h"
#include "support/input/Player.h"

#include <fstream>

/// libsndfile forgets the decoder's tables when it gives up on a damaged Ogg header. SDL keeps the text of its last
/// error for each thread, and frees it only for threads of its own, not for the workers that decode pictures.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer looks this function up by its plain C name, hence the linkage and the place
    // outside the namespaces. Each line drops the leaks whose stack passes through that library.
    return "leak:libvorbis.so\nleak:libSDL2-2.0.so";
}

namespace test {
namespace {

using namespace engine;
using host::ResourceManager;
namespace fs = std::filesystem;

// Also the stride by which OfScenes deals out its scenes, so the instances and the stride have to
// change together.
constexpr int kShards = 2;

/// Without waiting for the disk. After a crash, the test's temporary folder still has the file that caused it.
void Overwrite(const fs::path& file, std::string_view content)
{
    FinishFileWrite(file); // Or a save on its way would land over this.
    create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the content is handed
    // over before a caller opens the file.
    std::ofstream(file, std::ios::binary) << content;
}

/// What is kept of the damaged forms of a file: "<file>.bad" and the copies after it.
std::vector<std::string> ReadKeptCopies(const fs::path& file)
{
    std::vector<std::string> copies;
    for (const std::string& name : ListFiles(file.parent_path())) {
        if (name.starts_with(file.filename().string() + ".bad"))
            copies.push_back(ReadFile(file.parent_path() / name));
    }
    return copies;
}

/// Whatever a file holds, the host may refuse it and log errors, but must not crash, hang or trip a sanitizer.
struct Mutations : RunningGameTest, testing::WithParamInterface<int> {
    // Refusals are expected to log errors. This runs before the destructors of the bases, so they
    // find those errors already taken.
    ~Mutations() override { log.TakeErrors(); }

    /// Gives whether the scene could be read.
    bool PlayScene(const std::string& name)
    {
        const bool loaded = Guard(name, [&] { world.LoadSceneNow(name); });
        if (loaded) {
            // Input and drawing reach the code that uses the damaged values, which loading alone
            // may leave untouched.
            Pointer::Mouse().Drag({16, 9}, {20, 10}, 1);
            Graphics::CaptureScreen();
        }
        // Also after a failed load, so that nothing a half-read scene has made gets into the next
        // round.
        DestroyAllButTheLaunch();
        return loaded;
    }

    bool PlayMutatedScene(const std::string& text)
    {
        Overwrite(game.package / "Scenes/Mutated.json", mutator.MutateJson(text));
        return PlayScene("Mutated");
    }

    /// Closes the bundle of that plain name, and gives its content.
    BundleContent TakeBundle(const std::string& name)
    {
        // Every asset is read as text, whatever its type, to get at its bytes. The bundle has to
        // be sound, as the result of loading is dereferenced at once. It is closed again because
        // the callers go on to open the same name from other bytes.
        BundleContent content;
        AssetBundle& bundle = *resources->LoadAssetBundlePreferPersist(name);
        for (const std::string& path : bundle.GetAssetPaths())
            content[path] = bundle.LoadAsset<TextAsset>(path)->GetText();
        bundle.Unload();
        return content;
    }

    fs::path GetBundleFile(const fs::path& root, const std::string& name) const
    {
        return root / engine::kBundleFolder / resources->GetAssetBundleHashName(name);
    }

    // Writes below the data folder and leaves the package's file as it is. The result may be null
    // when the bytes are refused.
    Ref<AssetBundle> OpenAsDownload(const std::string& name, std::string_view bytes)
    {
        Overwrite(GetBundleFile(game.data, name), bytes);
        return resources->LoadAssetBundlePreferPersist(name);
    }

    // Damages the packed file itself. An asset may then be missing, but one that does come out has
    // to equal the original byte for byte.
    void MutateArchives()
    {
        for (const std::string name : {"room", "luascripts"}) {
            const BundleContent content = TakeBundle(name);
            const std::string sound = ReadFile(GetBundleFile(game.package, name));
            for (int round = 0; round < Rounds(200, 40); ++round) {
                const Ref<AssetBundle> bundle = OpenAsDownload(name, mutator.MutateBytes(sound));
                for (const auto& [path, bytes] : content) {
                    const Ref<TextAsset> asset = bundle ? bundle->LoadAsset<TextAsset>(path) : nullptr;
                    ASSERT_TRUE(!asset || asset->GetText() == bytes) << path << " came out damaged";
                }
                DestroyImmediate(bundle);
            }
        }
    }

    // Damages one asset and packs a well-formed bundle around it, so that the damage gets past the
    // archive's own checks and reaches the code that reads assets.
    void MutateAssets(const BundleContent& sound)
    {
        const std::string fileName = resources->GetAssetBundleHashName("room");
        for (int round = 0; round < Rounds(60, 15); ++round) {
            BundleContent content = sound;
            // Picked from the sound content, so the references don't point into the copy that is
            // changed below, and damage doesn't add up over the rounds.
            const auto& [path, bytes] = mutator.Pick(sound);
            content[path] = path.ends_with(".json") ? mutator.MutateJson(bytes) : mutator.MutateBytes(bytes);
            AssetBundle& bundle =
                *OpenAsDownload("room", engine::GetBundlePrefix(fileName) + WriteBundleData(fileName, content));
            PlayScene("Room");
            bundle.Unload();
        }
    }

    Mutator mutator{GetSeed(GetParam())};
    const Ref<ResourceManager> resources = ResourceManager::GetInstance();
};

TEST_P(Mutations, OfBundles)
{
    // The undamaged room has to play without an error first, or later refusals would say nothing
    // about the damage.
    ASSERT_TRUE(PlayScene("Room"));
    ASSERT_THAT(log.TakeErrors(), IsEmpty());
    // Taken before MutateArchives, which leaves a damaged download of the room in the data folder.
    const BundleContent room = TakeBundle("room");
    MutateArchives();
    MutateAssets(room);
}

TEST_P(Mutations, OfScenes)
{
    const std::string room = ReadFile(game.package / "Scenes/Room.json");
    int played = 0;
    for (int round = 0; round < Rounds(60, 15); ++round)
        played += PlayMutatedScene(room);

    const std::vector<std::string> scenes = WriteSceneForEachComponent();
    // With two shards, the first takes scenes 0, 2, 4 and the second 1, 3, 5.
    for (std::size_t i = GetParam(); i < scenes.size(); i += kShards) {
        for (int round = 0; round < Rounds(12, 4); ++round)
            played += PlayMutatedScene(scenes[i]);
    }
    // Guards the test itself: if nearly every scene were refused on reading, the code behind the
    // reader would go untried.
    EXPECT_GT(played, 50) << "too few get past the reader";
}

TEST_P(Mutations, OfProgressFilesAreKeptAsideAndSavedOver)
{
    const fs::path file = game.data / "BookData/Tale/data.txt";
    // Makes the calls (1, 0, 0), (2, 0, 1) and (1, 1, 2). Page 1 thus has part 2 but not part 1,
    // which is the one unlocked after the damage.
    Run("local book = openBook() for part = 0, 2 do book:UnlockPagePart(part % 2 + 1, part // 2, part, false) end");
    const std::string sound = ReadFile(file);
    for (int round = 0; round < Rounds(150, 40); ++round) {
        const std::string damaged = mutator.MutateJson(sound);
        SCOPED_TRACE(damaged);
        Overwrite(file, damaged);
        Run("book = openBook()");
        // Some damage still leaves a readable file, and then nothing need be kept. Once an error
        // is logged, the exact bytes have to be found in a copy.
        if (!log.TakeErrors().empty()) {
            ASSERT_THAT(ReadKeptCopies(file), Contains(damaged));
        }
        Run("book:UnlockPagePart(1, 1, 1, false)");
        Step();
        ASSERT_THAT(log.TakeErrors(), IsEmpty());
        // Opens the book afresh, so the unlocked part has to come from what was saved and not from
        // the object that saved it.
        Run(R"(for _, page in pairs(openBook():GetNeedUnlockPagesConfig(1)) do
                   if page.index == 1 and page.unlockParts:Contains(1) then return end
               end
               error("the unlock was lost"))");
        log.TakeErrors();
        DestroyAllButTheLaunch();
    }
}

TEST_P(Mutations, OfSettingsAndHashTables)
{
    const std::string table = ReadFile(game.package / "AssetBundle/version.json");
    for (int round = 0; round < Rounds(150, 100); ++round) {
        Overwrite(folder / "settings.json", mutator.MutateJson(R"({"a": 1, "b": 0.5, "c": "text", "d": [255, 0]})"));
        StoredSettings settings(folder / "settings.json");
        settings.SetInt("new", 1);
        settings.Save();
        // A second object reads the file again, which shows that the save replaced the damaged
        // content with something readable.
        ASSERT_TRUE(StoredSettings(folder / "settings.json").HasKey("new")) << ReadFile(folder / "settings.json");

        // Otherwise names from the round before would outlast a table that is refused.
        resources->dicAssetBundleHash.Clear();
        try {
            resources->DealAssetBundleHash(mutator.MutateJson(table));
        } catch (const Fault&) {
        }
        for (const auto& [name, file] : resources->dicAssetBundleHash)
            DestroyImmediate(resources->LoadAssetBundlePreferPersist(name));
    }
}

INSTANTIATE_TEST_SUITE_P(, Mutations, testing::Range(0, kShards));

/// The update script reads these, and no update can mend a game that it fails to start.
using ListMutations = testing::TestWithParam<int>;

TEST_P(ListMutations, OnTheServerOrTheDiskLetTheGameStart)
{
    SmallGame game;
    TestServer server;
    game.WritePlayScript("Engine.Application.Quit() return {}");
    const fs::path published = game.folder / "server/ANDROID";
    // Release 2 is packed first and moved to the server's folder, which frees the place for
    // release 1. The installed game is thus offered a newer release.
    game.PackVersion(2);
    create_directories(published.parent_path());
    fs::rename(game.package / "AssetBundle", published);
    server.ServeFolder(published.parent_path());
    game.PackVersion(1, server.Url());

    Mutator mutator(GetSeed(GetParam()));
    const std::string sound = ReadFile(published / "version.json");
    for (int round = 0; round < Rounds(8, 2); ++round) {
        // Damaged independently, so the game meets a bad list on both sides at once. Both are
        // written anew each round, as the run before may have changed the installed one.
        const std::string offered = mutator.MutateJson(sound), installed = mutator.MutateJson(sound);
        Overwrite(published / "version.json", offered);
        Overwrite(game.data / "AssetBundle/version.json", installed);
        const ProgramResult result = game.Play({"--screen", "32x18"});
        // Only the exit code counts, as errors in the log are allowed. The play script quits as
        // soon as it runs.
        ASSERT_EQ(result.exitCode, 0) << offered << '\n' << installed << '\n' << result.log;
    }
}

INSTANTIATE_TEST_SUITE_P(, ListMutations, testing::Range(0, kShards));

} // namespace
} // namespace test
