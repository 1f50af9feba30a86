#pragma once

#include "protocol/Room.h"
#include "servers/sessions/Context.h"

#include <deque>

namespace servers {

/// A client of the game server. Once it is seated, its room hears what it says.
class GameSession : public Session {
public:
    GameSession(const Context& context, Connection& connection)
        : m_context(context), m_connection(connection) {}
    ~GameSession() override;

    bool onMessage(TCP_Command command, ByteView payload) override;
    void tellFailure() override;

private:
    /// What the client says, once no answer of the store is awaited.
    bool hear(TCP_Command command, ByteView payload);

    /// Runs `look` on the store's thread, so that the rooms never wait for it, and `then` once it is done,
    /// unless the session has gone by then. What the client says meanwhile is held and heard after `then`, in
    /// order. A client whose question the store fails is told so and dropped.
    void askStore(std::function<void()> look, std::function<void()> then);
    void hearHeld();

    void logOn(const protocol::RoomLogon& logon);
    void answerLogOn(const protocol::RoomLogon& logon, std::optional<Player> player);
    bool knowsPassword(const Player& player, std::u16string_view digest) const;
    void sendOwnRecord(const protocol::tagUserStatus& status);

    void setUserRule(const protocol::UserRule& rule);
    void createRoom(const protocol::CreateGameRoom& request);
    void openRoom(const Room::Terms& terms, u32 roomCards);
    void joinRoom(const protocol::JoinGameRoom& request);
    void enterRoom(const protocol::JoinGameRoom& request);
    bool refuseIfSeated();
    void refuse(std::u16string text);

    /// Tells the client the size of the table at which it has just been seated, and its chair.
    void announceSeat();
    void sendTableConfig(const Room& room);

    /// The player's seat, as long as it is this connection that holds it.
    std::optional<RoomDirectory::Place> ownPlace() const;

    const Context& m_context;
    Connection& m_connection;
    std::optional<Player> m_player;
    bool m_distinctAddresses = false;
    TimerId m_join = 0; ///< A slowed answer to a join, still to come.
    bool m_waitingForStore = false;
    struct Held {
        TCP_Command command;
        std::vector<u8> payload;
    };
    std::deque<Held> m_held; ///< What the client said while the store was asked.
    /// The store's word may come after the session has gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};

} // namespace servers
