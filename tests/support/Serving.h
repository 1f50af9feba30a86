#pragma once

#include <httplib.h>

#include <thread>

namespace test {

/// Serves on a free loopback port for as long as it lives.
class Serving {
public:
    explicit Serving(httplib::Server& server)
        : m_server(server), m_port(server.bind_to_any_port("127.0.0.1")) {
        m_thread = std::jthread([&server] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~Serving() { m_server.stop(); }

    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    httplib::Server& m_server;
    int m_port;
    std::jthread m_thread;
};

} // namespace test
