#pragma once

#include "servers/net/Connection.h"

#include <functional>
#include <memory>

namespace servers {

/// How many clients the TCP side holds, and how long a silent one keeps its place.
struct ConnectionLimits {
    /// A client that sends no whole frame for this long is dropped: three of the client's heartbeat periods.
    /// A probe goes out after two of them.
    Seconds quietLimit = 15;
    std::size_t perAddress = 64;
    /// Over all addresses; as many as the descriptors allow, see `forDescriptors`.
    std::size_t total = 1024;

    /// What a process may hold with that many descriptors, keeping enough back for its files, the
    /// listeners and the web service.
    static std::size_t forDescriptors(std::size_t descriptors);
};

/// The TCP side of the servers: it accepts clients, checks their handshakes, frames their messages and drops
/// those that have fallen silent. Sessions are called only from within `serve` and `advance`.
class Network {
public:
    using SessionFactory = std::function<std::unique_ptr<Session>(Connection&)>;

    /// A client must know one of the keys.
    Network(std::vector<std::string> permissionKeys, ConnectionLimits limits);
    ~Network();

    /// Throws std::runtime_error, with a line for the user, when the IPv4 address or the port cannot be had.
    void listen(const std::string& address, u16 port, SessionFactory makeSession);

    /// Handles what has arrived, waiting at most `patience` of real time for the first of it.
    void serve(Seconds patience = 0);

    /// Moves the clock on, then probes the clients that are quiet and drops those that have been silent too
    /// long, unless they have sent something that is still to be read. The work is that of the clients whose
    /// time has come, not of all of them. Called before `serve`, so that what is read is heard as of now.
    void advance(Seconds elapsed);

    /// The clients held now.
    std::size_t clients() const;

    /// Ends the wait of `serve` at once; from any thread.
    void wake();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace servers
