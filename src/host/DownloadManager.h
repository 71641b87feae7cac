#pragma once

#include "support/Host.h"

namespace host {

/// The main thread's side of one streamed download.
struct RequestState {
    /// `file` is the URL, in both.
    /// The texts are taken by value, so that a body in memory is moved to the script rather than copied. `failure` is
    /// empty after a success, and otherwise says why, as the warning did: "HTTP status 404" for an answer other than
    /// 200, or a failed transfer's text, which begins with what happened when it was the connection, the certificate
    /// or a time-out (ConnectionFault).
    using DownloadedFinished =
        Callback<void(const std::string&, bool, std::string, std::optional<std::string>, const std::string&),
                 Named<"file", "isSuccess", "content", "bytes", "failure">>;
    /// `totalBytes` is -1 when the server announced no length.
    using DownloadProgress = Callback<void(const std::string&, std::int64_t, std::int64_t, std::int64_t),
                                      Named<"file", "currentBytes", "totalBytes", "increaseBytes">>;

    static constexpr int buffetSize = 10240;

    /// Being late ends no transfer.
    bool IsTimeout() const;
    /// Reports the end, and disposes.
    void Finish(bool isSuccess, const std::string& failure);
    void Dispose();

    std::string url;
    DownloadedFinished finishCb;
    DownloadProgress progressCb;
    /// Unix seconds, or -1 for never.
    std::int64_t timeoutTimestamp = -1;
};

/// Downloads over HTTP. Each download ends in one finish callback on the main thread, and replaces its file only once
/// the whole body is on disk.
class DownloadManager : public Object {
public:
    static constexpr int kMaxTryTimes = 1;

    static Ref<DownloadManager> GetInstance();

    /// The bundle server of game.json; empty when there is none.
    std::string GetRoot() const;
    std::string GetPlatformRoot() const;

    /// Streams the body to the file. An address that cannot be requested is reported before the call returns.
    void DownloadFileAsync(const std::string& url, const std::string& saveFileName, RequestState::DownloadedFinished cb,
                           RequestState::DownloadProgress progressCb, int timeoutSecs);

    /// Keeps the body in memory, and saves it too if given a file. A failure is tried again while `tryTime` is below
    /// kMaxTryTimes, unless the body was past a limit of the host's own (GetLargestBodyInMemory, or the room in the
    /// script's state), which is logged as an error. Holds the caller while the dispatcher has no free worker.
    /// `timeoutSecs` is not used. `deadlineSecs`, when above 0, is how long both tries together may take from this
    /// call: past it the download fails, and is not tried again.
    void DownloadFile(const std::string& url, RequestState::DownloadedFinished cb,
                      const std::optional<std::string>& saveFileName, int timeoutSecs, int tryTime,
                      int deadlineSecs = 0);

private:
    friend void Describe(Type<DownloadManager>&);

    static inline Ref<DownloadManager> m_Instance;
};

} // namespace host
