#pragma once

#include "engine/reflect/Callback.h"
#include "engine/reflect/Map.h"

namespace engine {

enum class HttpVerb;

struct RestResponse {
    /// The whole answer came, with a status from 200 to 299. Otherwise `error` says why not.
    bool ok = false;
    /// 0 when no server answered.
    int status = 0;
    std::string error;
    /// Also that of an answer which is not ok.
    std::string body;
    /// By lower-case name. The values of a repeated one are joined with ", ".
    Map<std::string, std::string> headers;

    friend void Describe(Type<RestResponse>&);
};

/// Requests to one server.
class RestClient final : public Object {
public:
    using Receiver = Callback<void(RestResponse), Named<"response">>;

    explicit RestClient(std::string baseUrl) : baseUrl(std::move(baseUrl)) {}

    /// A text is sent as it is, nil as nothing, and any other body as JSON. `receiver` is called once, in a later
    /// frame, even if the client has gone by then.
    void Send(HttpVerb verb, const std::string& path, const Value& body, const Receiver& receiver) const;

    /// One slash joins it to a path. When it is empty, the paths are whole addresses.
    std::string baseUrl;
    /// Sent with every request. "Content-Type" is that of JSON unless it is given here.
    Map<std::string, std::string> headers;

private:
    friend void Describe(Type<RestClient>&);
};

} // namespace engine
