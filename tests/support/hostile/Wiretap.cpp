/*
 * Puts a Line between each client connection and the session made for it, so that messages both
 * ways go through carry(), which can record them and says whether they go on. The lines refer to
 * the Wiretap, so it has to outlive them.
 */
#include "tests/support/hostile/Wiretap.h"

namespace test {

/// To the connection it is the session, and to the session the connection.
class Wiretap::Line final : public servers::Session, public servers::Connection {
public:
    Line(Wiretap& tap, u16 port, Connection& client, const servers::Network::SessionFactory& makeSession)
        : m_tap(tap), m_port(port), m_client(client), m_server(makeSession(*this)) {
        m_tap.m_newest[port] = &client;
    }

    ~Line() override {
        // Compares the client, not the port: a newer line on the same port may have taken the
        // entry, which must then stay.
        std::erase_if(m_tap.m_newest, [this](const auto& entry) { return entry.second == &m_client; });
    }

    bool onMessage(TCP_Command command, ByteView payload) override {
        // Cuts before carry() is asked, so this very message is lost too.
        if (m_tap.cutAt == command) {
            m_tap.mode = Mode::Cut;
        }
        return !m_tap.carry(m_tap.toServers, m_port, command, payload) ||
               m_server->onMessage(command, payload);
    }

    void sendBytes(TCP_Command command, ByteView payload) override {
        if (m_tap.carry(m_tap.toClient, m_port, command, payload)) {
            m_client.sendBytes(command, payload);
        }
    }

    const std::string& serverHost() const override { return m_client.serverHost(); }
    u32 ipAddress() const override { return m_client.ipAddress(); }
    void closeWhenWritten() override { m_client.closeWhenWritten(); }

private:
    Wiretap& m_tap;
    u16 m_port;
    Connection& m_client;
    // Declared last, as its constructor may already send through this line and needs the members
    // above.
    std::unique_ptr<Session> m_server;
};

void Wiretap::attachTo(servers::Servers& servers) {
    servers.intercept([this](u16 port, servers::Connection& client, const auto& makeSession) {
        return std::make_unique<Line>(*this, port, client, makeSession);
    });
}

bool Wiretap::carry(Traffic& traffic, u16 port, TCP_Command command, ByteView payload) {
    if (mode == Mode::Record) {
        traffic.push_back({port, command, {payload.begin(), payload.end()}});
    }
    return mode != Mode::Cut;
}

} // namespace test
