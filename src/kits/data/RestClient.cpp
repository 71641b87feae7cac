/*
 * Turns a verb, a path and a script value into a web request, and its outcome into a RestResponse.
 * The reflected methods are thin templates that all end in Send, which joins the address, encodes
 * the body and completes the headers. When the request is done, ToResponse sums it up for the
 * receiver.
 */
#include "kits/data/RestClient.h"

#include "engine/core/Strings.h"
#include "engine/net/WebRequest.h"
#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Type.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

/// The slash also keeps a path such as "@elsewhere" from changing which server gets the headers.
std::string Join(const std::string& baseUrl, const std::string& path)
{
    if (baseUrl.empty() || path.empty())
        return baseUrl + path;
    return baseUrl + (baseUrl.ends_with('/') ? "" : "/") + path.substr(path.starts_with('/') ? 1 : 0);
}

std::string Encode(const Value& body)
{
    if (body.IsNil())
        return {};
    return body.GetKind() == Value::Kind::String ? body.AsString() : WriteJson(ValueToJson(body));
}

RestResponse ToResponse(const WebRequest& request)
{
    const HttpAnswer& answer = request.GetAnswer();
    const bool arrived = request.GetResult() == WebRequest::Result::Success;
    // Whole division keeps the hundreds: 204 gives 2 and is ok, 304 gives 3 and is not.
    RestResponse response{.ok = arrived && answer.status / 100 == 2,
                          .status = answer.status,
                          .error = request.GetError(),
                          .body = arrived ? request.GetBytes() : request.GetErrorBody()};
    // The request itself succeeded here, so the error text has to come from the status.
    if (arrived && !response.ok)
        response.error = fmt::format("HTTP status {}", answer.status);
    for (const auto& [name, value] : answer.headers) {
        std::string& values = response.headers.GetOrAdd(name);
        // Values "a" and "b" under one name become "a, b".
        values += values.empty() ? value : ", " + value;
    }
    return response;
}

// The verb is a template argument so that each verb yields a plain function whose address can be
// registered as a method.
template<HttpVerb Verb>
void SendWithoutBody(const RestClient& client, const std::string& path, const RestClient::Receiver& receiver)
{
    client.Send(Verb, path, {}, receiver);
}

template<HttpVerb Verb>
void SendBody(const RestClient& client, const std::string& path, const Value& body,
              const RestClient::Receiver& receiver)
{
    client.Send(Verb, path, body, receiver);
}

} // namespace

void RestClient::Send(HttpVerb verb, const std::string& path, const Value& body, const Receiver& receiver) const
{
    HttpRequest request{.url = Join(baseUrl, path), .verb = verb, .headers = headers.Entries(), .body = Encode(body)};
    // Compared in lower case, so that a caller's "content-type" also counts and no second one is
    // added.
    const auto isContentType = [](const auto& header) { return ToLower(header.first) == "content-type"; };
    if (verb != HttpVerb::Get && std::ranges::none_of(request.headers, isContentType))
        request.headers.emplace_back("Content-Type", "application/json");
    // The callback holds its own copy of the receiver and nothing of the client, which may
    // therefore be destroyed while the request is under way.
    WebRequest::Send(std::move(request), [receiver](const WebRequest& done) { receiver.CallIfSet(ToResponse(done)); });
}

void Describe(Type<RestResponse>& type)
{
    type.Summary("What a server answered to a REST request.");
    type.Field("ok", &RestResponse::ok).ReadOnly();
    type.Field("status", &RestResponse::status).ReadOnly();
    type.Field("error", &RestResponse::error).ReadOnly();
    type.Field("body", &RestResponse::body).ReadOnly();
    type.Field("headers", &RestResponse::headers).ReadOnly();
}

void Describe(Type<RestClient>& type)
{
    type.Summary("Requests to one server.");
    type.Constructor<std::string>().Defaults("");
    type.Field("baseUrl", &RestClient::baseUrl);
    type.Field("headers", &RestClient::headers);
    type.Method("Get", &SendWithoutBody<HttpVerb::Get>);
    type.Method("Delete", &SendWithoutBody<HttpVerb::Delete>);
    type.Method("Post", &SendBody<HttpVerb::Post>);
    type.Method("Put", &SendBody<HttpVerb::Put>);
    type.Method("Patch", &SendBody<HttpVerb::Patch>);
}

} // namespace engine
