#pragma once

#include "servers/net/Connection.h"

#include <functional>
#include <memory>

namespace servers {

/// The TCP side of the servers: it accepts clients, checks their handshakes, frames their messages and drops
/// those that have fallen silent. Sessions are called only from within `serve` and `advance`.
class Network {
public:
    using SessionFactory = std::function<std::unique_ptr<Session>(Connection&)>;

    /// A client must know one of the keys.
    explicit Network(std::vector<std::string> permissionKeys);
    ~Network();

    /// Throws std::runtime_error, with a line for the user, when the IPv4 address or the port cannot be had.
    void listen(const std::string& address, u16 port, SessionFactory makeSession);

    /// Handles what has arrived, waiting at most `patience` of real time for the first of it.
    void serve(Seconds patience = 0);

    /// Probes the clients that are quiet, and drops those that left a probe unanswered.
    void advance(Seconds elapsed);

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace servers
