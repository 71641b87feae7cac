#pragma once

#include "engine/net/Http.h"
#include "engine/scene/Routine.h"

namespace engine {

/// A request that a routine waits for, with the whole answer kept in memory. A failure is a result, never a fault.
class WebRequest final : public Operation {
public:
    enum class Result {
        InProgress,
        Success,
        ConnectionError,
        /// A status of 400 or above.
        ProtocolError,
        /// The body could not be decompressed.
        DataProcessingError,
        /// The body, perhaps once decompressed, is too large to keep. The error names the limit.
        LimitError,
    };

    using Listener = std::function<void(const WebRequest&)>;

    /// HTTP and HTTPS only: neither the address nor a redirect can lead to a file. `onDone` runs on the main thread.
    static Ref<WebRequest> Send(HttpRequest request, Listener onDone = nullptr);

    /// For callers whose job is to open what they are given: a path (relative to the package root, unless absolute),
    /// a "file:" URL, or a web address. A file is read within the call, so that runs stay repeatable.
    static Ref<WebRequest> Read(const std::string& location);

    bool IsDone() const override { return GetResult() != Result::InProgress; }
    Result GetResult() const { return m_Outcome.result; }
    const std::string& GetError() const { return m_Outcome.error; }
    /// Its status is 0 when no server answered.
    const HttpAnswer& GetAnswer() const { return m_Outcome.answer; }
    /// What the server sent along with a ProtocolError.
    const std::string& GetErrorBody() const { return m_Outcome.errorBody; }
    /// Empty unless the request succeeded.
    const std::string& GetBytes() const { return m_Outcome.body; }
    /// The same as a text file's, by DecodeTextFile.
    std::string GetText() const;

    // For the last reader of a body that may be large: they leave the body empty.
    std::string TakeBytes() { return std::move(m_Outcome.body); }
    /// As GetText, without a copy.
    std::string TakeText();

private:
    struct Outcome {
        Result result = Result::InProgress;
        std::string error;
        HttpAnswer answer;
        std::string body;
        std::string errorBody;
    };

    static Outcome Perform(const HttpRequest& request, const std::stop_token& stop);
    static Outcome ReadLocal(const std::string& location);

    Outcome m_Outcome;
};

} // namespace engine
