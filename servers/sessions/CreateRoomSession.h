#pragma once

#include "servers/sessions/Context.h"

namespace servers {

/// A client of the create-room server. It only points the way, and tells only the player where the player
/// sits: the game server checks who asks.
class CreateRoomSession : public Session {
public:
    CreateRoomSession(const Context& context, Connection& connection)
        : m_context(context), m_connection(connection) {}
    ~CreateRoomSession() override { m_context.doorkeeper.cancel(m_answer); }

    bool onMessage(TCP_Command command, ByteView payload) override;
    void tellFailure() override;

private:
    void answerSeatQuery(const protocol::SeatQuery& query);
    void reserveRoom(const protocol::ReserveRoom& request);
    void findRoom(const protocol::FindRoom& request);
    void answerFind(const protocol::FindRoom& request);
    void sendParameters();

    std::optional<RoomDirectory::Place> placeOf(u32 userId) const;
    protocol::GameServerAddress gameServer(u16 kind) const;
    void pointTo(u16 sub, u32 roomNumber, u16 kind);
    void refuse(std::u16string text);

    const Context& m_context;
    Connection& m_connection;
    TimerId m_answer = 0; ///< A slowed answer about a room, still to come.
};

} // namespace servers
