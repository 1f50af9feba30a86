#pragma once

#include "servers/Servers.h"

#include <map>
#include <optional>

namespace test {

struct Packet {
    u16 port = 0;
    TCP_Command command;
    Bytes data;

    bool operator==(const Packet&) const = default;
};
using Traffic = std::vector<Packet>;

/// Sits in the servers' end of every connection that is made from now on. The servers must go first.
class Wiretap {
public:
    enum class Mode {
        Record,
        Pass,
        Cut ///< Neither side hears the other; only heartbeats are answered.
    };

    void attachTo(servers::Servers& servers);

    /// Whether a client is connected to that port and has shaken hands.
    bool reaches(u16 port) const { return m_newest.contains(port); }

    /// Speaks in the server's place to the newest client of the packet's port.
    void send(const Packet& packet) { m_newest.at(packet.port)->sendBytes(packet.command, packet.data); }

    Mode mode = Mode::Record;
    /// When a client sends this, the mode becomes Cut before the servers hear it.
    std::optional<TCP_Command> cutAt;
    Traffic toClient;
    Traffic toServers;

private:
    class Line;

    /// Whether the packet goes on.
    bool carry(Traffic& traffic, u16 port, TCP_Command command, ByteView payload);

    std::map<u16, servers::Connection*> m_newest;
};

} // namespace test
