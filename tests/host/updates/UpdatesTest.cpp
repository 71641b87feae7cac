/*
 * Packs a small game, publishes releases into a folder that a local test server hands out,
 * launches the game as a program and judges the outcome by its exit code, its log and the files it
 * downloaded. The fixture packs version 1.0 under its own key before a test body starts, so that
 * is what a launch falls back on. A test then typically calls Publish, perhaps alters some files,
 * and calls ExpectToPlay. Launches share the game's download folder, so the order of steps within
 * a test matters. The two Sample tests do without the fixture.
 */
#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "support/http/TestServer.h"
#include "support/programs/Programs.h"

#include <nlohmann/json.hpp>

namespace test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

/// The sample's launch scene and update script, with a game that says its version and quits.
struct UpdatesTest : testing::Test {
    // The key must exist before Pack signs with it. The server's root is the parent of ANDROID, so
    // a bundle is found at /ANDROID/ and its file name.
    UpdatesTest()
    {
        MakeSigningKey(key);
        create_directories(published);
        server->ServeFolder(published.parent_path());
        Pack(game, "1.0", {"--sign-key", key});
    }

    /// What a release may have besides its version and the packer's options.
    struct Extras {
        // Left empty, the sample's own setting stays in game.json, whereas an empty `server`
        // becomes the fixture's address.
        std::optional<int> checkSeconds;
        /// In place of the test server's address.
        std::optional<std::string> server;
        /// More files for the game's folder, under their paths in it, and their content.
        std::vector<std::pair<std::string, std::string>> files;
    };

    // Starts from a copy of the sample and overwrites parts of it, so the copying has to come
    // first. The ASSERT at the end leaves this function alone: a failed packing is recorded, but
    // the calling test goes on.
    void Pack(const TestGame& target, const std::string& version, std::vector<std::string> options,
              const Extras& extras = {}) const
    {
        target.CopyFrom(SourceFolder() / "game");
        Json settings = ParseJson(ReadFile(target.source / "game.json"));
        settings["version"] = version;
        settings["bundleServer"] = extras.server.value_or(address);
        if (extras.checkSeconds)
            settings["updateCheckSeconds"] = *extras.checkSeconds;
        target.Write("game.json", WriteJson(settings));
        // Printing and quitting in one script gives ExpectToPlay one line to look for and ends the
        // program without a frame limit. For version "2.0" the line says "playing 2.0".
        target.Write("Assets/HotUpdate/LuaScripts/GameMain.lua.txt",
                     "print('playing " + version + "') Engine.Application.Quit()");
        for (const auto& [file, content] : extras.files)
            target.Write(file, content);
        options.push_back("--hashed");
        ASSERT_THAT(target.Pack(options), Succeeded());
    }

    /// As the docs say: the files of the package's AssetBundle/ but "luahotfix" go into ANDROID/ at the address of
    /// bundleServer, version.json last, and then the bundles that it does not name may go.
    void Publish(const std::string& version, const std::vector<std::string>& options, const Extras& extras = {}) const
    {
        // The release is built in a game of its own, so the package that the player has in `game`
        // stays as it was.
        const TestGame update;
        Pack(update, version, options, extras);
        const fs::path release = update.package / "AssetBundle";
        for (const std::string& file : ListFiles(release)) {
            if (file != "luahotfix" && file != "version.json")
                fs::copy_file(release / file, published / file, fs::copy_options::overwrite_existing);
        }
        // The list goes in after its bundles; the other way round, a client could read a name
        // whose file is not there yet.
        fs::copy_file(release / "version.json", published / "version.json", fs::copy_options::overwrite_existing);
        const Json list = ParseJson(ReadFile(published / "version.json"));
        // Once 3.0 follows 2.0, the scripts bundle of 2.0 is gone from here, which leaves
        // FindScripts a single match.
        for (const std::string& file : ListFiles(published)) {
            if (file != "version.json" &&
                std::ranges::none_of(list["data"], [&](const Json& entry) { return entry["file"] == file; }))
                fs::remove(published / file);
        }
    }

    // The folder must hold a match, because the search result is dereferenced as it is. The
    // underscore keeps a name from matching a longer one: "notes" finds "notes_1" but not
    // "notesold_1".
    static std::string FindBundle(const fs::path& folder, const std::string& name)
    {
        // The list needs a name of its own: the search returns an iterator into it, which a
        // temporary could not provide.
        const std::vector<std::string> files = ListFiles(folder);
        return *std::ranges::find_if(files, [&](const std::string& file) { return file.starts_with(name + "_"); });
    }

    static std::string FindScripts(const fs::path& folder) { return FindBundle(folder, "luascripts"); }

    /// Leaves a sound archive, under a true signature that was made for other content.
    static void Forge(const fs::path& bundle, const fs::path& genuine)
    {
        // Both files must be at least this long, as the subtractions below are unsigned. A bundle
        // of 1000 bytes keeps its first 912 and gets the last 88 of the other file, so its length
        // does not change.
        constexpr std::size_t kSignature = 88;
        const std::string content = ReadFile(bundle), other = ReadFile(genuine);
        ReplaceFile(bundle, content.substr(0, content.size() - kSignature) + other.substr(other.size() - kSignature));
    }

    /// As someone would who controls the server.
    void RelistScripts(const std::string& member, const std::string& value) const
    {
        Json list = ParseJson(ReadFile(published / "version.json"));
        for (Json& entry : list["data"]) {
            // The entry is matched by the file that lies in the folder, so a change of "file" has
            // to be the last edit: after it, no entry matches and a further call changes nothing.
            if (entry["file"] == FindScripts(published))
                entry[member] = value;
        }
        ReplaceFile(published / "version.json", WriteJson(list));
    }

    // Hands back the result so that a test can look further into the log. The checks are EXPECTs
    // because ASSERT cannot be used in a function that returns a value. Callers must state the
    // number of error lines they provoke, since by default one is a failure.
    ProgramResult ExpectToPlay(const std::string& version, std::size_t errors = 0) const
    {
        const ProgramResult result = game.Play({"--screen", "32x18"});
        EXPECT_EQ(result.exitCode, 0) << result.log;
        // A single matcher also demands a single line, so a launch that started both the packaged
        // game and the update would fail here.
        EXPECT_THAT(result.GetLines("[info] playing "), ElementsAre(EndsWith(version))) << result.log;
        EXPECT_EQ(result.GetLines("[error]").size(), errors) << result.log;
        return result;
    }

    // The order of these members matters: the paths are built from `game`, and `address` from
    // `server`.
    TestGame game;
    const fs::path key = game.folder / "key.pem";
    const fs::path published = game.folder / "server/ANDROID";
    const fs::path downloads = game.data / "AssetBundle";
    // Optional, so that a test can stop the server with reset(). `address` is a string of its own
    // and outlives it.
    std::optional<TestServer> server{std::in_place};
    const std::string address = server->Url();
};

TEST_F(UpdatesTest, AnUpdateRunsAtOnceAndAgainWithTheServerGone)
{
    Publish("1.0", {"--sign-key", key});
    ExpectToPlay("1.0");
    Publish("2.0", {"--sign-key", key});
    ExpectToPlay("2.0");
    // The two releases differ in their scripts, so one bundle and the list are what the update
    // leaves here.
    EXPECT_THAT(ListFiles(downloads), ElementsAre(FindScripts(published), "version.json"));
    server.reset();
    ExpectToPlay("2.0");

    // A damaged download with no server to replace it: the launch reports one error and goes back
    // to the packaged 1.0.
    fs::resize_file(downloads / FindScripts(downloads), 100);
    ExpectToPlay("1.0", 1);
}

TEST_F(UpdatesTest, ALaterUpdateOrPackageTakesOver)
{
    Publish("2.0", {"--sign-key", key});
    ExpectToPlay("2.0");
    Publish("3.0", {"--sign-key", key});
    ExpectToPlay("3.0");
    EXPECT_THAT(ListFiles(downloads), ElementsAre(FindScripts(published), "version.json"));
    // The server still publishes 3.0 and the download folder still holds it, yet a newer package
    // wins over both.
    Pack(game, "4.0", {"--sign-key", key});
    ExpectToPlay("4.0");
}

TEST_F(UpdatesTest, ATamperedUpdateIsRefusedAndTheLastGoodOneStays)
{
    Publish("2.0", {"--sign-key", key});
    ExpectToPlay("2.0");
    const std::string good = FindScripts(published);

    Publish("3.0", {"--sign-key", key});
    const fs::path bundle = published / FindScripts(published);
    // Publishing 3.0 removed the bundle of 2.0 from the published folder, so the genuine signature
    // is taken from the player's downloaded copy. The list still has the checksum from before the
    // change, and the first launch stops at that.
    Forge(bundle, downloads / good);
    EXPECT_THAT(ExpectToPlay("2.0").log, HasSubstr("is not what was published"));
    // With the checksum corrected, the launch gets as far as the signature, and that refusal
    // counts as an error where the mismatch did not.
    RelistScripts("md5", ToHex(Md5(ReadFile(bundle))));
    EXPECT_THAT(ExpectToPlay("2.0", 1).GetLines("[error]"), ElementsAre(HasSubstr("signature")));
    RelistScripts("file", "../escape_0");
    EXPECT_THAT(ExpectToPlay("2.0").log, HasSubstr("malformed"));
    EXPECT_THAT(ListFiles(downloads), ElementsAre(good, "refused", "version.json"));
}

TEST_F(UpdatesTest, AnUpdateUnsignedOrUnderAnotherKeyIsRefused)
{
    const fs::path otherKey = game.folder / "other.pem";
    MakeSigningKey(otherKey);
    const std::pair<std::vector<std::string>, const char*> cases[]{{{}, "has no signature"},
                                                                   {{"--sign-key", otherKey}, "does not verify"}};
    // Both cases publish version 2.0. The second still gets an error of its own, so an earlier
    // refusal does not rule out the version number as such.
    for (const auto& [options, reason] : cases) {
        Publish("2.0", options);
        EXPECT_THAT(ExpectToPlay("1.0", 1).GetLines("[error]"), ElementsAre(HasSubstr(reason)));
        EXPECT_THAT(ListFiles(downloads), Not(Contains(StartsWith("luascripts"))));
    }
}

TEST_F(UpdatesTest, AnUpdateWithoutTheGamesScriptsIsRefused)
{
    const TestGame hollow;
    hollow.Write("game.json", R"({"version": "2.0"})");
    // The scripts folder has a file but no GameMain, so there is nothing to start. The refusal
    // shows up in the log without an error line.
    hollow.Write("Assets/HotUpdate/LuaScripts/NoScript.txt", "");
    ASSERT_THAT(hollow.Pack({"--hashed"}), Succeeded());
    fs::copy(hollow.package / "AssetBundle", published);
    EXPECT_THAT(ExpectToPlay("1.0").log, HasSubstr("arrived as it was published but cannot be played"));
    ReplaceFile(published / "version.json", R"({"resVersion": "2.0", "data": []})");
    EXPECT_THAT(ExpectToPlay("1.0").log, HasSubstr("not listed"));
}

TEST_F(UpdatesTest, AServerThatTricklesTheListHoldsTheLaunchOnlyUntilTheDeadline)
{
    Pack(game, "1.0", {"--sign-key", key}, {.checkSeconds = 1});
    Publish("2.0", {"--sign-key", key});
    const std::string list = ReadFile(published / "version.json");
    // The file has to go so that the slow answer below is the one source for this path.
    fs::remove(published / "version.json");
    const std::chrono::milliseconds trickle(20);
    server->Serve("/ANDROID/version.json", {.body = list, .trickle = trickle});

    const auto started = std::chrono::steady_clock::now();
    EXPECT_THAT(ExpectToPlay("1.0").GetLines("[info] Going on"),
                ElementsAre(EndsWith("Going on without an update: the list of bundles did not arrive: timed out")));
    // The bound takes one pause for each byte of the list: 1000 bytes would need 20 seconds in
    // full, and the launch must be over within 10. It scales with the list, so it leaves plenty of
    // room above the one second allowed for the check.
    EXPECT_LT(std::chrono::steady_clock::now() - started, list.size() * trickle / 2);
}

TEST_F(UpdatesTest, SaysWhatKeptTheUpdateAway)
{
    TestServer untrusted(TestServer::Security::UntrustedCertificate);
    const std::string refusing = TestServer::RefusingUrl();
    const std::pair<std::string, std::string> cases[] = {
        {address, "No release is published yet; playing the packaged one"},
        {untrusted.Url(), "Going on without an update: the list of bundles did not arrive: the server's certificate is "
                          "not trusted"},
        {refusing.substr(0, refusing.size() - 1),
         "Going on without an update: the list of bundles did not arrive: no connection to the server"},
    };
    // In this loop `server` is the address of the case and hides the fixture's member.
    for (const auto& [server, message] : cases) {
        Pack(game, "1.0", {"--sign-key", key}, {.server = server});
        const ProgramResult result = ExpectToPlay("1.0");
        std::vector<std::string> said = result.GetLines("[info] Going on");
        // Lines of both kinds are put together, so the check below also fails if a launch gives
        // two reasons.
        std::ranges::copy(result.GetLines("[info] No release"), std::back_inserter(said));
        EXPECT_THAT(said, ElementsAre(EndsWith("[info] " + message)));
    }
    // The last case left the game with an address that refuses connections; packing it again leads
    // it back to the fixture's server.
    Pack(game, "1.0", {"--sign-key", key});
    Publish("2.0", {"--sign-key", key});
    ExpectToPlay("2.0");
    fs::remove(published / "version.json");
    EXPECT_THAT(ExpectToPlay("2.0").GetLines("[info] No release"),
                ElementsAre(EndsWith("No release is published now; playing version 2.0, downloaded before")));
}

TEST_F(UpdatesTest, AFailedUpdateTakesAwayWhatItDownloaded)
{
    Publish("2.0", {"--sign-key", key});
    ExpectToPlay("2.0");
    const std::vector<std::string> installed = ListFiles(downloads);

    // The extra file gives this release a second bundle. Deleting that one below leaves a release
    // whose list names a file that the server does not have.
    Publish("3.0", {"--sign-key", key}, {.files = {{"Assets/HotUpdate/Notes/Note.txt", "new"}}});
    const std::string notes = FindBundle(published, "notes");
    fs::remove(published / notes);
    const ProgramResult result = ExpectToPlay("2.0");
    EXPECT_THAT(result.GetLines("downloadFileAsync url"),
                ElementsAre(HasSubstr("/" + FindScripts(published)), HasSubstr("/" + notes)));
    EXPECT_THAT(
        result.GetLines("[info] Going on"),
        ElementsAre(EndsWith("Going on without an update: " + notes + " did not arrive: the server has no such file")));
    // The scripts of 3.0 had been requested before the notes failed, so they must have been
    // removed again, and the list of 2.0 must still be there.
    EXPECT_EQ(ListFiles(downloads), installed);
}

TEST_F(UpdatesTest, PlayersOfTheOldKeyKeepTheirReleaseAndFetchEachRefusedOneOnce)
{
    Publish("2.0", {"--sign-key", key});
    ExpectToPlay("2.0");
    const std::vector<std::string> installed = ListFiles(downloads);
    const fs::path newKey = game.folder / "new.pem";
    MakeSigningKey(newKey);

    // The first launch on a release downloads the scripts and refuses them with an error; the
    // second recognises the name and requests nothing. A second release checks that the refusal of
    // 3.0 does not keep 4.0 from being tried.
    for (const char* version : {"3.0", "4.0"}) {
        Publish(version, {"--sign-key", newKey});
        const std::string scripts = FindScripts(published);
        ProgramResult result = ExpectToPlay("2.0", 1);
        EXPECT_THAT(result.GetLines("downloadFileAsync url"), ElementsAre(HasSubstr("/" + scripts)))
            << "the scripts, which are refused, come first";
        EXPECT_THAT(result.GetLines("[error]"), ElementsAre(HasSubstr("does not verify")));
        EXPECT_THAT(result.GetLines("[info] Going on"),
                    ElementsAre(EndsWith(scripts + " arrived as it was published but cannot be played, so it is not "
                                                   "downloaded again")));
        result = ExpectToPlay("2.0");
        EXPECT_THAT(result.GetLines("downloadFileAsync url"), IsEmpty());
        EXPECT_THAT(
            result.GetLines("[info] Going on"),
            ElementsAre(EndsWith(scripts + " was refused before, so version " + version + " is not downloaded")));
        // The first name in the earlier listing is the scripts bundle of 2.0, which outlasts both
        // refusals.
        EXPECT_THAT(ListFiles(downloads), ElementsAre(installed[0], "refused", "version.json"));
    }
}

TEST(Sample, GoesStraightOnWithoutAServerUnlessAnotherSceneIsAskedFor)
{
    TestGame game;
    // The sample is packed where it lies because nothing in it is changed; tests that write files
    // copy it first.
    game.source = SourceFolder() / "game";
    ASSERT_THAT(game.Pack(), Succeeded());
    const ProgramResult result = game.Play({"--screen", "32x18", "--frames", "150"});
    EXPECT_THAT(result, Succeeded());
    EXPECT_THAT(result.log, AllOf(HasSubstr("luaUpdate = null"), Not(HasSubstr("download"))));
    EXPECT_THAT(game.Play({"--screen", "32x18", "--frames", "3", "--scene", "init"}).log, Not(HasSubstr("Util Awake")));
}

TEST(Sample, HeadlessStartsTheGameInTheSameFrameHoweverSlowTheServer)
{
    using namespace std::chrono_literals;
    TestGame game;
    game.CopyFrom(SourceFolder() / "game");
    game.Write("Assets/HotUpdate/LuaScripts/GameMain.lua.txt",
               "print('started in frame ' .. Engine.Time.frameCount) Engine.Application.Quit()");
    const std::pair<TestServer::Security, std::chrono::milliseconds> cases[]{
        {TestServer::Security::Plain, 0ms},
        {TestServer::Security::Plain, 400ms},
        {TestServer::Security::UntrustedCertificate, 0ms},
    };
    std::vector<std::string> started;
    // Each case has a server of its own, so game.json must be written and packed again with the
    // new address.
    for (const auto& [security, delay] : cases) {
        TestServer server(security);
        server.Serve("/ANDROID/version.json", {.body = "no update yet", .status = 404, .delay = delay});
        Json settings = ParseJson(ReadFile(SourceFolder() / "game/game.json"));
        settings["bundleServer"] = server.Url();
        game.Write("game.json", WriteJson(settings));
        ASSERT_THAT(game.Pack(), Succeeded());
        std::vector<std::string> command = game.GetPlayCommand({"--screen", "32x18", "--frames", "600"});
        // Setting the variable through `env` confines it to the launched program. It makes that
        // program accept the test server's certificate, so this case gets its 404 as the plain
        // ones do.
        if (security == TestServer::Security::UntrustedCertificate)
            command.insert(
                command.begin(),
                {"env", "SSL_CERT_FILE=" + game.folder.Write("trusted.pem", server.GetCertificate()).string()});
        const ProgramResult result = RunProgram(command);
        EXPECT_EQ(result.exitCode, 0) << result.log;
        EXPECT_EQ(server.GetRequests().size(), 2u) << "the 404 is asked again once";
        // Exactly one line must be there before the first is taken below.
        ASSERT_THAT(result.GetLines("started in frame"), ElementsAre(testing::_)) << result.log;
        started.push_back(result.GetLines("started in frame")[0]);
    }
    // Whole lines are compared, frame number included, so a delay of 400 ms may not shift the
    // start by even one frame.
    EXPECT_THAT(started, testing::Each(started[0]));
}

} // namespace
} // namespace test
