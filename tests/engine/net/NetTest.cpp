/*
 * Checks the dispatcher that carries work between worker threads and the main thread, the escaping
 * of addresses, and web requests against servers that the tests set up. Posted actions run when
 * the world is stepped, so a test posts from the main thread or a worker and then steps to see the
 * effect. A request is sent, stepped to its end by Finish and judged by its result, error text and
 * bytes. The trust tests steer requests through environment variables, which belong to the whole
 * process, so the fixture has to put them back.
 */
#include "engine/net/Dispatcher.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "support/WorldTest.h"
#include "support/http/RawServer.h"
#include "support/http/TestServer.h"

#include <latch>
#include <semaphore>

namespace test {
namespace {

using namespace engine;
using namespace testing;
using namespace std::chrono_literals;
using Result = WebRequest::Result;

void WaitForStop(const std::stop_token& stop)
{
    while (!stop.stop_requested())
        std::this_thread::sleep_for(1ms);
}

/// Notes the thread on which its last copy is destroyed.
std::shared_ptr<void> Witness(std::thread::id& destroyedOn)
{
    // The pointer is null, but a shared_ptr calls its deleter for a null pointer as well. The
    // caller's id is held by reference and has to outlive the copies.
    return {nullptr, [&destroyedOn](void*) { destroyedOn = std::this_thread::get_id(); }};
}

struct DispatcherTest : WorldTest {
    Dispatcher& dispatcher = world.Get<Dispatcher>();
};

TEST_F(DispatcherTest, RunsActionsInOrderOnceAFrameAndPastAFault)
{
    std::string order;
    // Scaled time now stands still, so the delayed action can run only if its delay is measured in
    // unscaled time.
    world.GetClock().SetTimeScale(0);
    dispatcher.PostAfter(0.5, [&] { order += 'z'; });
    dispatcher.Post([&] {
        order += 'a';
        // Posted while the queue is being run, so it waits for a later frame and is missing from
        // the first check.
        dispatcher.Post([&] { order += 'c'; });
    });
    dispatcher.Post([] { throw Fault("broken"); });
    dispatcher.Post([&] { order += 'b'; });

    Step();
    EXPECT_EQ(order, "ab");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
    // After 1 + 28 steps the half second is not yet over, and the thirtieth step completes it: 30
    // steps of a sixtieth of a second.
    Step(28);
    EXPECT_EQ(order, "abc");
    Step();
    EXPECT_EQ(order, "abcz");
}

TEST_F(DispatcherTest, RunsEightJobsAtOnceAndHoldsTheNinthCaller)
{
    // Each job counts down once, so the wait below ends when all eight are running at the same
    // time.
    std::latch running(8);
    std::counting_semaphore<> mayEnd(0);
    std::atomic<int> ended = 0;
    for (int job = 0; job < 8; ++job) {
        dispatcher.RunJob([&](std::stop_token) {
            running.count_down();
            mayEnd.acquire();
            ++ended;
        });
    }
    running.wait();
    // The main thread is about to block in RunJob, so the release has to come from elsewhere, and
    // from work that can run while eight jobs hold their places.
    dispatcher.RunInBackground([&](std::stop_token) {
        std::this_thread::sleep_for(50ms);
        mayEnd.release();
    });
    dispatcher.RunJob([](std::stop_token) {});
    // One permit was released, so one job has ended and made room. A call that did not wait would
    // be seen here as 0.
    EXPECT_EQ(ended, 1);
    mayEnd.release(7);
    // The jobs use the locals by reference, so they have to be over before those go out of scope.
    dispatcher.Shutdown();
}

TEST_F(DispatcherTest, AMainThreadValueIsOutOfAWorkersReachAndGoesHomeToEnd)
{
    std::thread::id destroyedOn;
    std::latch handedOver(1);
    dispatcher.RunJob([&, value = MainThreadOnly(Witness(destroyedOn))](std::stop_token) {
        // Holds the worker until RunJob has returned and the temporary on this thread is gone, so
        // the value is on the worker's side when the job ends.
        handedOver.wait();
        // Raises before reset() is reached. The witness therefore outlives this line, and the
        // fault ends up in the log.
        value->reset();
    });
    handedOver.count_down();
    StepUntil([&] { return destroyedOn != std::thread::id(); });
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("used on a worker")));
}

TEST_F(DispatcherTest, WaitsForEveryJobUntilAllThatItPostsIsQueued)
{
    std::string posted;
    std::thread::id destroyedOn;
    for (const char name : {'a', 'b'}) {
        dispatcher.RunJob([&, name](std::stop_token) {
            std::this_thread::sleep_for(50ms);
            // The name is copied once more, since the action runs after the job and its captures
            // may be gone.
            dispatcher.Post([&posted, name] { posted += name; });
        });
    }
    dispatcher.RunInBackground([&, value = MainThreadOnly(Witness(destroyedOn))](std::stop_token) {
        // Sleeps longer than the two jobs, so a wait that ignored background work would return
        // before 'c' is posted.
        std::this_thread::sleep_for(100ms);
        dispatcher.Post([&posted] { posted += 'c'; });
    });
    dispatcher.WaitForJobs();
    // One step has to deliver all three actions and the end of the value. The order of 'a' and 'b'
    // is open, as their jobs run side by side.
    Step();
    EXPECT_THAT(posted, UnorderedElementsAre('a', 'b', 'c'));
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
}

TEST(DispatcherShutdown, StopsRunningJobsAndDropsTheRest)
{
    std::thread::id destroyedOn;
    std::atomic<int> started = 0;
    {
        Registry registry;
        World world(registry);
        Dispatcher& dispatcher = world.Get<Dispatcher>();
        // Each run posts after the stop, with another copy of the value. That action must be
        // dropped unrun, yet its copy still has to be destroyed on the main thread.
        const Job job = [&, value = MainThreadOnly(Witness(destroyedOn))](std::stop_token stop) {
            ++started;
            WaitForStop(stop);
            dispatcher.Post([value] { ADD_FAILURE() << "ran after the end"; });
        };
        // A started job keeps its place until the stop, so most of the 101 runs asked for here and
        // below are still waiting at the end and never start.
        for (int count = 0; count < 100; ++count)
            dispatcher.RunInBackground(job);
        dispatcher.RunJob(job);
        StepUntil([&] { return started > 0; });
    }
    EXPECT_LT(started, 100);
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
}

TEST(UrlTest, EscapesOnlyWhatNeedsIt)
{
    EXPECT_EQ(NormaliseHttpUrl("HTTP://host/a b/%41é?q=%26"), "http://host/a%20b/%41%c3%a9?q=%26");
    // The explicit length makes the null byte count. A percent sign is plain text here, so %41
    // turns into %2541.
    EXPECT_EQ(PercentEncode(std::string("a b&%41\0", 8)), "a%20b%26%2541%00");
    // A percent sign followed by two hex digits counts as already escaped and is kept, such as
    // %2f. Otherwise it is escaped itself: %4g becomes %254g, and the cut-off %4 becomes %254.
    EXPECT_EQ(PercentEncodeOnce("%41&%%4g=%2f%4"), "%41%26%25%254g%3D%2f%254");
    for (const std::string& bad : {std::string("host/a"), std::string(), std::string("ftp://host"),
                                   std::string("file:///etc/passwd"), std::string("http://host/\0x", 14)})
        EXPECT_THROW(NormaliseHttpUrl(bad), Fault) << bad;
}

struct WebRequestTest : WorldTest {
    /// The authorities that a test names, in files that end with it, and the hosts that it reaches directly.
    const RestoredEnvironment environment{"SSL_CERT_FILE", "SSL_CERT_DIR", "no_proxy"};

    static engine::Ref<WebRequest> Finish(const engine::Ref<WebRequest>& request)
    {
        StepUntil([&] { return request->IsDone(); });
        return request;
    }

    TestServer server;
};

TEST_F(WebRequestTest, TellsTheKindsOfFailureApartAndSaysFirstWhatHappened)
{
    TestServer untrusted(TestServer::Security::UntrustedCertificate);
    // The file exists, so the failures below come from refusing it, be it by address, by path or
    // through a redirect.
    const std::string file = "file://" + folder.Write("secret", "secret").string();
    // In "/cut" the server announces 10 bytes and sends 3, hence the 7 in the error.
    const std::tuple<std::string, Result, Matcher<std::string>> cases[] = {
        {server.Url("/missing"), Result::ProtocolError, "HTTP status 404"},
        {server.Serve("/gzip", {.body = "not gzip at all", .headers = {{"Content-Encoding", "gzip"}}}),
         Result::DataProcessingError, HasSubstr("unencoding")},
        {server.Serve("/cut", {.body = "abc", .claimedLength = 10}), Result::ConnectionError, HasSubstr("7 bytes")},
        {TestServer::RefusingUrl(), Result::ConnectionError, StartsWith("no connection to the server: ")},
        {untrusted.Serve("/a", {.body = "answer"}), Result::ConnectionError,
         StartsWith("the server's certificate is not trusted: ")},
        {file, Result::ConnectionError, Not(IsEmpty())},
        {folder / "secret", Result::ConnectionError, Not(IsEmpty())},
        {server.Serve("/toFile", {.status = 302, .headers = {{"Location", file}}}), Result::ConnectionError,
         Not(IsEmpty())},
    };
    for (const auto& [url, result, error] : cases) {
        const auto request = Finish(WebRequest::Send({.url = url}));
        EXPECT_EQ(request->GetResult(), result) << url;
        EXPECT_THAT(request->GetError(), error) << url;
        // This holds for the cut answer too: the 3 bytes that did arrive are not handed out.
        EXPECT_EQ(request->GetBytes(), "") << url;
    }
}

TEST_F(WebRequestTest, RefusesAnAnswerWhoseLengthsDisagree)
{
    const std::pair<const char*, Result> cases[] = {
        {"Content-Length: 3\r\nContent-Length: 10", Result::ConnectionError},
        {"Content-Length: 10\r\nContent-Length: 3", Result::ConnectionError},
        {"Content-Length: 3, 10", Result::ConnectionError},
        {"Content-Length: 3\r\ncontent-length: 3", Result::Success},
        {"Content-Length: 3 , 3", Result::Success},
    };
    for (const auto& [lengths, result] : cases) {
        SCOPED_TRACE(lengths);
        // Ten bytes follow whatever the headers say, so a length of 3 or of 10 could be met. A
        // failure is thus due to the disagreement, and agreement on 3 gives "012".
        const RawServer raw(fmt::format("HTTP/1.1 200 OK\r\n{}\r\n\r\n0123456789", lengths));
        const auto request = Finish(WebRequest::Send({.url = raw.Url()}));
        EXPECT_EQ(request->GetResult(), result);
        EXPECT_EQ(request->GetBytes(), result == Result::Success ? "012" : "");
        EXPECT_THAT(request->GetError(), result == Result::Success ? "" : "the answer announces lengths that differ");
    }
}

TEST_F(WebRequestTest, SpeaksHttpsOnlyToTheHostThatATrustedCertificateNames)
{
    TestServer secure(TestServer::Security::UntrustedCertificate);
    std::string url = secure.Serve("/a", {.body = "answer"});
    setenv("SSL_CERT_FILE", folder.Write("trusted.pem", secure.GetCertificate()).c_str(), true);
    EXPECT_EQ(Finish(WebRequest::Send({.url = url}))->GetText(), "answer");

    setenv("no_proxy", "*", true);
    // Keeps the port and path, from the last colon on, and swaps the host for a name that the
    // certificate does not carry.
    url = "https://localhost" + url.substr(url.rfind(':'));
    EXPECT_THAT(Finish(WebRequest::Send({.url = url}))->GetError(), HasSubstr("certificate subject name"));
    // The second attempt ended at the certificate, before any request reached the server.
    EXPECT_EQ(secure.GetRequests().size(), 1);
}

TEST_F(WebRequestTest, TrustsTheAuthoritiesOfTheFileOrFolderThatTheEnvironmentNames)
{
    TestServer secure(TestServer::Security::UntrustedCertificate), other(TestServer::Security::UntrustedCertificate);
    const std::string url = secure.Serve("/a", {.body = "answer"});
    const auto trusts = [&] { return Finish(WebRequest::Send({.url = url}))->GetResult() == Result::Success; };
    // The two files share a name, so without folders of their own the second would overwrite the
    // first.
    const std::string ours = folder.Write("ours/" + secure.GetCertificateFileName(), secure.GetCertificate());
    const std::string others = folder.Write("others/" + other.GetCertificateFileName(), other.GetCertificate());
    EXPECT_FALSE(trusts());

    // A lookup by subject finds a file here, but it holds the other server's certificate. A
    // matching name must not be enough.
    setenv("SSL_CERT_DIR", (folder / "others").c_str(), true);
    EXPECT_FALSE(trusts());
    // A list, as OpenSSL takes it. The certificates of both servers have the same subject, and so the same name.
    setenv("SSL_CERT_DIR", fmt::format("{}:{}", (folder / "missing").string(), (folder / "ours").string()).c_str(),
           true);
    EXPECT_TRUE(trusts());

    // Cleared first, or the folder would go on vouching for the server and hide what the file
    // does.
    unsetenv("SSL_CERT_DIR");
    setenv("SSL_CERT_FILE", others.c_str(), true);
    EXPECT_FALSE(trusts());
    setenv("SSL_CERT_FILE", ours.c_str(), true);
    EXPECT_TRUE(trusts());
}

TEST_F(WebRequestTest, GivesUpOnABodyThatFallsSilentOrOutlastsItsDeadlineOrTakesTooLong)
{
    const std::string url = server.Serve("/a", {.body = "abcd", .hold = Reply::Hold::HalfwayThroughBody});
    EXPECT_EQ(Finish(WebRequest::Send({.url = url, .silenceTimeout = 200ms}))->GetError(),
              "timed out: the server was silent for 200 ms");

    // Ten seconds of a byte at a time, each in good time for the silence.
    const std::string trickling = server.Serve("/b", {.body = std::string(500, 'x'), .trickle = 20ms});
    // The deadline is a point in time counted from here, not a duration. The 3 s allowed below
    // leave room for a slow machine and are still far from the full ten.
    const auto started = std::chrono::steady_clock::now();
    const auto request =
        Finish(WebRequest::Send({.url = trickling, .silenceTimeout = 200ms, .deadline = started + 300ms}));
    EXPECT_EQ(request->GetError(), "timed out: the transfer was not over by its deadline");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);

    // This limit is not part of a request, so it has to stay set until Finish returns and be taken
    // back afterwards, or later requests would meet it too.
    SetLongestTransfer(300ms);
    const engine::Ref<WebRequest> slow = Finish(WebRequest::Send({.url = url}));
    SetLongestTransfer(std::nullopt);
    EXPECT_EQ(slow->GetResult(), Result::ConnectionError);
    EXPECT_EQ(slow->GetError(), "timed out: the transfer took longer than 300 ms");
}

TEST_F(WebRequestTest, ReadsFilesAndAddresses)
{
    // A byte order mark, a valid character, a byte that UTF-8 never uses and an exclamation mark.
    // GetBytes returns them all, while GetText drops the mark and shows the bad byte as a question
    // mark.
    const std::string bytes = "\xEF\xBB\xBF中\xFF!";
    const std::string path = folder.Write("package/a b.txt", bytes);
    server.Serve("/moved", {.body = bytes});
    const std::string url = server.Serve("/a", {.body = "moved", .status = 302, .headers = {{"Location", "/moved"}}});
    // Two sources reached in four ways: by full path, by a name within the package folder, by a
    // file address with its space escaped, and through a redirect.
    for (const std::string& location :
         {path, std::string("a b.txt"), "file://" + (folder / "package/a%20b.txt").string(), url}) {
        const auto request = Finish(WebRequest::Read(location));
        EXPECT_EQ(request->GetBytes(), bytes) << location;
        EXPECT_EQ(request->GetText(), "中?!") << location;
    }
    // The result is read without stepping, so these failures are known as soon as Read returns.
    // /dev/zero has no end and must be refused rather than read through.
    for (const char* unreadable : {"missing.txt", "", "/dev/zero"})
        EXPECT_EQ(WebRequest::Read(unreadable)->GetResult(), Result::ConnectionError) << unreadable;
}

} // namespace
} // namespace test
