/*
 * Runs HTTP downloads on workers and reports their ends on the main thread. DownloadFileAsync
 * streams the body to a file and posts progress as it goes; DownloadFile collects the body in
 * memory, may save it, and may try once more. In both, the script callbacks sit in a
 * MainThreadOnly holder that the worker merely carries and hands back through Dispatcher::Post.
 * Faults on the worker become values first, so that a failure reaches the finish callback too.
 */
#include "host/DownloadManager.h"

#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/core/TimeStamp.h"
#include "engine/core/Utf8.h"
#include "engine/net/Dispatcher.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Application.h"
#include "host/NetworkManager.h"

namespace host {
namespace {

std::string GetBundleServer()
{
    // A missing setting is let through as nil; another kind, such as a number, raises.
    const Value server = JsonToValue(GetSystem<Application>().GetGameSetting("bundleServer"));
    if (!server.IsNil() && server.GetKind() != Value::Kind::String)
        throw Fault("\"bundleServer\" in game.json must be a text");
    return server.ToString();
}

HttpRequest MakeRequest(std::string url)
{
    HttpRequest request{.url = std::move(url)};
    // At 0 or below, the request keeps the answer timeout it was made with.
    if (NetworkManager::connectTimeoutSecs > 0)
        request.answerTimeout = std::chrono::seconds(NetworkManager::connectTimeoutSecs);
    return request;
}

void RequireOk(const HttpAnswer& answer)
{
    if (answer.status != 200)
        throw ConnectionFault("HTTP status {}", answer.status);
}

/// The worker's side of a streamed download.
struct StreamedDownload {
    void operator()(const std::stop_token& stop) const
    {
        // Stays false unless Stream returns, so a fault at whatever stage, the commit included, is
        // reported as a failure.
        bool isSuccess = false;
        std::string failure;
        try {
            Stream(stop);
            isSuccess = true;
        } catch (const std::exception& fault) {
            failure = fault.what();
            LogWarning("{}", failure);
        }
        dispatcher.Post(
            [state = state, isSuccess, failure = std::move(failure)] { state->Finish(isSuccess, failure); });
    }

    void Stream(const std::stop_token& stop) const
    {
        // Opened once the status has passed, so a 404 does not touch the file. `write` and the
        // commit rely on `open` having run.
        std::optional<FileReplacement> fileStream;
        std::int64_t totalBytes = -1;
        std::int64_t totalBytesWritten = 0;
        const auto open = [&](const HttpAnswer& answer) {
            RequireOk(answer);
            totalBytes = answer.contentLength;
            fileStream.emplace(saveFileName);
        };
        const auto write = [&](std::string_view bufferRead) {
            fileStream->Write(bufferRead);
            totalBytesWritten += std::ssize(bufferRead);
            // The counts are captured by value, since the worker goes on adding while the post
            // waits. A body of 15000 bytes read as 10240 and 4760 reports 10240 of 15000, then
            // 15000 of 15000 with an increase of 4760.
            dispatcher.Post([state = state, totalBytesWritten, totalBytes, increase = std::ssize(bufferRead)] {
                state->progressCb.CallIfSet(state->url, totalBytesWritten, totalBytes, increase);
            });
        };
        Fetch(request, {open, write}, stop);
        // Reached only when the whole body has come: a fault in Fetch skips it, and the old file
        // stays.
        fileStream->Commit();
    }

    Dispatcher& dispatcher;
    HttpRequest request;
    std::string saveFileName;
    MainThreadOnly<RequestState> state;
};

/// What one try of a blocking download left.
struct Attempt {
    bool isSuccess = false;
    std::string content;
    std::string bytes;
    /// Why the body was refused, when it was past a limit of the host's own: another try would meet it again.
    std::string limit;
    /// Why the body could not be written to its file.
    std::string unsaved;
    /// Why the download failed otherwise.
    std::string failure;
};

const std::string kOneZeroByte(1, '\0'); // What scripts expect from a failure that read nothing.

// Turns each outcome into an Attempt instead of raising. A transfer that breaks off keeps the
// bytes it had, so the callback can get part of a body together with isSuccess false.
Attempt DownloadToMemory(const HttpRequest& request, const std::stop_token& stop)
{
    Attempt attempt;
    const auto open = [&](const HttpAnswer& answer) {
        RequireOk(answer);
        LogInfo("max = {}", answer.contentLength);
        ReserveBody(attempt.bytes, answer);
    };
    try {
        Fetch(request, {open, [&](std::string_view bytes) { AppendToBody(attempt.bytes, bytes); }}, stop);
        EndBody(attempt.bytes);
        attempt.isSuccess = true;
    } catch (const LimitFault& fault) {
        // Kept apart from `failure`, because Conclude must not try again after a limit.
        attempt.limit = fault.what();
        attempt.bytes = std::string(); // Gives its memory back too.
    } catch (const std::exception& fault) {
        attempt.failure = fault.what();
        LogWarning("链接失败：{} url = {}", attempt.failure, request.url);
    }
    // As plain UTF-8 rather than a text file, so that a byte order mark stays in the text, as U+FEFF.
    attempt.content = CopyAsValidUtf8(attempt.bytes);
    // Done after `content` is made, so that the text stays empty while the bytes hold the single
    // zero.
    if (!attempt.isSuccess && attempt.bytes.empty())
        attempt.bytes = kOneZeroByte;
    return attempt;
}

/// On the worker, so that the callback finds the file on the disk and the frame does not wait for it.
void SaveBody(Attempt& attempt, const std::string& saveFileName)
{
    if (!attempt.isSuccess || saveFileName.empty())
        return;
    try {
        ReplaceFile(ToPath(saveFileName), attempt.bytes);
    } catch (const Fault& fault) {
        // isSuccess stays true here, so Conclude does not download again because of a failed
        // write; it turns the result into a failure afterwards.
        attempt.unsaved = fault.what();
    }
}

struct BlockingDownload;
void StartAttempt(const BlockingDownload& download);

/// The main thread's side of a blocking download.
struct BlockingDownload {
    // Decides, in this order: a limit ends the download at once, another failure may start a
    // second try, and what remains goes to the callback. Reordering the steps could call the
    // callback twice or repeat a hopeless try.
    void Conclude(Attempt attempt) const
    {
        LogInfo("downloadFile url = {} finally isSuccess = {}", url, ToText(attempt.isSuccess));
        if (!attempt.limit.empty())
            return Refuse(attempt.limit);
        const bool late = deadline && std::chrono::steady_clock::now() >= *deadline;
        // The next try is numbered 1, which is kMaxTryTimes, so there is no third. A caller that
        // passes tryTime 0 gets up to two tries, and one that passes 1 gets one. The deadline is a
        // fixed moment and is handed on: with 10 seconds allowed and 4 spent, the second try has
        // 6.
        if (!attempt.isSuccess && tryTime < DownloadManager::kMaxTryTimes && !late)
            return StartAttempt({url, cb, saveFileName, 1, deadline});
        if (!attempt.unsaved.empty()) {
            LogError("downloadFile url = {}, write file {} failed: {}", url, saveFileName, attempt.unsaved);
            // The body did arrive, so the callback still gets its content and bytes beside the
            // failure.
            attempt.isSuccess = false;
            attempt.failure = attempt.unsaved;
        }
        try {
            cb.CallIfSet(url, attempt.isSuccess, std::move(attempt.content), std::move(attempt.bytes), attempt.failure);
        } catch (const LimitFault& fault) {
            // Handing a large body to the script can itself pass a limit. The texts have been
            // moved from by then, so the callback is called again with the small refusal.
            Refuse(fault.what());
        }
    }

    /// For a body that the host cannot hold.
    void Refuse(const std::string& limit) const
    {
        LogError("downloadFile url = {} failed: {}", url, limit);
        cb.CallIfSet(url, false, "", kOneZeroByte, limit);
    }

    std::string url;
    RequestState::DownloadedFinished cb;
    std::string saveFileName;
    int tryTime;
    std::optional<std::chrono::steady_clock::time_point> deadline;
};

// Starts one try on a worker. The download is copied into the holder, so the caller's object may
// go away as soon as this returns.
void StartAttempt(const BlockingDownload& download)
{
    HttpRequest request = MakeRequest(download.url);
    request.deadline = download.deadline;
    const MainThreadOnly concluding(download);
    Dispatcher& dispatcher = GetSystem<Dispatcher>();
    // The request and the file name are captured separately, which lets the worker do its part
    // without opening the holder. Saving comes before the post, so the file is in place when
    // Conclude runs.
    dispatcher.RunJob(
        [&dispatcher, concluding, request = std::move(request), file = download.saveFileName](std::stop_token stop) {
            Attempt attempt = DownloadToMemory(request, stop);
            SaveBody(attempt, file);
            dispatcher.Post(
                [concluding, attempt = std::move(attempt)]() mutable { concluding->Conclude(std::move(attempt)); });
        });
}

} // namespace

bool RequestState::IsTimeout() const
{
    // With a timestamp of 1030 this is true from second 1030 on.
    return timeoutTimestamp != -1 && GetTimeStamp(true) >= timeoutTimestamp;
}

void RequestState::Finish(bool isSuccess, const std::string& failure)
{
    finishCb.CallIfSet(url, isSuccess, "", std::nullopt, failure);
    Dispose();
}

void RequestState::Dispose()
{
    // Releases what the callbacks hold. A progress report that runs after this finds nothing set
    // and does nothing.
    finishCb = nullptr;
    progressCb = nullptr;
}

Ref<DownloadManager> DownloadManager::GetInstance()
{
    // Made at the first call; the static reference then keeps it alive.
    if (!m_Instance)
        m_Instance = New<DownloadManager>();
    return m_Instance;
}

std::string DownloadManager::GetRoot() const
{
    return GetBundleServer();
}

std::string DownloadManager::GetPlatformRoot() const
{
    return GetRoot() + "/ANDROID";
}

void DownloadManager::DownloadFileAsync(const std::string& url, const std::string& saveFileName,
                                        RequestState::DownloadedFinished cb, RequestState::DownloadProgress progressCb,
                                        int timeoutSecs)
{
    LogInfo("downloadFileAsync url = {}", url);
    const MainThreadOnly state(
        RequestState{url, std::move(cb), std::move(progressCb), GetTimeStamp(true) + timeoutSecs});
    Dispatcher& dispatcher = GetSystem<Dispatcher>();
    try {
        // Within the try, because an address that cannot be normalised raises. Callbacks are still
        // given the URL as the caller wrote it, from the state, so a script can match it to its
        // own request.
        HttpRequest request = MakeRequest(NormaliseHttpUrl(url));
        request.readSize = RequestState::buffetSize;
        dispatcher.RunInBackground(StreamedDownload{dispatcher, std::move(request), saveFileName, state});
    } catch (const std::exception& fault) {
        LogWarning("downloadFileAsync failed url = {} reason = {}", url, fault.what());
        state->Finish(false, fault.what());
    }
}

void DownloadManager::DownloadFile(const std::string& url, RequestState::DownloadedFinished cb,
                                   const std::optional<std::string>& saveFileName, int /*timeoutSecs*/, int tryTime,
                                   int deadlineSecs)
{
    BlockingDownload download{url, std::move(cb), saveFileName.value_or(""), tryTime};
    // Measured from here, so waiting for a worker counts too. At 0 or below there is no deadline.
    if (deadlineSecs > 0)
        download.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(deadlineSecs);
    StartAttempt(download);
}

void Describe(Type<DownloadManager>& type)
{
    type.Summary("Downloads files over HTTP.");
    type.StaticProperty("kDefaultURLRoot", &GetBundleServer);
    type.StaticField("kMaxTryTimes", &DownloadManager::kMaxTryTimes);
    type.StaticMethod("GetInstance", &DownloadManager::GetInstance);
    type.Method("GetRoot", &DownloadManager::GetRoot);
    type.Method("GetPlatformRoot", &DownloadManager::GetPlatformRoot);
    type.Method("DownloadFileAsync", &DownloadManager::DownloadFileAsync).Defaults(0);
    // Left out by a script, these mean tryTime 0, hence one retry, and no deadline.
    type.Method("DownloadFile", &DownloadManager::DownloadFile).Defaults(0, 0, 0);
}

} // namespace host
