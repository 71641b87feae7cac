/*
 * Runs a web request in the background, or reads a local file at once, and keeps the result as an
 * outcome. Send has Perform run in the background without touching the request object, and then
 * posts the finished outcome back; that posted step stores it, so IsDone turns true just before
 * the listener runs. Read goes through Send for a web address and otherwise fills the outcome
 * before it returns.
 */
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

Ref<WebRequest> WebRequest::Send(HttpRequest request, Listener onDone)
{
    request.acceptCompressed = true;
    const Ref<WebRequest> sent = New<WebRequest>();
    Dispatcher& dispatcher = GetSystem<Dispatcher>();
    // Holding a reference here keeps the request alive until its outcome is stored, even if the
    // caller drops its own.
    const MainThreadOnly finish(std::function([sent, onDone = std::move(onDone)](Outcome outcome) {
        sent->m_Outcome = std::move(outcome);
        if (onDone)
            onDone(*sent);
    }));
    dispatcher.RunInBackground([&dispatcher, request = std::move(request), finish](std::stop_token stop) {
        dispatcher.Post([finish, outcome = Perform(request, stop)]() mutable { (*finish)(std::move(outcome)); });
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

std::string WebRequest::TakeText()
{
    return DecodeTextFile(TakeBytes());
}

WebRequest::Outcome WebRequest::Perform(const HttpRequest& request, const std::stop_token& stop)
{
    // Declared outside the try block, so an answer that had arrived is still reported when the
    // body fails later.
    HttpAnswer answer;
    std::string body;
    Outcome outcome{Result::Success};
    try {
        const auto keepAnswer = [&](const HttpAnswer& given) {
            answer = given;
            ReserveBody(body, answer);
        };
        Fetch(request, {keepAnswer, [&](std::string_view bytes) { AppendToBody(body, bytes); }}, stop);
        EndBody(body);
        (answer.status < kFirstErrorStatus ? outcome.body : outcome.errorBody) = std::move(body);
    } catch (const ConnectionFault& fault) {
        outcome = {Result::ConnectionError, fault.what()};
    } catch (const LimitFault& fault) {
        outcome = {Result::LimitError, fault.what()};
    } catch (const std::exception& fault) {
        outcome = {Result::DataProcessingError, fault.what()};
    }
    // An error status outranks a fault met while the body came in: a 404 whose body breaks off is
    // a ProtocolError, though with an empty errorBody because the catch replaced the outcome.
    if (answer.status >= kFirstErrorStatus) {
        outcome.result = Result::ProtocolError;
        outcome.error = fmt::format("HTTP status {}", answer.status);
    }
    outcome.answer = std::move(answer);
    return outcome;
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
