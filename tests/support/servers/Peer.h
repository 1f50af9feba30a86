#pragma once

#include "protocol/Room.h"
#include "tests/support/servers/Link.h"

namespace test {

/// Where a peer plays from: the address of its connections (the system's choice when empty), and the secret
/// by which it proves its profiles to the sign-in service.
struct Machine {
    std::string address;
    std::string secret = "the peers' own";
};

/// A scripted player who speaks the bare protocol. Each step returns once the servers have handled it.
class Peer {
public:
    /// Signs in as the profile of that name, which the sign-in service names by an open id; with an empty
    /// name, as a guest.
    Peer(Endpoint& servers, std::u16string name, Machine machine = {});

    /// The open id of the profile, unless the sign-in service refuses the secret. Asked from `from`, or from
    /// the system's choice when it is empty.
    static std::optional<std::u16string> openIdOf(const Endpoint& servers, std::u16string_view name,
                                                  const std::string& secret, const std::string& from = "");

    const protocol::LogonSuccess& user() const { return m_user; }

    /// The connection to the game server, while there is one.
    Link& link() { return m_link.value(); }
    u16 chair() const { return m_chair; }

    /// Creates a room, enters its table and returns its number.
    u32 createRoom(u16 kind, u16 hands = 4, u32 rules = 0);

    /// Enters the table too, when there is a seat.
    protocol::JoinOutcome join(u32 roomNumber);

    void ready();

    /// A game message.
    void play(u16 sub, const auto& message) {
        link().send({protocol::kMainGame, sub}, message);
        link().sync();
    }
    void play(u16 sub);

    /// Drops the connection to the game server.
    void disconnect();

    // The steps that `createRoom` and `join` are made of.
    u32 reserve(u16 kind);

    /// Logs on to the game server afresh. A player who has a seat there enters its table.
    void connect();

private:
    void enterTable(u16 chair);

    Endpoint& m_servers;
    Machine m_machine;
    bool m_isGuest;
    protocol::LogonSuccess m_user;
    std::optional<Link> m_link;
    u16 m_chair = protocol::kNoChair;
};

} // namespace test
