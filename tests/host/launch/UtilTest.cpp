#include "host/Util.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "host/ResourceManager.h"
#include "host/launch/HostTest.h"
#include "support/Damage.h"
#include "support/Deadline.h"

#include <sys/resource.h>

#include <csignal>

namespace test {
namespace {

using namespace host;
using namespace std::string_literals;
using testing::Optional;

struct UtilTest : HostTest {
    UtilTest() { Run("Util = Host.Util"); }

    std::string At(const std::string& relative) const { return folder / relative; }
};

TEST_F(UtilTest, NumbersTimesAndTexts)
{
    setenv("TZ", "EAST-8", true);
    tzset();
    const std::pair<const char*, const char*> cases[]{
        {"IsNumeric('0123')", "True"},
        {"IsNumeric('') or Util.IsNumeric('12a') or Util.IsNumeric('-1')", "False"},
        {"IsCommonNum(' -1,000.5e2 ') and Util.IsCommonNum('+.5') and Util.IsCommonNum('1e-50')", "True"},
        {"IsCommonNum(nil) or Util.IsCommonNum(',1') or Util.IsCommonNum('1.5,0') or Util.IsCommonNum('inf') or "
         "Util.IsCommonNum('1e39')",
         "False"},
        {"Random(3, 4)", "3"},
        {"Round(2.96, 1) .. Util.Round(2.94, 1) .. Util.Round(2.5, 0) .. Util.Round(3.5, 0) .. Util.Round(-2.5, 0)",
         "3224-2"},
        {"Round(0/0, 15)", "0"},
        {"GetTimeStamp(Host.DateTime(2001, 9, 9, 1, 46, 40))", "1000000000"},
        {"GetTimeStamp(Host.DateTime(1970, 1, 1, 8, 0, 5, Host.DateTime.Kind.Local))", "5"},
        {"GetTimeStamp(false) // Util.GetTimeStamp(true) // 2 >= 499", "True"},
        {"GetMD5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"GetMD5('a中') == Util.GetMD5('a?')", "True"},
        {"correctEncryptPassword('a中c', 5) .. Util.correctEncryptPassword('中文字', 2)", "a中c00中文"},
        {"CompareVersion('1.2.0', '1.2') and Util.CompareVersion('1.10', '1.9') and Util.CompareVersion('1.0', '1.0')",
         "True"},
        {"CompareVersion('1.2', '1.2.0') or Util.CompareVersion('', 'x') or Util.CompareVersion('1.0', nil)", "False"},
        {"IsValidJson('{}') and Util.IsValidJson('1')", "True"},
        {"IsValidJson('') or Util.IsValidJson(nil) or Util.IsValidJson('null') or Util.IsValidJson('{')", "False"},
    };
    for (const auto& [call, result] : cases)
        EXPECT_EQ(Run("return Util."s + call).ToString(), result) << call;

    for (const char* call :
         {"IsNumeric(nil)", "Round(1, 16)", "Round(1, -1)", "correctEncryptPassword('a', -1)",
          "correctEncryptPassword('a', 2000000000)", "CompareVersion('1', '1.0')", "CompareVersion('1.0', '1.-1')",
          "CompareVersion('1.2.3.4.5', '1.0')", "GetTimeStamp(Host.DateTime(2023, 2, 29))"})
        EXPECT_THROW(Run("Util."s + call), Fault) << call;
}

TEST_F(UtilTest, OnlyErrorsAreLoggedUntilTheSwitchIsOn)
{
    Run("for on = 0, 1 do Util.isLogOutput = on for type = 0, 4 do Util.Log(on .. '{}' .. type, type) end end");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("0{}0", "1{}0"));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("1{}2"));
    EXPECT_THAT(log.TakeInfos(), ElementsAre("1{}1", "1{}3", "1{}4"));
}

TEST_F(UtilTest, OnlyTheStaticNullTestSeesDestruction)
{
    Spawn<Util>();
    Run(R"(local object, util = Engine.SceneObject("Doomed"), Util.GetInstance()
           assert(not Util.IsNull(object) and Util.IsNull(nil) and util:IsNull(nil))
           Engine.DestroyImmediate(object)
           assert(Util.IsNull(object) and not util:IsNull(object)))");
}

TEST_F(UtilTest, ADeviceWithoutAnIdentifierGetsOneThatLasts)
{
    const std::string id = Util::DeviceId();
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
    EXPECT_EQ(Util::DeviceId(), id);
    EXPECT_THAT(ReadFile(data / "settings.json"), HasSubstr(id));
    world.Get<Application>().GetSettings().SetString("device_id", " ");
    EXPECT_THAT(Util::DeviceId(), AllOf(Not(id), Not(" ")));
}

TEST_F(UtilTest, FilesAreMadeListedMovedAndDeleted)
{
    Util::CreateFile(At("a/b"), "中.txt");
    Util::WriteFileText(At("a/x.txt"), "one");
    Util::AppendFileText(At("a/x.txt"), " two");
    Util::AppendFileText(At("a/y.png"), "new");
    Util::CopyFile(At("a/y.png"), At("a/c/"), "[z].txt");
    Util::CopyFile(At("a/x.txt"), At("a/c"), "[z].txt");
    EXPECT_THAT(Util::GetDirectories(At("a/")), Optional(ElementsAre(At("a/b"), At("a/c"))));
    EXPECT_THAT(Util::GetFiles(At("a"), false, "*.png"), Optional(ElementsAre(At("a/x.txt"), At("a/y.png"))));
    EXPECT_THAT(Util::GetFiles(At("a"), true, "?.*t"), Optional(ElementsAre(At("a/b/中.txt"), At("a/x.txt"))));
    EXPECT_THAT(Util::GetFiles(At("a"), true, "[z]*"), Optional(ElementsAre(At("a/c/[z].txt"))));

    Util::MoveFile(At("a/c/[z].txt"), At("moved"));
    EXPECT_TRUE(Util::RenameFile(At("moved"), At("a"), At("renamed")));
    EXPECT_EQ(Util::ReadPersistentDataFile(At("renamed")), "one two");
    Util::DeleteFile(At("a/c"));
    Util::DeleteDirectory(At("renamed"), true);
    EXPECT_TRUE(Util::IsDirectoryExist(At("a/c")) && Util::IsFileExist(At("renamed")));
    Util::DeleteFile(At("renamed"));
    Util::DeleteDirectory(At("a"), true);
    EXPECT_FALSE(Util::IsDirectoryExist(At("a")) || Util::IsFileExist(At("renamed")) || Util::IsFileExist({}));

    // Written twice and deleted at once, which leaves the folder empty.
    Util::CreateDirectory(At("e"));
    Util::WriteFileText(At("e/z"), "z");
    Util::WriteFileText(At("e/z"), "zz");
    Util::DeleteFile(At("e/z"));
    Util::DeleteDirectory(At("e"), false);
    EXPECT_FALSE(Util::IsDirectoryExist(At("e")));
}

TEST_F(UtilTest, AFailedFileOperationSaysSoAndLosesNothing)
{
    const std::string a = folder.Write("f/a", "A"), b = folder.Write("f/b", "B"), none = At("f/no/x");
    Util::WriteFileText(none, "");
    Util::AppendFileText(a + '\0' + "b", "cut short");
    Util::CreateFile(a, "x");
    Util::CreateDirectory(a);
    Util::MoveFile(a, b);
    Util::MoveFile(none, b);
    Util::DeleteDirectory(At("f"), false);
    Util::CopyFile(none, At("f"), "b");
    EXPECT_FALSE(Util::GetDirectories(none) || Util::GetFiles(none, true, "*"));
    EXPECT_FALSE(Util::RenameFile(a, At("f"), "b") || Util::RenameFile(none, At("f"), "b"));
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("writeFileText failed path = " + none, HasSubstr("No such file"),
                            StartsWith("AppendFileText failed path = "), "Create File Failed path = " + a + "/x",
                            "createDirectory failed path = " + a, "moveFile failed originPath = " + a,
                            "deleteDirectory failed path = " + At("f"), "源文件不存在: " + none,
                            "GetDirectories failed path = " + none));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("GetFiles failed path = " + none, "文件不存在: " + none));
    EXPECT_THROW(Util::ReadFileText(none), Fault);
    EXPECT_THROW(Util::ReadFileText("/dev/zero"), Fault);
    EXPECT_THROW(Run("Util.CopyFile('" + a + "', '" + b + "', 'x')"), Fault);
    EXPECT_EQ(ReadFile(a) + ReadFile(b), "AB");
}

TEST_F(UtilTest, AWriteThroughALinkReachesTheFileThatItNames)
{
    const std::pair<const char*, const char*> cases[]{
        {"WriteFileText(link, 'new')", "new"},
        {"CreateFile(folder, 'link')", ""},
        {"CopyFile(source, folder, 'link')", "copied"},
    };
    for (const auto& [call, content] : cases) {
        SCOPED_TRACE(call);
        const std::filesystem::path file = folder.Write("elsewhere/save", "old"), link = folder / "saves/link";
        create_directories(link.parent_path());
        std::filesystem::remove(link);
        std::filesystem::create_symlink("../elsewhere/save", link);
        folder.Write("source", "copied");
        Run(fmt::format("local folder, link, source = '{}', '{}', '{}' Util.{}", At("saves"), link.string(),
                        At("source"), call));
        EXPECT_TRUE(is_symlink(link));
        EXPECT_EQ(ReadFile(file), content);
        EXPECT_THAT(ListFiles(At("elsewhere")), ElementsAre("save"));
    }
    std::filesystem::create_symlink("loop", At("saves/loop"));
    Util::WriteFileText(At("saves/loop"), "x");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("saves/loop"), HasSubstr("loop")));
}

TEST_F(UtilTest, AWriteThatRunsOutOfRoomLeavesTheOldFile)
{
    const std::string save = folder.Write("saves/game", "old");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit small{1 << 16, before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    Util::WriteFileText(save, std::string(1 << 17, 'x'));
    FinishFileWrites(); // The save thread finds out.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr(save), HasSubstr("File too large"))));
    EXPECT_EQ(ReadFile(save), "old");
    EXPECT_THAT(ListFiles(At("saves")), ElementsAre("game"));
}

TEST_F(UtilTest, AByteOrderMarkSelectsTheEncoding)
{
    const std::pair<std::string, std::string> cases[]{
        {"\xEF\xBB\xBF中\xFF", "中?"},
        {"\xFF\xFE\x41\0\xE9\0\x2D\x4E\x3D\xD8\x00\xDE"s, "Aé中😀"},
        {"\xFE\xFF\xD8\x3D\0\x41\xD8\x3D\x41"s, "?A??"},
        {"\xFF\xFE\0\0\x00\xF6\x01\0"s, "😀"},
        {"\0\0\xFE\xFF\0\0\0\x41\xFF\0\0\0"s, "A?"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(Util::ReadFileText(folder.Write("text", bytes)), text);
}

TEST_F(UtilTest, OnlyAPictureLoadsAsASprite)
{
    const Ref<Sprite> sprite = Util::LoadSprite(folder.Write("a.png", New<Texture2D>(3, 5)->EncodeToPNG()));
    EXPECT_EQ(sprite->GetRect(), (Rect{0, 0, 3, 5}));
    EXPECT_FALSE(Util::LoadSprite(folder.Write("b.png", "no picture")) || Util::LoadSprite(At("c.png")));
    const std::string cut = folder.Write("d.png", kPngCutInAText);
    EXPECT_FALSE(WithinDeadline("the load", [&] { return Util::LoadSprite(cut); }));
}

TEST_F(UtilTest, APackagedFileArrivesInALaterFrameAndAMissingOneIsEmpty)
{
    folder.Write(package / "note.txt", "note");
    std::vector<std::string> texts;
    const Util::ParseDelegate keep = [&](const std::string& text) { texts.push_back(text); };
    EXPECT_THROW(Util::ReadStreamAssetFile("note.txt", keep), Fault);

    Spawn<Util>();
    ResourceManager& manager = Spawn<ResourceManager>();
    Util::ReadStreamAssetFile("note.txt", keep);
    Util::ReadStreamAssetFile("missing.txt", keep);
    manager.ReadStreamAssetFile(package / "note.txt", keep);
    manager.ReadStreamAssetFile("note.txt", nullptr);
    EXPECT_THAT(texts, IsEmpty());
    Step(3);
    EXPECT_THAT(texts, ElementsAre("note", "", "note"));
}

} // namespace
} // namespace test
