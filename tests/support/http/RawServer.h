#pragma once

#include <string>
#include <thread>

namespace test {

/// A server on loopback that answers every request with the same bytes, as they stand, and then closes the connection:
/// for answers that a proper server would never give. It serves one connection at a time.
class RawServer {
public:
    explicit RawServer(std::string answer);
    ~RawServer();

    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    std::string Url(const std::string& path = "/") const;

private:
    void Serve(const std::stop_token& stop) const;

    std::string m_Answer;
    int m_Socket = -1;
    int m_Port = 0;
    std::jthread m_Listener; // Last, so that it ends before what it uses.
};

} // namespace test
