#include "host/NetworkManager.h"

#include "engine/core/Utf8.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/reflect/Type.h"

namespace host {
namespace {

using Result = WebRequest::Result;

Dictionary ParseParameters(const std::optional<std::string>& json)
{
    return ParseDictionary(json.value_or("")).value_or(Dictionary());
}

std::string JoinPairs(const Dictionary& pairs, std::string (*encode)(std::string_view))
{
    std::vector<std::string> encoded;
    for (const auto& [key, value] : pairs)
        encoded.push_back(encode(key) + '=' + encode(value.ToString()));
    return fmt::format("{}", fmt::join(encoded, "&"));
}

HttpRequest MakePost(const std::string& url, const char* contentType, const std::string& body)
{
    return {.url = url, .verb = HttpVerb::Post, .headers = {{"Content-Type", contentType}}, .body = body};
}

/// Runs `answer`, unless the request met a limit of the host's own or the script's state cannot hold the answer. Such a
/// limit is not the server's fault but ours to mend, so it is logged, and the error that names it is given back for
/// answering with a failure.
std::optional<std::string> AnswerWithinLimits(const std::string& url, const WebRequest& sent,
                                              const std::function<void()>& answer)
{
    std::string limit = sent.GetError();
    if (sent.GetResult() != Result::LimitError) {
        try {
            answer();
            return std::nullopt;
        } catch (const LimitFault& fault) {
            limit = fault.what();
        }
    }
    LogError("{} failed: {}", url, limit);
    return limit;
}

/// A body that is not compressed as its answer says is the server's fault to mend, unlike a connection that fails or
/// an error status, which the scripts are only told of.
void LogUnreadable(const std::string& url, const WebRequest& sent)
{
    if (sent.GetResult() == Result::DataProcessingError)
        LogWarning("{} failed: {}", url, sent.GetError());
}

Routine Get(HttpRequest request, NetworkManager::TextCallback cb)
{
    const std::string url = request.url;
    const Ref<WebRequest> sent = WebRequest::Send(std::move(request));
    co_await sent;
    const auto answer = [&] {
        LogUnreadable(url, *sent);
        if (sent->GetResult() == Result::Success)
            cb.CallIfSet(true, sent->TakeText());
        else
            cb.CallIfSet(false, sent->GetError());
    };
    if (const std::optional<std::string> limit = AnswerWithinLimits(url, *sent, answer))
        cb.CallIfSet(false, *limit);
}

Routine PostForm(HttpRequest request, NetworkManager::DataCallback cb)
{
    const std::string url = request.url;
    const Ref<WebRequest> sent = WebRequest::Send(std::move(request));
    co_await sent;
    const auto answer = [&] {
        LogUnreadable(url, *sent);
        if (sent->GetResult() == Result::Success) {
            std::string bytes = sent->TakeBytes();
            std::string text = DecodeTextFile(bytes);
            cb.CallIfSet(true, std::move(text), std::move(bytes));
        } else if (sent->GetResult() == Result::DataProcessingError) {
            cb.CallIfSet(false, sent->GetError(), std::nullopt);
        } else {
            cb.CallIfSet(false, "", std::nullopt);
        }
    };
    if (const std::optional<std::string> limit = AnswerWithinLimits(url, *sent, answer))
        cb.CallIfSet(false, *limit, std::nullopt);
}

Routine PostJson(HttpRequest request, NetworkManager::TextCallback cb)
{
    const std::string url = request.url;
    const Ref<WebRequest> sent = WebRequest::Send(std::move(request));
    co_await sent;
    const auto answer = [&] {
        const bool succeeded = sent->GetResult() == Result::Success;
        if (!succeeded)
            LogError("{}", sent->GetError());
        cb.CallIfSet(succeeded, sent->TakeText());
    };
    if (AnswerWithinLimits(url, *sent, answer))
        cb.CallIfSet(false, "");
}

} // namespace

void NetworkManager::RegistWSCallback(Callback<void()> openCb, ErrorCallback errorCb, CloseCallback closeCb,
                                      ReceiveCallback recvCb)
{
    m_OnWSOpenCb = std::move(openCb);
    m_OnWSErrorCb = std::move(errorCb);
    m_OnWSCloseCb = std::move(closeCb);
    m_OnWSRecvCb = std::move(recvCb);
}

void NetworkManager::GetWeb(const std::string& url, const std::optional<std::string>& json, TextCallback cb)
{
    GetWeb(url, ParseParameters(json), std::move(cb));
}

void NetworkManager::GetWeb(const std::string& url, const Dictionary& dicParams, TextCallback cb)
{
    // Servers have always seen "?&" before the first pair, and may have it in what they sign or cache.
    const std::string query = dicParams.IsEmpty() ? "" : "?&" + JoinPairs(dicParams, PercentEncodeOnce);
    StartRoutine(Get({.url = url + query}, std::move(cb)));
}

void NetworkManager::PostWeb(const std::string& url, const std::optional<std::string>& json, DataCallback cb)
{
    PostWeb(url, ParseParameters(json), std::move(cb));
}

void NetworkManager::PostWeb(const std::string& url, const Dictionary& dicParams, DataCallback cb)
{
    const std::string form = JoinPairs(dicParams, PercentEncode);
    StartRoutine(PostForm(MakePost(url, "application/x-www-form-urlencoded", form), std::move(cb)));
}

void NetworkManager::PostWebJson(const std::string& url, const std::string& json, TextCallback cb)
{
    StartRoutine(PostJson(MakePost(url, "application/json", json), std::move(cb)));
}

void Describe(Type<NetworkManager>& type)
{
    type.Summary("The scripts' HTTP requests.");
    using Self = NetworkManager;
    using Text = const std::string&;
    using JsonText = const std::optional<std::string>&;

    type.Base<Component>();
    type.StaticField("connectTimeoutSecs", &Self::connectTimeoutSecs);
    type.StaticMethod("GetInstance", &Self::GetInstance);
    type.Method("RegistWSCallback", &Self::RegistWSCallback);
    type.Method("GetWeb", Taking<Text, JsonText, Self::TextCallback>(&Self::GetWeb));
    type.Method("GetWeb", Taking<Text, const Dictionary&, Self::TextCallback>(&Self::GetWeb));
    type.Method("PostWeb", Taking<Text, JsonText, Self::DataCallback>(&Self::PostWeb));
    type.Method("PostWeb", Taking<Text, const Dictionary&, Self::DataCallback>(&Self::PostWeb));
    type.Method("PostWebJson", &Self::PostWebJson);

    auto response = type.Nested<Self::HttpRespData>("HttpRespData");
    response.Summary("An answer to a request, kept for the scripts' own use.");
    response.Constructor<>();
    response.Field("httpEvtName", &Self::HttpRespData::httpEvtName);
    response.Field("isSuccess", &Self::HttpRespData::isSuccess);
    response.Field("text", &Self::HttpRespData::text);
    response.Field("strPostData", &Self::HttpRespData::strPostData);
}

} // namespace host
