#include "servers/Servers.h"

#include "servers/Refusals.h"
#include "servers/sessions/CreateRoomSession.h"
#include "servers/sessions/GameSession.h"
#include "servers/sessions/LogonSession.h"
#include "servers/table/Workers.h"

#include <algorithm>

namespace servers {

template <typename ServerSession>
void Servers::listen(u16 port) {
    const Network::SessionFactory makeSession = [this](Connection& connection) {
        return std::make_unique<ServerSession>(m_context, connection);
    };
    m_network.listen(m_options.address, port, [this, port, makeSession](Connection& connection) {
        return m_interceptor ? m_interceptor(port, connection, makeSession) : makeSession(connection);
    });
}

Servers::Servers(Options options)
    : m_options(std::move(options)),
      m_store(m_options.databaseFile, m_options.wallClock),
      m_dealer(m_options.seed ? Dealer(*m_options.seed) : Dealer()),
      m_rooms(m_options.rooms, m_store, m_dealer),
      m_doorkeeper(m_options.limits),
      m_context{m_options, m_store, m_dealer, m_rooms, m_doorkeeper},
      m_network({m_options.settings.defaultHostPermissionKey, m_options.settings.otherHostPermissionKey},
                m_options.connections) {
    m_store.tallyCallsOf(std::this_thread::get_id()); // the rooms' thread, which polls
    m_store.onFinished([this] { m_network.wake(); });
    Workers::shared().onFinished([this] { m_network.wake(); });
    listen<LogonSession>(protocol::kLogonPort);
    listen<CreateRoomSession>(protocol::kCreateRoomPort);
    listen<GameSession>(m_options.settings.gamePort);
    m_web.emplace(m_options, m_store);
}

Servers::~Servers() {
    m_store.onFinished({}); // the network goes before the store has done its work
    Workers::shared().onFinished({});
}

void Servers::poll(Seconds elapsed, Seconds patience) {
    // Waiting no longer than until the rooms' next call spreads the calls out instead of gathering a tick's
    // worth of them, which the messages that arrive meanwhile would have to wait for.
    for (const auto next : {m_rooms.untilNextCall(), m_doorkeeper.untilNextCall()}) {
        if (next) {
            patience = std::clamp(*next - elapsed, 0.0, patience);
        }
    }
    // The network's clock goes first, so that what the clients have sent meanwhile is heard as of now.
    advanceRefusals(elapsed);
    m_network.advance(elapsed);
    m_network.serve(patience);
    // What the rooms have to do at once is taken a slice at a time, and the clients are heard between.
    for (Seconds step = elapsed; !m_rooms.advance(step); step = 0) {
        m_network.serve();
    }
    m_doorkeeper.advance(elapsed);
    m_network.serve();
}

} // namespace servers
