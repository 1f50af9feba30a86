#pragma once

#include <httplib.h>

#include <thread>

namespace test {

/// The socket option of a listener on a fixed port, as the servers set it: the library's own choice,
/// SO_REUSEPORT, would neither take the port over connections left in TIME_WAIT nor leave its own so that
/// the servers can take it.
inline void reuseAddressOnly(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

/// Serves for as long as it lives. Port 0 picks a free one.
class Serving {
public:
    explicit Serving(httplib::Server& server, std::string address = "127.0.0.1", int port = 0)
        : m_server(server), m_address(std::move(address)), m_port(port) {
        server.set_socket_options(reuseAddressOnly);
        if (port == 0) {
            m_port = server.bind_to_any_port(m_address);
        } else if (!server.bind_to_port(m_address, port)) {
            throw std::runtime_error("cannot listen on " + host());
        }
        m_thread = std::jthread([&server] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~Serving() { m_server.stop(); }

    std::string host() const { return m_address + ":" + std::to_string(m_port); }

private:
    httplib::Server& m_server;
    std::string m_address;
    int m_port;
    std::jthread m_thread;
};

} // namespace test
