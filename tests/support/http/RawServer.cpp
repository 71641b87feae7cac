/*
 * Listens on a free loopback port and answers from a single thread, which accepts a connection,
 * reads the request's head, sends the fixed bytes and closes. Waits for input are cut into short
 * polls, so that the thread notices a stop request even when no client ever comes or one falls
 * silent halfway.
 */
#include "support/http/RawServer.h"

#include "engine/core/Fault.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

constexpr int kPollMilliseconds = 20;

/// Whether the socket became readable before the stop.
bool WaitToRead(int socket, const std::stop_token& stop)
{
    pollfd waiting{.fd = socket, .events = POLLIN};
    while (!stop.stop_requested()) {
        // Zero means that the poll timed out, so the loop looks at the stop token again. A
        // negative result is an error and ends the wait as a failure.
        if (const int ready = poll(&waiting, 1, kPollMilliseconds); ready != 0)
            return ready > 0;
    }
    return false;
}

/// Up to the empty line. A request with a body is not what this server is for.
bool ReadRequestHead(int connection, const std::stop_token& stop)
{
    std::string head;
    char bytes[4096];
    // Searches all that has arrived, because the empty line may be split between two reads.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (!WaitToRead(connection, stop))
            return false;
        const ssize_t count = recv(connection, bytes, sizeof bytes, 0);
        if (count <= 0)
            return false;
        head.append(bytes, count);
    }
    return true;
}

void SendAll(int connection, std::string_view bytes)
{
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, a client that has already closed its end would kill the test
        // process with SIGPIPE. One call may also take only part of the bytes, hence the loop.
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        bytes.remove_prefix(sent);
    }
}

} // namespace

RawServer::RawServer(std::string answer) : m_Answer(std::move(answer)), m_Socket(socket(AF_INET, SOCK_STREAM, 0))
{
    // Port 0 lets the system choose a free one, which getsockname then reports.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    if (m_Socket < 0 || bind(m_Socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_Socket, 8) != 0 ||
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // The destructor does not run for a constructor that throws, so the socket is closed here.
        if (m_Socket >= 0)
            close(m_Socket);
        throw engine::Fault("cannot listen on loopback");
    }
    m_Port = ntohs(address.sin_port);
    setenv("no_proxy", "127.0.0.1", true);
    // Started last, when the socket is listening and the port is known.
    m_Listener = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
}

RawServer::~RawServer()
{
    m_Listener.request_stop();
    // The thread must have ended before the socket is closed, or it could poll a descriptor that
    // no longer exists or has been reused.
    m_Listener.join();
    close(m_Socket);
}

std::string RawServer::Url(const std::string& path) const
{
    return fmt::format("http://127.0.0.1:{}{}", m_Port, path);
}

void RawServer::Serve(const std::stop_token& stop) const
{
    while (WaitToRead(m_Socket, stop)) {
        const int connection = accept(m_Socket, nullptr, nullptr);
        if (connection < 0)
            continue;
        if (ReadRequestHead(connection, stop))
            SendAll(connection, m_Answer);
        close(connection);
    }
}

} // namespace test
