/*
 * Tests how the resource manager finds, opens, checks and unloads bundles in the package and data
 * folders. Tests write bundle files first, then open them through the synchronous and asynchronous
 * loaders, and read an asset back to learn which copy was opened. The hash table maps a short
 * bundle name to its file name, and several tests add entries to it by hand. Loaded bundles are
 * shared state, so a test unloads one before it opens another copy under the same name.
 */
#include "host/ResourceManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "host/launch/HostTest.h"
#include "services/AmplitudeManager.h"
#include "services/FirebaseManager.h"

namespace test {
namespace {

using namespace host;
namespace fs = std::filesystem;

// The folder below HotUpdate names the bundle, lower-cased: this asset is looked for in "notes".
constexpr const char* kNote = "Assets/HotUpdate/Notes/a.txt";

/// Each value in little-endian order, in as many bytes as it says.
void AppendFields(std::string& bytes, std::initializer_list<std::pair<std::size_t, int>> fields)
{
    // The shift is done before the mask, so 0x0800 in two bytes becomes 00 08. Bits beyond the
    // given size are dropped.
    for (const auto& [value, size] : fields) {
        for (int byte = 0; byte < size; ++byte)
            bytes += static_cast<char>(value >> 8 * byte & 0xFF);
    }
}

std::uint32_t Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the constant
        // is mixed in only when the bit shifted out was set.
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

/// A ZIP archive of stored entries, written field by field as any tool could, with a comment of spaces.
std::string WriteStoredZip(const std::map<std::string, std::string>& entries, std::size_t commentSize)
{
    // The directory is built alongside the archive and appended at the end, since it has to follow
    // all the entries.
    std::string archive, directory;
    for (const auto& [name, bytes] : entries) {
        // These 26 bytes are the same in an entry's local header and in its directory record, so
        // both are written from here. Stored data is not compressed, hence the same size twice.
        const auto describe = [&](std::string& to) {
            AppendFields(to, {{20, 2},     // Version 2.0 needed
                              {0x0800, 2}, // The name is in UTF-8
                              {0, 2},      // Stored
                              {0, 2},      // At midnight
                              {0x21, 2},   // on 1 January 1980
                              {Crc32(bytes), 4},
                              {bytes.size(), 4},
                              {bytes.size(), 4},
                              {name.size(), 2},
                              {0, 2}}); // No extra fields
        };
        // The directory record has to come before the local header is written, because
        // archive.size() is the entry's offset only until then.
        AppendFields(directory, {{0x02014b50, 4}, {20, 2}});
        describe(directory);
        // No comment of its own, on the first disk, no attributes, and where its local header begins.
        AppendFields(directory, {{0, 2}, {0, 2}, {0, 2}, {0, 4}, {archive.size(), 4}});
        directory += name;
        AppendFields(archive, {{0x04034b50, 4}});
        describe(archive);
        archive += name + bytes;
    }
    // Taken before the directory is appended, as the end record needs the offset where it begins.
    const std::size_t directoryStart = archive.size();
    archive += directory;
    AppendFields(archive, {{0x06054b50, 4},
                           {0, 2}, // This disk
                           {0, 2}, // The directory's disk
                           {entries.size(), 2},
                           {entries.size(), 2},
                           {directory.size(), 4},
                           {directoryStart, 4},
                           {commentSize, 2}});
    return archive + std::string(commentSize, ' ');
}

struct ResourceManagerTest : HostTest {
    using Done = ResourceManager::LoadedCallback;

    /// For a load that must answer once, and not within the call.
    bool Await(const std::function<void(Done)>& load)
    {
        // The callback only collects answers, so one that comes too early, comes twice or never
        // comes shows up as a wrong count. Three frames are allowed for the load, and at(0) throws
        // if no answer came.
        std::vector<bool> answers;
        load([&](bool success) { answers.push_back(success); });
        EXPECT_THAT(answers, IsEmpty());
        Step(3);
        EXPECT_EQ(answers.size(), 1u);
        return answers.at(0);
    }

    // Loads by the bundle's short name but unloads by its file name, which differs when the hash
    // table maps one to the other. The text is copied out first, because unloading destroys the
    // asset.
    std::string TakeNote(const std::string& fileName)
    {
        const std::string text = manager.LoadAsset<TextAsset>(kNote, "Notes")->GetText();
        manager.UnloadAssetBundle(fileName, true);
        return text;
    }

    // Spawned into the world, so scripts reach this same object through
    // Host.ResourceManager.GetInstance().
    ResourceManager& manager = Spawn<ResourceManager>();
};

TEST_F(ResourceManagerTest, TheHashTableKeepsWhatCameBeforeAnError)
{
    // A missing table is accepted and adds nothing.
    manager.DealAssetBundleHash(std::nullopt);
    // The key is the file name up to its first underscore, so "story12_page3_9f2c" is found as
    // "story12", and a name without one is its own key.
    manager.DealAssetBundleHash(R"({"data": [{"file": "story12_page3_9f2c", "md5": 1}, {"file": "plain"}]})");
    // In the last table "audio_1" is added, "audio_2" repeats the key "audio" and raises, and
    // "late_1" is never reached. The entries checked below are therefore those from before each
    // error.
    for (const char* bad : {"{", "[]", "{}", R"({"data": null})", R"({"data": [1]})", R"({"data": [{}]})",
                            R"({"data": [{"file": "audio_1"}, {"file": "audio_2"}, {"file": "late_1"}]})"})
        EXPECT_THROW(manager.DealAssetBundleHash(bad), Fault) << bad;
    EXPECT_THAT(manager.dicAssetBundleHash.Entries(),
                ElementsAre(Pair("story12", "story12_page3_9f2c"), Pair("plain", "plain"), Pair("audio", "audio_1")));
    // Keys are case-sensitive, and a name that is not in the table comes back unchanged.
    EXPECT_EQ(manager.GetAssetBundleHashName("Audio"), "Audio");
}

TEST_F(ResourceManagerTest, EachLoadTakesItsOwnCopy)
{
    manager.dicAssetBundleHash.Add("notes", "notes_1f");
    WriteBundle(package, "notes_1f", {{kNote, "shipped"}});
    manager.LoadAssetBundlePreferPersist("notes");
    EXPECT_TRUE(manager.IsFileExist(kNote));
    EXPECT_FALSE(manager.IsFileExist("Assets/HotUpdate/Notes/b.txt") || manager.IsFileExist("a/b"));
    EXPECT_EQ(TakeNote("notes_1f"), "shipped");
    EXPECT_FALSE(manager.IsFileExist(kNote));

    // The package still has its copy, so from here on the text tells which of the two files a
    // loader chose.
    const fs::path downloaded = WriteBundle(data, "notes_1f", {{kNote, "downloaded"}});
    manager.LoadAssetBundlePreferPersist("notes");
    EXPECT_EQ(TakeNote("notes_1f"), "downloaded");
    EXPECT_TRUE(Await([&](Done done) { manager.LoadAssetBundleAsyncPreferPersist("notes", done, nullptr); }));
    EXPECT_EQ(TakeNote("notes_1f"), "downloaded");
    EXPECT_TRUE(Await([&](Done done) { manager.LoadAssetBundleAsyncInPackage("notes", done); }));
    EXPECT_EQ(TakeNote("notes_1f"), "shipped");

    // This loader does not consult the hash table: "notes" is looked for as a file of that name
    // and fails, while "notes_1f" opens.
    manager.LoadAssetBundleInPackage("notes");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("AssetBundle/notes")));
    manager.LoadAssetBundleInPackage("notes_1f");
    // A bundle that is loaded already is answered within the call, which is why Await cannot be
    // used here.
    bool answeredAtOnce = false;
    manager.LoadAssetBundleAsyncPreferPersist(
        "notes", [&](bool success) { answeredAtOnce = success; }, nullptr);
    EXPECT_TRUE(answeredAtOnce);
    // Giving a path for a name that is loaded already is refused rather than answered with the
    // loaded bundle, and the shipped copy stays in use.
    EXPECT_FALSE(Await([&](Done done) { manager.LoadDynamicAssetBundleAsync("notes_1f", downloaded, done); }));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("loaded already")));
    EXPECT_EQ(TakeNote("notes_1f"), "shipped");
}

TEST_F(ResourceManagerTest, NamesAreLowerCasedInEveryAlphabet)
{
    constexpr const char* kApple = "Assets/HotUpdate/Äpfel/a.txt";
    WriteBundle(package, "äpfel", {{kApple, "apple"}});
    manager.LoadAssetBundleInPackage("äpfel");
    // The folder in the path and the bundle name given by the caller are both lowered, so "Äpfel"
    // and "ÄPFEL" lead to "äpfel".
    EXPECT_EQ(manager.LoadAsset<TextAsset>(kApple, "ÄPFEL")->GetText(), "apple");
    EXPECT_TRUE(manager.LoadAsset(kApple, ObjectType<TextAsset>()));
    EXPECT_EQ(ResourceManager::GenerateAssetBundleInsertString("Ä"),
              ResourceManager::GenerateAssetBundleInsertString("ä"));
}

TEST_F(ResourceManagerTest, TheScriptsMayChooseWhatAStoryFolderIs)
{
    // When the folder under Res matches the story pattern, the next folder joins the bundle's
    // name: Chapter3/Page1 gives "chapter3_page1". Otherwise the page is not found in this bundle.
    WriteBundle(package, "chapter3_page1", {{"Assets/HotUpdate/Res/Chapter3/Page1/a.txt", "page"}});
    manager.LoadAssetBundleInPackage("chapter3_page1");
    // The pattern takes effect at the next lookup, with no reload. A malformed one such as "(" can
    // be assigned, and the error is raised when a path is looked up.
    Run(R"lua(local manager = Host.ResourceManager.GetInstance()
              local page = "Assets/HotUpdate/Res/Chapter3/Page1/a.txt"
              assert(manager.storyPattern == "^Story(\\d+)$" and not manager:IsFileExist(page))
              manager.storyPattern = "^Chapter(\\d+)$"
              assert(manager:IsFileExist(page) and manager:LoadAsset(page, Engine.TextAsset).text == "page")
              manager.storyPattern = "^Nothing$"
              assert(not manager:IsFileExist(page))
              manager.storyPattern = "("
              local ok, message = pcall(manager.IsFileExist, manager, page)
              assert(not ok and message:find("no regular expression"), message)
              -- An empty pattern is found in every name, after a failed one too.
              manager.storyPattern = ""
              assert(manager:IsFileExist(page)))lua");
}

TEST_F(ResourceManagerTest, AFolderNameOfAnyLengthIsOnlyAName)
{
    // The number is far too long for any integer type, and the second path adds a letter after the
    // digits, so the default pattern fails only at the very end. None of these bundles is loaded,
    // so the lookups must answer no without raising.
    const std::string number(60'000, '7'), letters(60'000, 'a');
    for (const std::string& path :
         {"Assets/HotUpdate/Res/Story" + number + "/Page/a.txt", "Assets/HotUpdate/Res/Story" + number + "a/a.txt",
          "Assets/HotUpdate/Res/" + letters + "/a.txt"}) {
        EXPECT_FALSE(manager.IsFileExist(path));
        EXPECT_FALSE(manager.LoadAsset(path, ObjectType<TextAsset>()));
    }

    // The scripts' pattern would try each of a hundred million ways to match this name: it finds none of them.
    const std::string name = std::string(40, 'a') + "b";
    // The final b defeats the pattern, so the folder alone names the bundle and the asset is found
    // there.
    WriteBundle(package, name, {{"Assets/HotUpdate/Res/" + name + "/a.txt", "a"}});
    manager.LoadAssetBundleInPackage(name);
    manager.storyPattern = "^(a|aa)+$";
    EXPECT_TRUE(manager.IsFileExist("Assets/HotUpdate/Res/" + name + "/a.txt"));
}

TEST_F(ResourceManagerTest, ScriptsFromOutsideThePackageNeedItsSignatureInEveryWayOfOpening)
{
    const std::string key = MakeKey();
    const BundleContent scripts{{"Assets/HotUpdate/Code/a.lua.txt", ""}};
    const fs::path file = WriteBundle(data, "code", scripts);
    // The package's bundle folder is now a link into the data folder. A path that begins with the
    // package, or a load from the package, therefore still ends at a file outside it.
    create_directory_symlink(data / "AssetBundle", package / "AssetBundle");
    const std::function<bool()> ways[]{
        [&] { return bool(manager.LoadAssetBundlePreferPersist("code")); },
        [&] { return bool(manager.LoadFromFile("code", file)); },
        [&] { return bool(manager.LoadFromFile("code", package / "../data/AssetBundle/code")); },
        [&] { return Await([&](Done done) { manager.LoadAssetBundleAsyncPreferPersist("code", done, nullptr); }); },
        [&] { return Await([&](Done done) { manager.LoadDynamicAssetBundleAsync("code", file, done); }); },
        [&] { return Await([&](Done done) { manager.LoadAssetBundleAsyncInPackage("code", done); }); },
    };
    // Every way of opening meets the same three files: unsigned, signed under another name, and
    // signed under its own. Only the last may open, and it is unloaded so that the next way starts
    // with nothing loaded.
    for (const auto& opens : ways) {
        WriteBundle(data, "code", scripts);
        EXPECT_FALSE(opens());
        // The rename replaces the unsigned file. The signature was made with the right key but for
        // "else", so it does not hold for "code".
        fs::rename(WriteBundle(data, "else", scripts, key), file);
        EXPECT_FALSE(opens());
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("sign"), HasSubstr("signature is for")));
        WriteBundle(data, "code", scripts, key);
        EXPECT_TRUE(opens());
        manager.UnloadAssetBundle("code", true);
    }
}

TEST_F(ResourceManagerTest, ABundleMustRecordTheNameThatItIsOpenedBy)
{
    // The copies keep "views" inside while their file is called "rooms". They hold no scripts, and
    // no key is made, so the recorded name is the only thing that can refuse them.
    fs::copy_file(WriteBundle(package, "views", {{kNote, ""}}), package / "AssetBundle/rooms");
    fs::copy_file(WriteBundle(data, "views", {{kNote, ""}}), data / "AssetBundle/rooms");
    manager.dicAssetBundleHash.Add("notes", "rooms");
    const std::function<bool()> ways[]{
        [&] { return bool(manager.LoadAssetBundlePreferPersist("rooms")); },
        [&] { return bool(manager.LoadFromFile("rooms", package / "AssetBundle/rooms")); },
        [&] { return Await([&](Done done) { manager.LoadAssetBundleAsyncInPackage("notes", done); }); },
        [&] {
            return Await(
                [&](Done done) { manager.LoadDynamicAssetBundleAsync("rooms", data / "AssetBundle/rooms", done); });
        },
    };
    for (const auto& opens : ways) {
        EXPECT_FALSE(opens());
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(R"(it records the name "views", not "rooms")")));
    }
    // This loader returns nothing to check, so the log shows the refusal.
    manager.LoadAssetBundleInPackage("rooms");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("not \"rooms\"")));
    EXPECT_THAT(AssetBundle::GetAllLoaded(), IsEmpty());
}

TEST_F(ResourceManagerTest, ABundleSignedByTheRecipeOfTheFormatsPageOpens)
{
    const std::string doc = ReadFile(SourceFolder() / "docs/formats.md");
    // The six characters skipped are the opening fence, "```sh" and its line break, so the recipe
    // starts at its first command.
    const std::size_t begin = doc.find("```sh\n") + 6;
    const std::string recipe = doc.substr(begin, doc.find("```", begin) - begin);
    MakeKey();
    // The recipe lowers only A to Z, so its prefix is not the packer's; readers skip it all the same.
    const std::string name = "LuaScripts_Ä0f1e";
    const fs::path work = folder / "work";
    // The Lua entry makes the signature matter: an unsigned bundle of scripts would be refused
    // from the data folder.
    folder.Write(
        work / "archive.zip",
        WriteStoredZip({{".bundle-name", name}, {kNote, "by hand"}, {"Assets/HotUpdate/Notes/a.lua.txt", "return 1"}},
                       88));
    fs::copy_file(folder / "key.pem", work / "key.pem");
    // Bash takes the first argument after the -c text as $0, so the folder reaches the script
    // without being quoted into it. The options make any failing command, also one inside a pipe,
    // fail the whole run.
    ASSERT_THAT(RunProgram({"env", "LC_ALL=C.UTF-8", "name=" + name, "bash", "-euo", "pipefail", "-c",
                            "cd \"$0\"\n" + recipe, work}),
                Succeeded());
    // Confirms that the two prefixes do differ, without which the test would not show that readers
    // skip them.
    const std::string digits = engine::GetBundlePrefixDigits(name);
    EXPECT_NE(ReadFile(work / name).substr(0, digits.size()), digits);
    const fs::path file = data / "AssetBundle" / name;
    create_directories(file.parent_path());
    fs::rename(work / name, file);

    EXPECT_TRUE(manager.LoadFromFile(name, file));
    manager.dicAssetBundleHash.Add("notes", name);
    EXPECT_EQ(TakeNote(name), "by hand");
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(ResourceManagerTest, ANameCannotLeadOutOfTheBundleFolder)
{
    // Puts the bundle folder in place, as the system resolves AssetBundle/../outside only through
    // an existing AssetBundle.
    WriteBundle(package, "beside", {});
    // The second name is an absolute path, and joining one with / discards everything to its left.
    for (const std::string& name : {std::string("../outside"), (folder / "outside").string()}) {
        // Opening by explicit path works, which proves that the file is valid and records this
        // very name. The refusals that follow are then due to the name alone.
        ASSERT_TRUE(manager.LoadFromFile(name, WriteBundle(package, name, {{kNote, ""}})));
        manager.UnloadAssetBundle(name, true);
        manager.dicAssetBundleHash.Set("notes", name);
        manager.LoadAssetBundleInPackage(name);
        EXPECT_FALSE(manager.LoadAssetBundlePreferPersist("notes"));
        EXPECT_FALSE(Await([&](Done done) { manager.LoadAssetBundleAsyncInPackage("notes", done); }));
        EXPECT_THAT(log.TakeErrors(), IsEmpty()) << "the manager itself logs nothing";
        EXPECT_THAT(AssetBundle::GetAllLoaded(), IsEmpty());
    }
}

TEST_F(ResourceManagerTest, ABundleUnloadsWhenTheScriptsCountIsUsedUp)
{
    WriteBundle(package, "notes", {{kNote, "text"}});
    // The first unload lowers the count from 2 to 1 and leaves the note usable. The second, with
    // false, destroys the note but keeps the entry in dicAssetBundle. The third, with true, ends
    // with a count of 0 and no entry.
    Run(R"(local manager, counts = Host.ResourceManager.GetInstance(), Host.ResourceManager.dicABRef
           manager.dicAssetBundle.notes = manager:LoadAssetBundlePreferPersist("notes")
           local note = manager:LoadAsset("Assets/HotUpdate/Notes/a.txt", Engine.TextAsset)
           counts.notes = 2
           manager:UnloadAssetBundle("notes", true)
           assert(note.text == "text" and counts.notes == 1 and manager.dicAssetBundle.Count == 1)
           Host.ResourceManager.DumpABRef()
           manager:UnloadAssetBundle("notes", false)
           assert(Host.Util.IsNull(note) and manager.dicAssetBundle.Count == 1)
           manager:UnloadAssetBundle("notes", true)
           assert(counts.notes == 0 and manager.dicAssetBundle.Count == 0))");
    EXPECT_THAT(log.TakeInfos(), ElementsAre("dumpABRef: ", "+++++++notes ref is 1+++++++"));
}

TEST_F(ResourceManagerTest, OnlyAMissingBundleIsReportedAndToBothServices)
{
    const TypeInfo& text = ObjectType<TextAsset>();
    // Neither service exists yet, and a missing bundle must still give null instead of raising.
    EXPECT_FALSE(manager.LoadAsset(kNote, text));
    // The first path lies outside the asset folder, and the second has a story folder but no page
    // after it, so no bundle name can be formed.
    for (const char* path : {"a/b/c", "Assets/HotUpdate/Res/Story1"})
        EXPECT_THAT([&] { manager.LoadAsset(path, text); }, Raises("names no bundle"));

    Spawn<FirebaseManager>().Init(nullptr);
    Spawn<AmplitudeManager>();
    Step();
    // Drops what the services wrote while starting, so the file will hold only events from the
    // lookups below.
    fs::remove(data / "services.jsonl");
    WriteBundle(package, "empty", {});
    manager.LoadAssetBundleInPackage("empty");
    // The bundle is loaded and merely lacks the asset, which gives null and no event.
    EXPECT_FALSE(manager.LoadAsset(kNote, "empty", text));
    manager.dicAssetBundleHash.Add("notes", "notes_1f");
    EXPECT_FALSE(manager.LoadAsset(kNote, text));
    const auto event = AllOf(HasSubstr("cant_find_ab"),
                             HasSubstr(R"({"assetBundleName":"notes_1f","path":"Assets/HotUpdate/Notes/a.txt"})"));
    // Exactly two lines, one for each service, both with the hashed name "notes_1f". A report for
    // the lookup in "empty" would make a third.
    EXPECT_THAT(Split(Trim(ReadFile(data / "services.jsonl")), '\n'),
                ElementsAre(AllOf(HasSubstr("appPlatform"), event), AllOf(HasSubstr("productAnalytics"), event)));
}

} // namespace
} // namespace test
