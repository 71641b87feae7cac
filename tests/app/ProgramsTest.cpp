#include "support/programs/Programs.h"

#include "app/AllTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Pictures.h"

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <csignal>

namespace test {
namespace {

using namespace engine;
using namespace host;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
namespace fs = std::filesystem;

void ExpectFailure(const ProgramResult& result, const std::string& reason)
{
    EXPECT_THAT(result.exitCode, testing::AnyOf(1, 2)) << reason;
    EXPECT_THAT(result.GetLines(), ElementsAre(HasSubstr(reason)));
}

std::map<std::string, std::string> ReadFolder(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& file : ListFiles(folder))
        files[file] = ReadFile(folder / file);
    return files;
}

TEST(AllTypes, EveryTypeThatAMemberUsesIsDescribed)
{
    Registry registry;
    RegisterAllTypes(registry);
    EXPECT_THAT(registry.FindUndescribed(), IsEmpty());
}

TEST(AllTypes, EachSaysWhatItIsFor)
{
    Registry registry;
    RegisterAllTypes(registry);
    std::vector<std::string> unsaid;
    for (const TypeInfo* type : registry.GetTypes()) {
        if (type->summary.empty())
            unsaid.push_back(type->name);
    }
    EXPECT_THAT(unsaid, IsEmpty());
}

TEST(Reference, GivesWhatEachTypeIsForAndWhatEachCallbackReceives)
{
    const ProgramResult reference = RunProgram({BuildFolder() / "tools/script-reference"});
    ASSERT_EQ(reference.exitCode, 0) << reference.log;
    EXPECT_THAT(reference.log, HasSubstr("\n### Host.NetworkManager : Component\n\nThe scripts' HTTP requests.\n\n"));
    EXPECT_THAT(reference.GetLines(":GetWeb(string, string?"),
                ElementsAre("    :GetWeb(string, string?, function(isSuccess: boolean, text: string))"));
    EXPECT_THAT(reference.GetLines(".onLuaDrag:"),
                ElementsAre("    .onLuaDrag: function(deltaX: number, deltaY: number)"));
    EXPECT_THAT(reference.GetLines(":SetProvider("),
                Contains("    :SetProvider(function(view: ListView, index: integer) -> ViewItem)"));
    EXPECT_THAT(reference.GetLines("Tweens.To("), Contains(HasSubstr("(function() -> number, function(number), ")));
}

TEST(BundleFiles, ThePrefixFollowsFromTheName)
{
    EXPECT_EQ(GetBundlePrefixDigits("LuaHotfix"), "1cc806cc915ca1");
    EXPECT_EQ(GetBundlePrefix("luahotfix").size(), 18u);
    EXPECT_EQ(GetBundlePrefix("luascripts").size(), 9u);
    EXPECT_EQ(GetBundlePrefixDigits("音效").size(), 7u);
    EXPECT_EQ(GetBundlePrefixDigits("Ä"), GetBundlePrefixDigits("ä"));
}

TEST(BundleFiles, LowerCaseTakesEveryAlphabetAndLeavesWhatIsNoUtf8)
{
    const std::pair<std::string_view, std::string_view> cases[]{{"Äpfel ÖL", "äpfel öl"},
                                                                {"ΣΟΦΊΑ", "σοφία"},
                                                                {"ДОМ", "дом"},
                                                                {"音效 Ǆ", "音效 ǆ"},
                                                                {"\xC3(A\xFF", "\xC3(a\xFF"}};
    for (const auto& [text, lower] : cases)
        EXPECT_EQ(ToLowerUnicode(text), lower) << text;
}

TEST(BundleFiles, ThePathNamesTheBundle)
{
    const std::pair<const char*, std::optional<std::string>> cases[]{
        {"Audio/Bgm/x.mp3", "audio"},
        {"Res/Effect/x.png", "effect"},
        {"Res/Story12/Page3/x.png", "story12_page3"},
        {"Res/story12/x.png", "story12"},
        {"Res/Story/x.png", "story"},
        {"Res/Story1a/x.png", "story1a"},
        {"res/Effect/x.png", "res"},
        {"Res/Story12", std::nullopt},
        {"x.png", std::nullopt},
        {"Res/Öfen/x.png", "öfen"},
        {"Res/Story2/Ära/x.png", "story2_ära"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(GetAssetBundleNameByPath(std::string("Assets/HotUpdate/") + path), name) << path;

    const std::string number(60'000, '7'), letters(60'000, 'a');
    EXPECT_EQ(GetAssetBundleNameByPath("Assets/HotUpdate/Res/Story" + number + "/Page/x.png"),
              "story" + number + "_page");
    EXPECT_EQ(GetAssetBundleNameByPath("Assets/HotUpdate/Res/Story" + number + "a/x.png"), "story" + number + "a");
    EXPECT_EQ(GetAssetBundleNameByPath("Assets/HotUpdate/Res/" + letters + "/x.png"), letters);
}

class PackerTest : public WorldTest {
protected:
    PackerTest()
    {
        RegisterAllTypes(registry);
        game.package = folder / "package";
        game.Write("Assets/HotUpdate/LuaHotfix/Hot.lua.txt", "return 'hot'");
        game.Write(kScript, "return 1");
        game.Write("Assets/HotUpdate/Res/Effect/Spark.png", "spark");
    }

    Ref<AssetBundle> OpenSigned(const std::string& name)
    {
        return AssetBundle::Open({game.package / kBundleFolder / name, GetBundlePrefix(name).size(), name});
    }

    Json ReadVersions() const { return ParseJson(ReadFile(game.package / "AssetBundle/version.json"))["data"]; }

    static constexpr const char* kScript = "Assets/HotUpdate/LuaScripts/Main.lua.txt";
    TestGame game;
};

TEST_F(PackerTest, PutsEverythingInItsPlaceAndLeavesNothingOfAnEarlierPackage)
{
    game.Write("Streaming/old.txt", "");
    ASSERT_THAT(game.Pack({"--hashed"}), Succeeded());
    fs::remove(game.source / "Streaming/old.txt");

    game.Write("game.json", Json{{"systemFiles", {{"Fonts/A.ttf", game.folder.Write("font", "glyphs")}}}}.dump());
    game.Write("Resources/B.txt", "");
    game.Write("Streaming/Films/C.txt", "");
    game.Write("Assets/HotUpdate/Stray.txt", "");
    const ProgramResult result = game.Pack();
    ASSERT_THAT(result, Succeeded());
    EXPECT_THAT(result.GetLines(), ElementsAre(HasSubstr("Stray.txt is left out")));
    EXPECT_THAT(ListFiles(game.package),
                ElementsAre(".puzzlehost-package", "AssetBundle/effect", "AssetBundle/luahotfix",
                            "AssetBundle/luascripts", "Films/C.txt", "Resources/B.txt", "Resources/Fonts/A.ttf",
                            "Scenes/Main.json", "game.json"));
    EXPECT_TRUE(ReadFile(game.package / "AssetBundle/luahotfix").starts_with("1cc806cc915ca1"));
    EXPECT_THAT(OpenSigned("effect")->GetAssetPaths(), ElementsAre("Assets/HotUpdate/Res/Effect/Spark.png"));
}

TEST_F(PackerTest, HashedAndSignedBundlesChangeOnlyWithTheirContent)
{
    MakeSigningKey(folder / "key.pem");
    const std::vector<std::string> options{"--hashed", "--sign-key", folder / "key.pem"};
    ASSERT_THAT(game.Pack(options), Succeeded());
    const auto first = ReadFolder(game.package);
    const Json listed = ReadVersions();
    ASSERT_EQ(listed.size(), 2u);
    const std::string name = listed[1]["file"];
    EXPECT_THAT(name, testing::MatchesRegex("luascripts_[0-9a-f]{32}"));
    EXPECT_EQ(listed[1]["md5"], ToHex(Md5(first.at("AssetBundle/" + name))));
    EXPECT_EQ(listed[1]["length"], first.at("AssetBundle/" + name).size());
    EXPECT_EQ(OpenSigned(name)->LoadAsset<TextAsset>(kScript)->GetText(), "return 1");
    EXPECT_TRUE(OpenSigned("luahotfix"));
    EXPECT_THAT(first.at("bundle-key.pem"), testing::StartsWith("-----BEGIN PUBLIC KEY"));

    std::vector<std::string> elsewhere{"env", "TZ=XXX-11", BuildFolder() / "puzzlehost-pack", game.source,
                                       game.package};
    elsewhere.insert(elsewhere.end(), options.begin(), options.end());
    ASSERT_THAT(RunProgram(elsewhere), Succeeded());
    EXPECT_EQ(ReadFolder(game.package), first);

    game.Write(kScript, "return 2");
    ASSERT_THAT(game.Pack(options), Succeeded());
    EXPECT_EQ(ReadVersions()[0], listed[0]);
    EXPECT_NE(ReadVersions()[1]["file"], name);

    // Another key, or none, renames every bundle.
    const Json before = ReadVersions();
    MakeSigningKey(folder / "other.pem");
    for (const std::vector<std::string>& other :
         {std::vector<std::string>{"--hashed", "--sign-key", folder / "other.pem"},
          std::vector<std::string>{"--hashed"}}) {
        ASSERT_THAT(game.Pack(other), Succeeded());
        for (std::size_t bundle = 0; bundle < before.size(); ++bundle)
            EXPECT_NE(ReadVersions()[bundle]["file"], before[bundle]["file"]);
    }
}

TEST_F(PackerTest, AFailureDestroysNothing)
{
    ASSERT_THAT(game.Pack(), Succeeded());
    const fs::path packer = BuildFolder() / "puzzlehost-pack";
    const fs::path notes = folder.Write("notes/todo.txt", "precious");
    fs::copy(game.source, game.package / "game", fs::copy_options::recursive);
    const auto before = ReadFolder(folder.Path());

    ExpectFailure(RunProgram({packer, game.source, notes.parent_path()}), "is not a package");
    ExpectFailure(RunProgram({packer, game.source, notes}), "is not a package");
    ExpectFailure(RunProgram({packer, game.source, game.source}), "is not a package");
    ExpectFailure(RunProgram({packer, game.package / "game", game.package}), "lie within each other");
    ExpectFailure(RunProgram({packer, game.source, game.source / "Streaming/out"}), "lie within each other");
    ExpectFailure(game.Pack({"--sign-key", notes}), "no Ed25519 private key");
    game.Write("Streaming/game.json", "");
    ExpectFailure(game.Pack(), "two files would become the package's game.json");
    EXPECT_EQ(ReadFolder(folder.Path()), before);

    fs::remove(game.source / "Streaming/game.json");
    game.Write("Assets/HotUpdate/Res/Effect/a\\b.png", "");
    const auto shipped = ReadFolder(game.package);
    ExpectFailure(game.Pack(), R"("Assets/HotUpdate/Res/Effect/a\b.png" cannot be an asset path)");
    EXPECT_EQ(ReadFolder(game.package), shipped);
}

TEST_F(PackerTest, RefusesAVersionThatUpdatesCannotCompare)
{
    for (const Json& version :
         {Json("1"), Json("2"), Json("1.0.0-beta"), Json("1.2.3.4.5"), Json("1..2"), Json(""), Json(2.0)}) {
        game.Write("game.json", Json{{"version", version}}.dump());
        ExpectFailure(game.Pack({"--hashed"}),
                      fmt::format("game.json: version: {} cannot be compared with another version; expected two to "
                                  "four whole numbers with dots between them",
                                  version.dump()));
        EXPECT_FALSE(fs::exists(game.package));
    }
    for (const char* version : {"1.0", "2.1.3", "10.0.0.1"}) {
        game.Write("game.json", Json{{"version", version}}.dump());
        ASSERT_THAT(game.Pack({"--hashed"}), Succeeded());
        EXPECT_EQ(ParseJson(ReadFile(game.package / "AssetBundle/version.json"))["resVersion"], version);
    }
}

TEST_F(PackerTest, RefusesWhatWouldFailOnlyWhenThePlayerReachedIt)
{
    // Longer than Lua keeps of a chunk's name.
    const std::string longScript = "Assets/HotUpdate/LuaScripts/Places/Chapters/TheLighthouseKeepersDaughter.lua.txt";
    ASSERT_THAT(game.Pack(), Succeeded());
    const auto shipped = ReadFolder(game.package);
    const std::vector<std::pair<std::string, std::string>> broken{
        {"Scenes/Main.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}"},
        {"Resources/Door.json", R"({"name": "Door")"},
        {"Assets/HotUpdate/Res/Effect/Spark.png.json", "{} {}"},
        {longScript, "local a = 1\nlocal b = = 2\n"},
        {"Assets/HotUpdate/LuaHotfix/Deep/Hot.lua", "\x1bLua"},
        {"Scenes/Launch.json", R"({"objects": [{"children": [{"components": [{"type": "Camera"}]}, )"
                               R"({"components": [{"type": "Host.LoadingScene"}]}]}]})"},
    };
    const std::vector<std::string> reasons{
        "Scenes/Main.json: parse error at line 3, column 18: syntax error while parsing object key - unexpected '}'",
        "Resources/Door.json: parse error at line 1, column 16: syntax error",
        "Assets/HotUpdate/Res/Effect/Spark.png.json: parse error at line 1, column 4: syntax error",
        fmt::format("{}:2: unexpected symbol near '='", longScript),
        "Assets/HotUpdate/LuaHotfix/Deep/Hot.lua: attempt to load a binary chunk",
        R"(Scenes/Launch.json: its LoadingScene goes on to the scene "init", whatever "firstScene" says, and there is )"
        "no Scenes/init.json",
    };
    for (std::size_t each = 0; each < broken.size(); ++each) {
        SCOPED_TRACE(broken[each].first);
        const TestGame single;
        single.CopyFrom(game.source);
        single.Write(broken[each].first, broken[each].second);
        const ProgramResult result = single.Pack();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.GetLines("[error]"), ElementsAre(HasSubstr(reasons[each]), HasSubstr("nothing is packed")));
        EXPECT_FALSE(fs::exists(single.package));
    }

    for (const auto& [file, content] : broken)
        game.Write(file, content);
    const ProgramResult result = game.Pack();
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.GetLines("[error]").size(), broken.size() + 1);
    for (std::size_t each = 0; each < broken.size(); ++each)
        EXPECT_THAT(result.GetLines(reasons[each]), testing::SizeIs(1)) << reasons[each];
    EXPECT_EQ(ReadFolder(game.package), shipped);

    // What runs, and a Launch that goes where there is a scene, pack.
    game.Write("Scenes/Main.json", R"({"objects": []})");
    game.Write("Resources/Door.json", R"({"name": "Door"})");
    game.Write("Assets/HotUpdate/Res/Effect/Spark.png.json", "{}");
    game.Write(longScript, "\xEF\xBB\xBFreturn 1");
    fs::remove(game.source / "Assets/HotUpdate/LuaHotfix/Deep/Hot.lua");
    game.Write("Scenes/init.json", R"({"objects": []})");
    EXPECT_THAT(game.Pack(), Succeeded());
}

TEST(Player, RunsAPackedSceneAndSaysInOneLineWhatStopsIt)
{
    TestGame game;
    game.Write("Scenes/Main.json", R"({"objects": [{"layer": "GameStage"}]})");
    game.Write("Scenes/Broken.json", R"({"objects": [{"layer": "Stage"}]})");
    ExpectFailure(game.Play(), "game.json: No such file");
    ASSERT_THAT(game.Pack(), Succeeded());
    const fs::path wav = game.folder / "sound.wav";
    EXPECT_THAT(game.Play({"--frames", "3", "--screen", "64x36", "--seed", "1", "--edit-aids", "--sound", wav}),
                Succeeded());
    EXPECT_EQ(fs::file_size(wav), 44 + 3 * 800 * 4) << "a header, and three silent frames of 16-bit stereo";

    ExpectFailure(game.Play({"--fast"}), "--fast");
    ExpectFailure(RunProgram({BuildFolder() / "puzzlehost", game.package, "--sound", wav}),
                  "--sound requires --headless");
    ExpectFailure(game.Play({"--sound", game.folder / "none/sound.wav"}), "cannot write");
    ExpectFailure(game.Play({"--screen", "64"}), "--screen: expected WxH");
    ExpectFailure(game.Play({"--frames", "-1"}), "--frames");
    ExpectFailure(game.Play({"--screen", "64x36", "--scene", "Broken"}), "Scenes/Broken.json: /[0]: layer");
    ExpectFailure(game.Play({"--screen", "64x36", "--scene", "Broken.json"}), "Scenes/Broken.json: /[0]: layer");
    std::vector<std::string> unpacked = game.GetPlayCommand({"--frames", "1"});
    unpacked[1] = game.source;
    ExpectFailure(RunProgram(unpacked),
                  fmt::format("Pack it first with `puzzlehost-pack {} PACKAGE`", game.source.string()));
    {
        create_directories(game.data);
        const FolderHold another(game.data); // As a run that plays on.
        ExpectFailure(game.Play({"--frames", "1"}), fmt::format("[error] {} is in use by another run of the game",
                                                                fs::canonical(game.data).string()));
    }
    ReplaceFile(game.package / "game.json", R"({"applicationId": "a", "layers": {"Far": 40}})");
    ExpectFailure(game.Play(), "game.json: layers: ");
}

TEST(Player, LogsAScriptErrorUnderTheScriptsFileWithTheTracebackOnLinesOfItsOwn)
{
    TestGame game;
    game.CopyFrom(SourceFolder() / "game");
    game.Write("Assets/HotUpdate/LuaScripts/GameMain.lua.txt",
               "local rules = require 'LuaScripts.Rules'\nrules.Start()");
    game.Write("Assets/HotUpdate/LuaScripts/Rules.lua.txt", "return {Start = function()\n    return nil + 1\nend}");
    ASSERT_THAT(game.Pack(), Succeeded());
    EXPECT_THAT(
        game.Play({"--frames", "300", "--screen", "64x36"}).GetLines("[error]"),
        ElementsAre("[error] Assets/HotUpdate/LuaScripts/Rules.lua.txt:2: attempt to perform arithmetic on a nil "
                    "value",
                    "[error]   stack traceback:",
                    "[error]   \tAssets/HotUpdate/LuaScripts/Rules.lua.txt:2: in function 'LuaScripts.Rules.Start'",
                    "[error]   \tAssets/HotUpdate/LuaScripts/GameMain.lua.txt:2: in main chunk",
                    "[error]   in GameLaunch (Host.ResourceManager) routine"));
}

TEST(Player, EditAidsValidateWhatIsLoadedAndDrawItsGizmos)
{
    TestGame game;
    game.Write("Resources/Tooth.json", R"({"components": [{"type": "SortingOP"}]})");
    game.Write("Scenes/Main.json", R"({"objects": [
        {"position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"components": [{"type": "GearTeeth", "toothTemplate": "Tooth.json"}]},
        {"components": [{"type": "RectangleTileEditor", "size": [2, 2]}]}]})");
    ASSERT_THAT(game.Pack(), Succeeded());
    for (const bool aids : {false, true}) {
        std::vector<std::string> options{
            "--frames", "1", "--screen", "64x36", "--screenshot", game.folder / "shot.png"};
        if (aids)
            options.push_back("--edit-aids");
        const ProgramResult result = game.Play(options);
        ASSERT_THAT(result, Succeeded());
        EXPECT_EQ(result.GetLines("There no renderer").size(), aids ? 3 : 0) << "each tooth logs one line";
        const Picture shot = DecodePicture(ReadFile(game.folder / "shot.png"));
        bool green = false;
        for (std::size_t at = 0; at < shot.rgba.size(); at += 4)
            green = green || std::ranges::equal(std::span(shot.rgba).subspan(at, 4), std::array{0, 255, 0, 255});
        EXPECT_EQ(green, aids);
    }
}

/// Whether it ends within that time. It is left to be waited for.
bool EndsWithin(const Process& process, std::chrono::milliseconds time)
{
    const auto deadline = std::chrono::steady_clock::now() + time;
    for (;;) {
        siginfo_t state{};
        if (waitid(P_PID, process.GetId(), &state, WEXITED | WNOHANG | WNOWAIT) == 0 && state.si_pid != 0)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(Player, ASignalAsksTheGameToQuitAndASecondEndsAFrameThatNeverEnds)
{
    struct Case {
        std::string_view script;
        std::vector<int> signals;
        int exitCode;
    };
    const Case cases[]{
        {"", {SIGTERM}, 0},
        {"", {SIGINT}, 0},
        {"while true do end", {SIGTERM, SIGTERM}, 128 + SIGTERM},
        {"while true do end", {SIGINT, SIGTERM}, 128 + SIGTERM},
        {"while true do end", {SIGTERM, SIGINT}, 128 + SIGINT},
    };
    TestGame game;
    game.Write("Scenes/Main.json", R"({"objects": [
        {"name": "Logo"}, {"name": "Fade", "components": [{"type": "Animator"}, {"type": "AnimationEvent"}]},
        {"name": "Launch", "components": [{"type": "GameLaunch", "teamLogo": "/Logo", "transitionRoot": "/Fade"},
                                          {"type": "Util", "m_TransitionAnimator": "/Fade"}, {"type": "FirebaseManager"}]}]})");
    const fs::path started = game.folder / "started";
    for (const auto& [script, signals, exitCode] : cases) {
        SCOPED_TRACE(fmt::format("{} after the signals {}", script, fmt::join(signals, ", ")));
        game.Write("Assets/HotUpdate/LuaHotfix/LuaScripts/HotUpdateMain.lua.txt",
                   fmt::format("io.open('{}', 'w'):close() {}", started.string(), script));
        ASSERT_THAT(game.Pack(), Succeeded());
        fs::remove(started);

        const Process process(game.GetPlayCommand({}));
        for (int waited = 0; !fs::exists(started) && waited < 6000 && !EndsWithin(process, {}); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(fs::exists(started)) << "the script did not run";
        for (std::size_t sent = 0; sent < signals.size(); ++sent) {
            kill(process.GetId(), signals[sent]);
            const bool last = sent + 1 == signals.size();
            EXPECT_EQ(EndsWithin(process, std::chrono::seconds(last ? 10 : 1)), last) << "after signal " << sent + 1;
        }
        if (!EndsWithin(process, {}))
            kill(process.GetId(), SIGKILL);
        const ProgramResult result = process.Wait();
        EXPECT_EQ(result.exitCode, exitCode) << result.log;
        EXPECT_THAT(result.GetLines("[error]"), IsEmpty());
    }
}

} // namespace
} // namespace test
