#pragma once

#include "servers/net/Network.h"
#include "servers/sessions/Context.h"
#include "servers/web/WebServer.h"

namespace servers {

/// The logon, create-room and game servers, the web service and the sign-in API. They listen from
/// construction on. The web answers on threads of its own; everything else happens within `poll`.
class Servers {
public:
    /// Throws std::runtime_error, with a line for the user, when a port or the database cannot be had. The
    /// thread that constructs them is the one that polls them.
    explicit Servers(Options options);
    ~Servers();

    /// Serves the clients and moves the rooms' clock on by `elapsed`. With nothing to serve it first waits up
    /// to `patience` of real time.
    void poll(Seconds elapsed, Seconds patience = 0);

    /// A change holds from the next time that a room asks.
    RoomOptions& roomOptions() { return m_options.rooms; }
    const Options& options() const { return m_options; }
    RoomDirectory& rooms() { return m_rooms; }
    Dealer& dealer() { return m_dealer; }
    Store& store() { return m_store; }
    const Network& network() const { return m_network; }

    /// Makes what stands between a new client of `port` and the session that `makeSession` gives it.
    using Interceptor = std::function<std::unique_ptr<Session>(u16 port, Connection& connection,
                                                               const Network::SessionFactory& makeSession)>;
    void intercept(Interceptor interceptor) { m_interceptor = std::move(interceptor); }

private:
    template <typename ServerSession>
    void listen(u16 port);

    Options m_options;
    Store m_store;
    Dealer m_dealer;
    RoomDirectory m_rooms;
    Doorkeeper m_doorkeeper;
    Context m_context;
    Interceptor m_interceptor;
    Network m_network;
    std::optional<WebServer> m_web;
};

} // namespace servers
