#include "engine/net/WebRequest.h"

#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"
#include "engine/net/Dispatcher.h"
#include "engine/net/Url.h"
#include "engine/scene/Application.h"

namespace engine {
namespace {

constexpr int kFirstErrorStatus = 400;

bool IsWebAddress(std::string_view location)
{
    const std::string lower = ToLower(location);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

} // namespace

Ref<WebRequest> WebRequest::Send(HttpRequest request)
{
    request.acceptCompressed = true;
    const Ref<WebRequest> sent = New<WebRequest>();
    Dispatcher& dispatcher = GetSystem<Dispatcher>();
    dispatcher.RunInBackground(
        [&dispatcher, request = std::move(request), self = MainThreadOnly(sent)](std::stop_token stop) {
            dispatcher.Post(
                [self, outcome = Perform(request, stop)]() mutable { (*self)->m_Outcome = std::move(outcome); });
        });
    return sent;
}

Ref<WebRequest> WebRequest::Read(const std::string& location)
{
    if (IsWebAddress(location))
        return Send({.url = location});
    const Ref<WebRequest> read = New<WebRequest>();
    read->m_Outcome = ReadLocal(location);
    return read;
}

std::string WebRequest::GetText() const
{
    return DecodeTextFile(GetBytes());
}

WebRequest::Outcome WebRequest::Perform(const HttpRequest& request, const std::stop_token& stop)
{
    int status = 0;
    std::string body;
    const auto checkStatus = [&](const HttpAnswer& answer) {
        status = answer.status;
        if (status >= kFirstErrorStatus)
            throw Fault("HTTP status {}", status);
    };
    try {
        Fetch(request, {checkStatus, [&](std::string_view bytes) { AppendToBody(body, bytes); }}, stop);
        return {.result = Result::Success, .body = std::move(body)};
    } catch (const ConnectionFault& fault) {
        return {Result::ConnectionError, fault.what()};
    } catch (const std::exception& fault) {
        return {status >= kFirstErrorStatus ? Result::ProtocolError : Result::DataProcessingError, fault.what()};
    }
}

WebRequest::Outcome WebRequest::ReadLocal(const std::string& location)
{
    const auto path = GetSystem<Application>().GetInfo().packageRoot / FileUrlToPath(location).value_or(location);
    try {
        // Asking for the size also refuses a pipe or a device, whose reading might never end.
        CheckFitsInMemory(std::filesystem::file_size(path));
        return {.result = Result::Success, .body = ReadFile(path)};
    } catch (const std::exception& fault) {
        return {Result::ConnectionError, fault.what()};
    }
}

} // namespace engine
