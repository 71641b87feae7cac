#include "host/NetworkManager.h"
#include "host/ResourceManager.h"
#include "host/Util.h"
#include "host/launch/HostTest.h"
#include "support/http/TestServer.h"

namespace test {
namespace {

using namespace host;
using namespace std::string_literals;

struct ScriptRequestsTest : HostTest {
    ScriptRequestsTest()
    {
        Spawn<NetworkManager>();
        Run(fmt::format("url, missing, file = '{}', '{}', '{}'", server.Serve("/a", {.body = "a\0b"s}),
                        server.Url("/missing"), file.string()));
        Run(R"(Host.NetworkManager.connectTimeoutSecs = 60
               network, downloads = Host.NetworkManager.GetInstance(), Host.DownloadManager.GetInstance()
               function record(...)
                   answers = (answers or 0) + 1
                   local values = table.pack(...)
                   for i = 1, values.n do
                       values[i] = values[i] == url and "url" or values[i] == missing and "missing" or tostring(values[i])
                   end
                   answer = table.concat(values, " "):gsub("\0", "0")
               end)");
    }

    /// What the call gives to `record`, with "0" for a zero byte.
    std::string Answer(const std::string& call)
    {
        Run("answer = nil; " + call);
        StepUntil([&] { return !Run("return answer").IsNil(); });
        return Run("return answer").ToString();
    }

    TestServer server;
    const std::filesystem::path file = folder / "saved";
};

TEST_F(ScriptRequestsTest, EveryKindOfRequestAnswersEveryFaultOnce)
{
    using testing::Matcher;
    Spawn<ResourceManager>();
    Run("resources = Host.ResourceManager.GetInstance()");
    const std::string faults[] = {
        server.Serve("/garbled", {.body = "not gzip", .headers = {{"Content-Encoding", "gzip"}}}),
        server.Serve("/cut", {.body = "abc", .claimedLength = 10}),
        server.Serve("/status", {.body = "broken", .status = 500}),
    };
    const auto naming = [](const char* fault, const char* after = "") {
        return AllOf(StartsWith("false "), HasSubstr(fault), EndsWith(after));
    };
    // The downloads do not ask for a compressed body, so they take what comes as it stands.
    const std::pair<const char*, std::array<Matcher<std::string>, 3>> kinds[] = {
        {"network:GetWeb(url, nil, record)",
         {naming("content unencoding"), naming("7 bytes remaining"), "false HTTP status 500"}},
        {"network:PostWeb(url, nil, record)", {naming("content unencoding", " nil"), "false  nil", "false  nil"}},
        {"network:PostWebJson(url, '{}', record)", {"false ", "false ", "false "}},
        {"downloads:DownloadFile(url, record, nil, 0, 0)",
         {"url true not gzip not gzip ", "url false abc abc transfer closed with 7 bytes remaining to read",
          "url false  0 HTTP status 500"}},
        {"downloads:DownloadFileAsync(url, file, record, nil, 0)",
         {"url true  nil ", "url false  nil transfer closed with 7 bytes remaining to read",
          "url false  nil HTTP status 500"}},
        {"resources:ReadStreamAssetFile(url, record)", {"", "", ""}},
    };
    for (const auto& [call, answers] : kinds) {
        for (std::size_t fault = 0; fault < std::size(faults); ++fault) {
            SCOPED_TRACE(fmt::format("{} from {}", call, faults[fault]));
            Run(fmt::format("url, answers = '{}', 0", faults[fault]));
            EXPECT_THAT(Answer(call), answers[fault]);
            for (int frame = 0; frame < 20; ++frame) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                Step();
            }
            EXPECT_EQ(Run("return answers").AsInteger(), 1);
            log.TakeErrors();
            log.TakeWarnings();
        }
    }
}

TEST_F(ScriptRequestsTest, ParametersMayBeJsonATableOrNil)
{
    const std::tuple<const char*, const char*, const char*, const char*> cases[]{
        {R"(GetWeb(url, '{"b":1,"a":true}', record))", "true a0b", "/a?&b=1&a=True", ""},
        {"GetWeb(url, {b = 1, a = 'x&y', c = 0.5}, record)", "true a0b", "/a?&a=x%26y&b=1&c=0.5", ""},
        {"GetWeb(url, {}, record)", "true a0b", "/a", ""},
        {"GetWeb(url, nil, record)", "true a0b", "/a", ""},
        {R"(PostWeb(url, '{"n":2}', record))", "true a0b a0b", "/a", "n=2"},
        {"PostWeb(url, {t = true}, record)", "true a0b a0b", "/a", "t=True"},
        {"PostWeb(missing, nil, record)", "false  nil", "/missing", ""},
        {"PostWebJson(url, '[1]', record)", "true a0b", "/a", "[1]"},
    };
    for (const auto& [call, answer, target, body] : cases) {
        SCOPED_TRACE(call);
        EXPECT_EQ(Answer("network:"s + call), answer);
        EXPECT_EQ(server.GetRequests().back().target, target);
        EXPECT_EQ(server.GetRequests().back().body, body);
    }
    EXPECT_THAT([&] { Run("network:PostWebJson(url, nil, record)"); }, Raises("PostWebJson"));
}

TEST_F(ScriptRequestsTest, DownloadsAnswerWithBytesAsStringsAndOutliveAFaultyCallback)
{
    EXPECT_EQ(Answer("downloads:DownloadFile(url, record, nil, 0, 0)"), "url true a0b a0b ");
    EXPECT_EQ(Answer("downloads:DownloadFile(missing, record, file, 0, 0)"), "missing false  0 HTTP status 404");
    EXPECT_EQ(Answer("downloads:DownloadFileAsync(missing, file, record, nil, 5)"),
              "missing false  nil HTTP status 404");
    EXPECT_FALSE(exists(file));
    EXPECT_THAT(log.TakeWarnings(), testing::Each(HasSubstr("404")));

    EXPECT_EQ(Answer(R"(downloads:DownloadFileAsync(url, file, record, function(_, current, total)
                            if current == total then error("whole at " .. total) end
                        end, 5))"),
              "url true  nil ");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("whole at 3")));
    EXPECT_EQ(ReadFile(file), "a\0b"s);
}

TEST_F(ScriptRequestsTest, EveryRoadOfTextFromOutsideReplacesTheSameBadBytesAlike)
{
    const std::string bytes = "a\xF1\x80\x80\xE1\x80\xC2"
                              "b\x80"
                              "c\x80\xBF"
                              "d";
    Spawn<Util>();
    Spawn<ResourceManager>();
    lua->GetGlobals()->Set("bytes", bytes);
    Run(fmt::format("bad, badFile = '{}', '{}'", server.Serve("/bad", {.body = bytes}),
                    folder.Write(package / "bad.txt", bytes).string()));
    Run("resources = Host.ResourceManager.GetInstance(); function keep(text) answer = text end");
    const char* roads[] = {
        "network:GetWeb(bad, nil, function(_, text) keep(text) end)",
        "network:PostWeb(bad, nil, function(_, text) keep(text) end)",
        "network:PostWebJson(bad, '{}', function(_, text) keep(text) end)",
        "downloads:DownloadFile(bad, function(_, _, text) keep(text) end, nil, 0, 0)",
        "resources:ReadStreamAssetFile(bad, keep)",
        "Host.Util.ReadStreamAssetFile('bad.txt', keep)",
        "Host.Util.ReadPersistentDataFile(badFile, keep)",
        "keep(Host.Util.ReadFileText(badFile))",
        "keep(Engine.TextAsset(bytes).text)",
    };
    for (const char* road : roads)
        EXPECT_EQ(Answer(road), "a??????b?c??d") << road;
}

TEST_F(ScriptRequestsTest, AnAnswerThatTheScriptsCannotHoldIsAFailureThatNamesTheLimit)
{
    using engine::LuaEnvironment;
    const RestoredSetting limit(&LuaEnvironment::GetMemoryLimit, &LuaEnvironment::SetMemoryLimit);
    const std::string big = server.Serve("/big", {.body = std::string(4 << 20, 'x')});
    Spawn<ResourceManager>();
    Run(fmt::format("big, resources = '{}', Host.ResourceManager.GetInstance()", big));
    Run(R"(function lengths(...)
               local values = table.pack(...)
               for i = 1, values.n do values[i] = #tostring(values[i]) > 100 and #values[i] or tostring(values[i]) end
               answer = table.concat(values, " ")
           end)");
    const auto used = static_cast<std::size_t>(Run("collectgarbage() return collectgarbage('count')").AsReal() * 1024);
    LuaEnvironment::SetMemoryLimit(used + (3 << 20));

    const std::string refusal =
        "a script environment may use at most " + engine::ToByteCount(LuaEnvironment::GetMemoryLimit());
    EXPECT_EQ(Answer("network:GetWeb(big, nil, record)"), "false " + refusal);
    EXPECT_EQ(Answer("network:PostWeb(big, nil, record)"), "false " + refusal + " nil");
    EXPECT_EQ(Answer("downloads:DownloadFile(big, record, nil, 0, 0)"), big + " false  0 " + refusal);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(big + " failed: " + refusal, big + " failed: " + refusal,
                                              "downloadFile url = " + big + " failed: " + refusal));
    // A text read across frames has no failure to give, so it is empty, as that of a file that cannot be read.
    EXPECT_EQ(Answer("resources:ReadStreamAssetFile(big, record)"), "");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(big + " failed: " + refusal));

    // Room for one copy of the body, and then for two.
    LuaEnvironment::SetMemoryLimit(used + (5 << 20));
    EXPECT_EQ(Answer("network:GetWeb(big, nil, lengths)"), "true 4194304");
    EXPECT_THAT(Answer("downloads:DownloadFile(big, lengths, nil, 0, 0)"), StartsWith(big + " false "));
    EXPECT_EQ(log.TakeErrors().size(), 1);
    LuaEnvironment::SetMemoryLimit(used + (13 << 20));
    EXPECT_EQ(Answer("downloads:DownloadFile(big, lengths, nil, 0, 0)"), big + " true 4194304 4194304 ");
}

} // namespace
} // namespace test
