#pragma once

#include "engine/core/Fault.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace engine {

enum class HttpVerb { Get, Post, Put, Patch, Delete };

/// Names and values, in the order sent.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url;
    /// Only a GET or a POST follows redirects: any other would change something that the caller never named.
    HttpVerb verb = HttpVerb::Get;
    /// A malformed name, or a line break in a value, fails the request.
    HttpHeaders headers;
    /// A GET sends none.
    std::string body;
    /// Lets the server compress the body. The announced length is then that of the compressed form.
    bool acceptCompressed = false;
    /// The most bytes read from the network at a time. A large body arrives sooner in large reads, and the part of the
    /// buffer that a small one never reaches takes no memory.
    int readSize = 256 << 10;
    /// For connecting and for the answer's headers, redirects included.
    std::optional<std::chrono::milliseconds> answerTimeout;
    /// For any stretch in which nothing is sent or received.
    std::chrono::milliseconds silenceTimeout = std::chrono::seconds(60);
    /// By when the whole transfer, the body too, must be over, however steadily the bytes come.
    std::optional<std::chrono::steady_clock::time_point> deadline;
};

struct HttpAnswer {
    int status = 0;
    /// -1 when none was announced. It is only the server's word.
    std::int64_t contentLength = -1;
    /// The names are in lower case.
    HttpHeaders headers;
};

/// Either function may raise, which ends the transfer and comes out of Fetch.
struct HttpReceiver {
    /// Once, after the redirects and before the body, whatever the status.
    std::function<void(const HttpAnswer&)> onAnswer;
    std::function<void(std::string_view)> onBytes;
};

/// No whole answer came, or none to trust: a bad address, a refused connection, a bad certificate, a time-out, a cut
/// body, Content-Length headers that differ, a stop. The text begins with "no connection to the server: " when the
/// server's name did not resolve or it refused the connection, "the server's certificate is not trusted: " or
/// "timed out: ", so that a caller can tell a player what happened; the details follow.
class ConnectionFault : public Fault {
public:
    using Fault::Fault;
};

/// Makes a request and blocks until it is over, so it belongs in a job. It speaks HTTP and HTTPS only, in redirects
/// too, and verifies certificates against the system's authorities, or those of SSL_CERT_FILE and SSL_CERT_DIR. Raises
/// a ConnectionFault, or a plain Fault for a body that cannot be decompressed.
void Fetch(const HttpRequest& request, const HttpReceiver& receiver, const std::stop_token& stop);

/// The longest that any transfer may take, redirects and body included, after which it fails as timed out. There is
/// none unless set; a headless run sets one, because its frames wait for the transfers.
std::optional<std::chrono::milliseconds> GetLongestTransfer();
void SetLongestTransfer(std::optional<std::chrono::milliseconds> longest);

/// The most that CheckFitsInMemory lets through: 512 MiB unless set otherwise, as tests do.
std::uintmax_t GetLargestBodyInMemory();
void SetLargestBodyInMemory(std::uintmax_t bytes);
/// Raises a LimitFault, which names the limit, for a size that is too large to be kept in memory.
void CheckFitsInMemory(std::uintmax_t size);
/// Makes room for the announced length, when the body is not compressed, so that keeping it leaves no slack. Raises
/// as CheckFitsInMemory.
void ReserveBody(std::string& body, const HttpAnswer& answer);
/// Raises rather than let a server fill the memory.
void AppendToBody(std::string& body, std::string_view bytes);
/// Gives back what growing a body of unknown length left unused.
void EndBody(std::string& body);

} // namespace engine
