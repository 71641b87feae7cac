/*
 * Runs DownloadManager and NetworkManager against a local TestServer and checks answers, logs,
 * files and the requests that the server saw. The fixtures hand out callbacks that store what they
 * receive, and the tests step the world until an answer is there, then take it so that the next
 * request starts from nothing. In the download tests a file with old content stands at the target,
 * which shows whether a failed transfer touched it. Settings such as the connection time-out and
 * the largest body in memory outlive a single request, so tests that change them depend on their
 * being put back.
 */
#include "engine/core/Files.h"
#include "engine/core/TimeStamp.h"
#include "engine/net/Dispatcher.h"
#include "engine/net/Http.h"
#include "host/DownloadManager.h"
#include "host/NetworkManager.h"
#include "support/WorldTest.h"
#include "support/http/TestServer.h"

#include <thread>

namespace test {
namespace {

using namespace host;
using engine::SetLargestBodyInMemory;
using namespace testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// What a blocking download hands over as bytes after a 404 or a body past the limit. The count is
// spelt out because a literal holding only a zero byte would convert to an empty string.
const std::string kOneZeroByte(1, '\0');

// The arguments of one finished callback. A streamed download has no bytes, while a blocking one
// gives the body twice: as text in content and unchanged in bytes.
struct Finished {
    std::string url;
    bool success;
    std::string content;
    std::optional<std::string> bytes;
    std::string failure;
};

// One progress report. The total is -1 when the server does not announce a length.
struct Progress {
    std::int64_t current, total, increase;
};

struct DownloadTest : WorldTest {
    // The time-out is static, so setting it here also undoes what an earlier test in the same
    // process left in it.
    DownloadTest() { NetworkManager::connectTimeoutSecs = 60; }

    // The callback checks that it runs on the thread that called Record. It writes to the fixture,
    // which therefore has to outlive the request.
    RequestState::DownloadedFinished Record()
    {
        return
            [this, main = std::this_thread::get_id()](auto url, bool success, auto content, auto bytes, auto failure) {
                EXPECT_EQ(std::this_thread::get_id(), main);
                finished.push_back({url, success, content, bytes, failure});
            };
    }

    void StartStreamed(const std::string& url, const fs::path& file)
    {
        const auto note = [this](const std::string&, std::int64_t current, std::int64_t total, std::int64_t increase) {
            // Progress must not be reported once the answer is given.
            EXPECT_THAT(finished, IsEmpty());
            progress.push_back({current, total, increase});
        };
        progress.clear();
        downloads->DownloadFileAsync(url, file, Record(), note, 0);
    }

    // Steps twice more after the first answer, so that a second one for the same request would be
    // counted. The exchange empties the list, which the progress check in StartStreamed relies on
    // for the next download.
    Finished TakeTheOneAnswer()
    {
        StepUntil([&] { return !finished.empty(); });
        Step(2);
        EXPECT_EQ(finished.size(), 1);
        return std::exchange(finished, {})[0];
    }

    Finished Streamed(const std::string& url, const fs::path& file)
    {
        StartStreamed(url, file);
        return TakeTheOneAnswer();
    }

    // With tryTime 0 a failed request is tried once more; with 1 there is no second try.
    Finished Blocking(const std::string& url, const fs::path& file, int tryTime = 0)
    {
        downloads->DownloadFile(url, Record(), file, 0, tryTime);
        return TakeTheOneAnswer();
    }

    // Listing the folder also catches a partial or temporary file left beside the target.
    void ExpectOnlyTheOldFile()
    {
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_THAT(ListFiles(target.parent_path()), ElementsAre(target.filename()));
    }

    TestServer server;
    const engine::Ref<DownloadManager> downloads = DownloadManager::GetInstance();
    const fs::path target = folder.Write("downloads/bundle", "old");
    std::vector<Finished> finished;
    std::vector<Progress> progress;
};

TEST_F(DownloadTest, StreamsToTheFileWithProgress)
{
    for (const bool chunked : {false, true}) {
        std::string body;
        // Each piece is five characters, a running number and the round's digit, so 5000 pieces
        // make 25000 bytes. Lost or swapped pieces change the body, and the digit keeps the first
        // round's file from passing for the second's.
        while (body.size() < 25000)
            body += fmt::format("{:4}{}", body.size() / 5, int{chunked});
        const std::string url = server.Serve("/a", {.body = body, .chunked = chunked});

        EXPECT_THAT(Streamed(url, target), FieldsAre(url, true, "", std::nullopt, ""));
        EXPECT_EQ(ReadFile(target), body);
        std::int64_t sum = 0;
        for (const Progress& step : progress) {
            // The increases have to add up to the reported position at every step, with no empty
            // step and none above 10240 bytes.
            sum += step.increase;
            EXPECT_THAT(step, FieldsAre(sum, chunked ? -1 : 25000, AllOf(Gt(0), Le(10240))));
        }
        EXPECT_EQ(sum, 25000);
    }
}

TEST_F(DownloadTest, BlockingGivesTheBodyAndSavesItIfAsked)
{
    const std::string url = server.Serve("/a", {.body = "中\xFF"});
    // An empty path means that nothing is saved. The byte FF is not valid UTF-8, so the text shows
    // a question mark in its place, while the bytes and the saved file keep it.
    EXPECT_THAT(Blocking(url, ""), FieldsAre(url, true, "中?", "中\xFF", ""));
    // The length is in bytes: three for the Chinese character and one for FF make 4.
    EXPECT_THAT(log.TakeInfos(), ElementsAre("max = 4", "downloadFile url = " + url + " finally isSuccess = True"));
    EXPECT_TRUE(Blocking(url, target).success);
    EXPECT_EQ(ReadFile(target), "中\xFF");
}

TEST_F(DownloadTest, AnEmptyBodyIsASuccess)
{
    const std::string url = server.Serve("/empty", {});
    // The bytes are an empty string here, not absent as they are for a streamed download.
    EXPECT_THAT(Blocking(url, ""), FieldsAre(url, true, "", "", ""));
    EXPECT_TRUE(Streamed(url, target).success);
    EXPECT_EQ(ReadFile(target), "");
}

TEST_F(DownloadTest, EveryFailureIsOneAnswerAndLosesNothing)
{
    TestServer untrusted(TestServer::Security::UntrustedCertificate);
    const std::string file = "file://" + folder.Write("secret", "secret").string();
    // The cut reply sends 3 of 1000 claimed bytes, which leaves 997. The redirects cover one that
    // leads to itself and one that leads from HTTP to a local file.
    const std::pair<std::string, const char*> cases[] = {
        {TestServer::RefusingUrl(), "no connection to the server: "},
        {server.Url("/missing"), "HTTP status 404"},
        {server.Serve("/accepted", {.body = "new", .status = 202}), "202"},
        {server.Serve("/cut", {.body = "new", .claimedLength = 1000}), "997 bytes remaining"},
        {server.Serve("/loop", {.status = 302, .headers = {{"Location", "/loop"}}}), "redirects"},
        {server.Serve("/toFile", {.status = 302, .headers = {{"Location", file}}}), "file"},
        {untrusted.Serve("/a", {.body = "new"}), "the server's certificate is not trusted: "},
        {file, "not HTTP"},
    };
    for (const auto& [url, reason] : cases) {
        SCOPED_TRACE(url);
        EXPECT_THAT(Streamed(url, target), FieldsAre(url, false, "", std::nullopt, HasSubstr(reason)));
        // A streamed download logs one warning, as it is tried once.
        EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr(reason)));
        EXPECT_THAT(Blocking(url, target), FieldsAre(url, false, _, _, HasSubstr(reason)));
        const auto warning = AllOf(StartsWith("链接失败："), HasSubstr(reason), EndsWith(" url = " + url));
        // Two equal warnings, one for each try of the blocking download, yet the callback ran
        // once.
        EXPECT_THAT(log.TakeWarnings(), ElementsAre(warning, warning));
        ExpectOnlyTheOldFile();
    }
}

TEST_F(DownloadTest, ABadAddressIsReportedInsideTheCall)
{
    StartStreamed("ftp://host/a", target);
    // Checked without a step in between, so the answer has to come before DownloadFileAsync
    // returns.
    EXPECT_THAT(finished, ElementsAre(FieldsAre("ftp://host/a", false, "", std::nullopt, Not(IsEmpty()))));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(StartsWith("downloadFileAsync failed url = ftp://host/a reason = ")));
}

TEST_F(DownloadTest, BlockingReadsABodyWithoutALength)
{
    const std::string url = server.Serve("/version.json", {.body = R"({"data": []})", .chunked = true});
    EXPECT_THAT(Blocking(url, target), FieldsAre(url, true, R"({"data": []})", R"({"data": []})", ""));
    EXPECT_EQ(ReadFile(target), R"({"data": []})");
    // A chunked reply has no length, which the log shows as -1.
    EXPECT_THAT(log.TakeInfos(), Contains("max = -1"));
}

TEST_F(DownloadTest, BlockingRetriesOnce)
{
    const std::string url = server.Url("/missing");
    EXPECT_THAT(Blocking(url, target), FieldsAre(url, false, "", kOneZeroByte, "HTTP status 404"));
    // Two requests come from the first call. The second call starts at try 1 and adds only one,
    // which makes 3.
    EXPECT_EQ(server.GetRequests().size(), 2);
    EXPECT_FALSE(Blocking(url, target, 1).success);
    EXPECT_EQ(server.GetRequests().size(), 3);
}

TEST_F(DownloadTest, ABodyPastTheLimitIsRefusedOnceAndOnlyInMemory)
{
    // Puts the former limit back when the test ends, also when it ends early.
    const RestoredSetting largest(&engine::GetLargestBodyInMemory, &SetLargestBodyInMemory);
    SetLargestBodyInMemory(1000);
    const std::string body(1001, 'x');
    // The first two bodies are one byte over the limit, with and without a length. The third sends
    // 3 bytes but claims 2 to the power of 40, so only the claimed length can get it refused.
    const std::string urls[] = {
        server.Serve("/long", {.body = body}),
        server.Serve("/chunked", {.body = body, .chunked = true}),
        server.Serve("/lie", {.body = "new", .claimedLength = 1ul << 40}),
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const std::size_t requests = server.GetRequests().size();
        EXPECT_THAT(Blocking(url, target),
                    FieldsAre(url, false, "", kOneZeroByte, "more than 1000 bytes cannot be kept in memory"));
        // One request more, not two: a body that is too long would be so again, and is not asked
        // for a second time.
        EXPECT_EQ(server.GetRequests().size(), requests + 1);
        EXPECT_THAT(log.TakeErrors(), ElementsAre("downloadFile url = " + url +
                                                  " failed: more than 1000 bytes cannot be kept in memory"));
        ExpectOnlyTheOldFile();
    }
    // A streamed body goes to the file and is not held to the limit.
    EXPECT_TRUE(Streamed(urls[1], target).success);
    EXPECT_EQ(ReadFile(target), body);
    // The limit itself is still allowed: 1001 bytes pass at 1001.
    SetLargestBodyInMemory(1000 + 1);
    EXPECT_TRUE(Blocking(urls[0], "").success);
}

TEST_F(DownloadTest, AnUnwritableTargetFailsWithoutARetry)
{
    const std::string url = server.Serve("/a", {.body = "new"});
    // One path lies in a folder that does not exist, the other is itself a folder.
    const std::pair<fs::path, const char*> cases[] = {
        {folder / "missing/bundle", "No such file or directory"},
        {target.parent_path(), "Is a directory"},
    };
    for (const auto& [file, reason] : cases) {
        EXPECT_THAT(Streamed(url, file), FieldsAre(url, false, "", std::nullopt, EndsWith(reason)));
        // The transfer worked, so the blocking download still hands over the body although it
        // reports a failure.
        EXPECT_THAT(Blocking(url, file), FieldsAre(url, false, "new", "new", EndsWith(file.string() + ": " + reason)));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(StartsWith("downloadFile url = " + url + ", write file " +
                                                                   file.string() + " failed: "),
                                                        EndsWith(file.string() + ": " + reason))));
    }
    // Two cases with one streamed and one blocking request each; a retry would make it more than
    // 4.
    EXPECT_EQ(server.GetRequests().size(), 4);
    ExpectOnlyTheOldFile();
}

TEST_F(DownloadTest, TheTimeOutBoundsTheAnswerAndNotTheBody)
{
    NetworkManager::connectTimeoutSecs = 2;
    // The slow reply sends its headers and holds back the body, while the silent one holds back
    // everything.
    const std::string slow = server.Serve("/slow", {.body = "new", .hold = Reply::Hold::BeforeBody});
    const std::string silent = server.Serve("/silent", {.body = "new", .hold = Reply::Hold::BeforeHeaders});
    downloads->DownloadFileAsync(slow, target, Record(), nullptr, 0);
    StepUntil([&] { return !server.GetRequests().empty(); });
    // The server has the request by now; the pause gives its headers time to arrive, so that only
    // the body is outstanding.
    std::this_thread::sleep_for(200ms);
    downloads->DownloadFileAsync(silent, target, Record(), nullptr, 0);
    downloads->DownloadFile(silent, Record(), target, 0, 1);

    StepUntil([&] { return finished.size() >= 2; });
    // The slow download began first, so if the time-out counted its body too, it would be among
    // these answers.
    EXPECT_THAT(std::exchange(finished, {}), Each(FieldsAre(silent, false, _, _, StartsWith("timed out: "))));
    // Lets the held body go, and the slow download succeeds after waiting longer than the
    // time-out.
    server.Release();
    EXPECT_TRUE(TakeTheOneAnswer().success);
}

TEST_F(DownloadTest, ADeadlineBoundsBothTriesTogether)
{
    // Ten seconds of a byte at a time.
    const std::string trickling = server.Serve("/slow", {.body = std::string(1000, 'x'), .trickle = 10ms});
    const auto started = std::chrono::steady_clock::now();
    // The last argument is the deadline in seconds, here for a body that needs about ten.
    downloads->DownloadFile(trickling, Record(), target, 0, 0, 1);
    EXPECT_THAT(TakeTheOneAnswer(),
                FieldsAre(trickling, false, _, _, "timed out: the transfer was not over by its deadline"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    // A second try would have logged a second warning, so none was left to run after the deadline.
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("the transfer was not over by its deadline")));

    const std::string missing = server.Url("/missing");
    EXPECT_FALSE(Blocking(missing, target).success);
    downloads->DownloadFile(missing, Record(), target, 0, 0, 60);
    EXPECT_FALSE(TakeTheOneAnswer().success);
    // One trickling request and two for each call on the missing page make 5: a deadline that is
    // still far off does not take away the retry.
    EXPECT_EQ(server.GetRequests().size(), 5);
    log.TakeWarnings();
    ExpectOnlyTheOldFile();
}

TEST_F(DownloadTest, QuittingMidTransferLeavesTheOldFile)
{
    // Holding each reply halfway keeps the three transfers open until the shutdown.
    const std::string url = server.Serve("/a", {.body = "half, and the rest", .hold = Reply::Hold::HalfwayThroughBody});
    StartStreamed(url, target);
    downloads->DownloadFile(url, Record(), target, 0, 0);
    Spawn<NetworkManager>().GetWeb(url, "", [](bool, const std::string&) { ADD_FAILURE(); });
    // Progress shows that part of the body has arrived, and the three requests show that no
    // transfer is still waiting to start.
    StepUntil([&] { return !progress.empty() && server.GetRequests().size() == 3; });

    world.Get<Dispatcher>().Shutdown();
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("stopped"), HasSubstr("stopped")));
    // A step after the shutdown would deliver any answer still queued. None may come, neither to
    // the downloads nor to the GetWeb callback.
    Step();
    EXPECT_THAT(finished, IsEmpty());
    ExpectOnlyTheOldFile();
}

// A default state has no time-out. A time stamp equal to the present one already counts as late,
// and as the clock moves on meanwhile, the check does not depend on the exact moment.
TEST(RequestStateTest, IsLateFromItsTimeStampOn)
{
    EXPECT_FALSE(RequestState().IsTimeout());
    EXPECT_FALSE(RequestState{.timeoutTimestamp = GetTimeStamp(true) + 1000}.IsTimeout());
    EXPECT_TRUE(RequestState{.timeoutTimestamp = GetTimeStamp(true)}.IsTimeout());

    const std::chrono::system_clock::time_point epoch;
    // The flag chooses seconds, otherwise milliseconds. Halves go to the even neighbour, so 2.5
    // becomes 2 and 3.5 becomes 4, and 2600 microseconds become 3 milliseconds.
    EXPECT_EQ(ToTimeStamp(epoch + 2500ms, true), 2);
    EXPECT_EQ(ToTimeStamp(epoch + 3500ms, true), 4);
    EXPECT_EQ(ToTimeStamp(epoch + 2600us, false), 3);
}

struct NetworkTest : WorldTest {
    NetworkManager::TextCallback Record()
    {
        return [this](bool success, const std::string& text) { answer = {success, text}; };
    }

    // Joins text and data into one string, with nil for absent data, so that both can be checked
    // as a pair.
    NetworkManager::DataCallback RecordBoth()
    {
        return [this](bool success, const std::string& text, const std::optional<std::string>& data) {
            answer = {success, text + '|' + data.value_or("nil")};
        };
    }

    // Resetting the answer makes the next call wait for its own request instead of returning this
    // one again.
    std::pair<bool, std::string> TakeAnswer()
    {
        StepUntil([&] { return answer.has_value(); });
        return *std::exchange(answer, std::nullopt);
    }

    TestServer server;
    NetworkManager& network = Spawn<NetworkManager>();
    // Members are initialized in the order of their declaration, so the server has to stand above.
    const std::string url = server.Serve("/a", {.body = "answer"});
    std::optional<std::pair<bool, std::string>> answer;
};

TEST_F(NetworkTest, GetBuildsTheQuery)
{
    // Pairs keep the order of the JSON text, and each one starts with an ampersand, the first
    // included. An escape already present, as in a%20b, is kept, but a lone percent sign becomes
    // %25. Anything but an object with members leaves the address without a query, and the request
    // is still sent.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {R"({"b":1,"a":"x"})", "/a?&b=1&a=x"},
        {R"({"t":true,"n":null,"r":1.5})", "/a?&t=True&n=&r=1.5"},
        {R"({"k=":"x&admin=1#","old":"a%20b 100%"})", "/a?&k%3D=x%26admin%3D1%23&old=a%20b%20100%25"},
        {"{}", "/a"},
        {"[1,2]", "/a"},
        {"{broken", "/a"},
        {std::nullopt, "/a"},
    };
    for (const auto& [json, target] : cases) {
        NetworkManager::GetInstance()->GetWeb(url, json, Record());
        EXPECT_THAT(TakeAnswer(), Pair(true, "answer"));
        EXPECT_THAT(server.GetRequests().back(), FieldsAre("GET", target, _, "", ""));
    }
    network.GetWeb(server.Url("/missing"), Dictionary(), Record());
    EXPECT_THAT(TakeAnswer(), Pair(false, HasSubstr("404")));
}

TEST_F(NetworkTest, PostsAForm)
{
    const NetworkManager::DataCallback record = RecordBoth();
    // Unlike in a query, a percent sign is escaped here even before two hex digits, so %41 is sent
    // as %2541.
    network.PostWeb(url, R"({"n":2,"t":true,"s":"%41&"})", record);
    EXPECT_THAT(TakeAnswer(), Pair(true, "answer|answer"));
    network.PostWeb(url, "", record);
    EXPECT_THAT(TakeAnswer(), Pair(true, "answer|answer"));
    EXPECT_THAT(server.GetRequests(),
                ElementsAre(FieldsAre("POST", "/a", "application/x-www-form-urlencoded", "n=2&t=True&s=%2541%26", ""),
                            FieldsAre("POST", "/a", _, "", "")));
    network.PostWeb(server.Url("/missing"), "", record);
    EXPECT_THAT(TakeAnswer(), Pair(false, "|nil"));
}

TEST_F(NetworkTest, PostsJsonAndLogsItsFailures)
{
    network.PostWebJson(url, R"({"a": "中"})", Record());
    EXPECT_THAT(TakeAnswer(), Pair(true, "answer"));
    EXPECT_THAT(server.GetRequests(), ElementsAre(FieldsAre("POST", "/a", "application/json", R"({"a": "中"})", "")));

    const std::string garbled = server.Serve("/gzip", {.body = "not gzip", .headers = {{"Content-Encoding", "gzip"}}});
    // PostWebJson answers a failure with empty text, so the single error in the log is the only
    // trace of the reason.
    for (const std::string& failing : {server.Url("/missing"), garbled, "file://" + folder.Write("a", "a").string()}) {
        network.PostWebJson(failing, "{}", Record());
        EXPECT_THAT(TakeAnswer(), Pair(false, "")) << failing;
        EXPECT_EQ(log.TakeErrors().size(), 1);
    }
}

TEST_F(NetworkTest, ABodyNotCompressedAsItsAnswerSaysIsALoggedFailure)
{
    // The header announces gzip, but the body is plain text, so the transfer works and the
    // decoding fails.
    const std::string garbled = server.Serve("/gzip", {.body = "not gzip", .headers = {{"Content-Encoding", "gzip"}}});
    const std::string fault = "Error while processing content unencoding: incorrect header check";
    network.GetWeb(garbled, "", Record());
    EXPECT_THAT(TakeAnswer(), Pair(false, fault));
    network.PostWeb(garbled, "", RecordBoth());
    EXPECT_THAT(TakeAnswer(), Pair(false, fault + "|nil"));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(garbled + " failed: " + fault, garbled + " failed: " + fault));
}

TEST_F(NetworkTest, ABodyPastTheLimitIsAFailureThatNamesIt)
{
    const RestoredSetting largest(&engine::GetLargestBodyInMemory, &SetLargestBodyInMemory);
    SetLargestBodyInMemory(64 << 10);
    const std::string limit = "more than 64 KiB cannot be kept in memory";
    // The first two are 65537 bytes, one over the limit. The third is 16 MiB of zeros, which gzip
    // shrinks to about 16 KiB, so it is caught only if the limit counts the unpacked bytes.
    const std::string urls[] = {
        server.Serve("/long", {.body = std::string((64 << 10) + 1, 'x')}),
        server.Serve("/chunked", {.body = std::string((64 << 10) + 1, 'x'), .chunked = true}),
        server.Serve("/bomb", {.body = std::string(16 << 20, '\0'), .gzip = true}),
    };
    for (const std::string& failing : urls) {
        SCOPED_TRACE(failing);
        network.GetWeb(failing, "", Record());
        EXPECT_THAT(TakeAnswer(), Pair(false, limit));
        network.PostWeb(failing, "", RecordBoth());
        EXPECT_THAT(TakeAnswer(), Pair(false, limit + "|nil"));
        network.PostWebJson(failing, "{}", Record());
        EXPECT_THAT(TakeAnswer(), Pair(false, ""));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(failing + " failed: " + limit, failing + " failed: " + limit,
                                                  failing + " failed: " + limit));
    }
    // Unpacks to exactly 65536 bytes, the limit itself, and is accepted.
    const std::string bomb = server.Serve("/small", {.body = std::string(64 << 10, '\0'), .gzip = true});
    network.GetWeb(bomb, "", Record());
    EXPECT_THAT(TakeAnswer(), Pair(true, std::string(64 << 10, '\0')));
}

} // namespace
} // namespace test
