#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

struct Reply {
    enum class Hold { Never, BeforeHeaders, BeforeBody, HalfwayThroughBody };

    std::string body;
    int status = 200;
    std::map<std::string, std::string> headers;
    /// Announced in place of the body's real length. If it is more, the connection is cut after the body.
    std::optional<std::size_t> claimedLength;
    /// Announces no length.
    bool chunked = false;
    /// Sent compressed, as the body of a Content-Encoding "gzip". The length announced is that of the compressed form.
    bool gzip = false;
    /// Where the server falls silent until Release.
    Hold hold = Hold::Never;
    /// Sends the body a byte at a time, each after this pause, until Release sends the rest at once.
    std::optional<std::chrono::milliseconds> trickle;
    /// How long the server thinks before it sends the headers.
    std::chrono::milliseconds delay{0};
};

struct ServedRequest {
    std::string method;
    /// The path and the query as they were sent.
    std::string target;
    std::string contentType;
    std::string body;
    std::string authorization;
};

/// A real HTTP server on loopback, for as long as it lives. What it was not told to serve is a 404.
class TestServer {
public:
    enum class Security { Plain, UntrustedCertificate };

    explicit TestServer(Security security = Security::Plain);
    ~TestServer();

    std::string Url(const std::string& path = {}) const;
    /// In PEM form, for a client that is to trust it after all. Raises for a plain server.
    std::string GetCertificate() const;
    /// The name under which a folder of authorities holds it, from the hash of its subject.
    std::string GetCertificateFileName() const;
    /// An address at which connections are refused.
    static std::string RefusingUrl() { return "http://127.0.0.1:1/"; }

    /// For every verb, in place of an earlier reply. Returns the address.
    std::string Serve(const std::string& path, Reply reply);
    /// The folder's files, under the server's root. Call it before the first request.
    void ServeFolder(const std::filesystem::path& folder);
    /// Ends every hold, now and later.
    void Release();

    /// Those for a folder's files are left out.
    std::vector<ServedRequest> GetRequests() const;

private:
    class Running;
    std::unique_ptr<Running> m_Running;
};

/// Steps the current world while other threads work. Raises when that has taken a minute.
void StepUntil(const std::function<bool()>& condition);

} // namespace test
