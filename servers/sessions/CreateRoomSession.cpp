/*
 * Tells a client where to play: whether the player has a seat, which number a new room may have,
 * where a room is, and what the games cost. It neither opens a room nor seats anyone. The user id
 * comes out of the message, so the doorkeeper compares it with the address of the sign-in before a
 * seat is told or a number reserved. An answer to findRoom may come later, and m_answer holds it
 * until then.
 */
#include "servers/sessions/CreateRoomSession.h"

#include "QDCore/QDTools.h"
#include "servers/Refusals.h"

namespace servers {

using namespace protocol;

void CreateRoomSession::tellFailure() {
    refuse(kCannotStore);
}

bool CreateRoomSession::onMessage(TCP_Command command, ByteView payload) {
    // A message for another main command, or with an unknown sub-command, gets no answer but still
    // counts as heard.
    if (command.wMainCmdID != kMainCreateRoom) {
        return true;
    }
    switch (command.wSubCmdID) {
    case kSubQuerySeat:
        return handle(payload, &CreateRoomSession::answerSeatQuery);
    case kSubReserveRoom:
        return handle(payload, &CreateRoomSession::reserveRoom);
    case kSubFindRoom:
        return handle(payload, &CreateRoomSession::findRoom);
    case kSubParameters:
        sendParameters();
        return true;
    default:
        return true;
    }
}

void CreateRoomSession::answerSeatQuery(const SeatQuery& query) {
    // A player without a seat and one asked about from a different address give the same empty
    // result, so the asker cannot tell them apart.
    const auto place = placeOf(query.userId);
    m_connection.send({kMainCreateRoom, kSubSeatResult},
                      place ? SeatResult{true, gameServer(place->room->kind())} : SeatResult{});
}

// The game server puts a player who still has a seat back into it, whatever the player came for. So here and
// in findRoom the answer names that room, and the client builds the right game's table.
void CreateRoomSession::reserveRoom(const ReserveRoom& request) {
    if (!m_context.doorkeeper.admits(request.userId, m_connection.ipAddress())) {
        // It would take the number that the player has reserved.
        refused("a room number for user {} from {}", request.userId,
                QDTools::cvtAddressToStr(m_connection.ipAddress()));
        refuse(u"登录已失效，请重新登录。");
    } else if (const auto place = m_context.rooms.placeOf(request.userId)) {
        pointTo(kSubRoomReserved, place->room->room().number, place->room->kind());
    } else if (chairCountOf(request.kind) == 0) {
        // Checked before a number is drawn, so that a kind without chairs never replaces the
        // player's reservation.
        refuse(u"该游戏暂未开放。");
    } else {
        pointTo(kSubRoomReserved, m_context.rooms.reserve(request.userId, request.kind), request.kind);
    }
}

void CreateRoomSession::findRoom(const FindRoom& request) {
    // A seated player is pointed to their own room whatever number they ask for, so the answer
    // tells nothing about that number and need not be slowed. An earlier question is dropped by
    // hand here, because answerAboutRoom is not called.
    if (placeOf(request.userId)) {
        m_context.doorkeeper.cancel(std::exchange(m_answer, 0)); // one question at a time
        answerFind(request);
    } else {
        // The request is captured by value, as the answer may run long after this message is gone.
        // The destructor cancels m_answer, which keeps `this` valid for the call.
        m_context.doorkeeper.answerAboutRoom(m_connection.ipAddress(), request.roomNumber, m_answer,
                                             [this, request] { answerFind(request); });
    }
}

void CreateRoomSession::answerFind(const FindRoom& request) {
    // Looked up again, since the player may have taken a seat or lost the session while the answer
    // waited.
    const auto place = placeOf(request.userId);
    const Room* const room = place ? place->room : m_context.rooms.find(request.roomNumber);
    if (room) {
        pointTo(kSubRoomFound, room->room().number, room->kind());
    } else {
        // Only misses count against the address, so finding rooms that exist never slows it.
        m_context.doorkeeper.missedRoom(m_connection.ipAddress());
        refuse(u"房间不存在，请核对房间号。");
    }
}

void CreateRoomSession::sendParameters() {
    GameParameters parameters;
    // Each game is listed with each price: two kinds and three prices would make six entries.
    for (const u16 kind : kGameKinds) {
        for (const tagCustomDeducte& price : m_context.options.rooms.prices) {
            parameters.entries.push_back({kind, price});
        }
    }
    m_connection.sendBytes({kMainCreateRoom, kSubParametersBegin});
    m_connection.send({kMainCreateRoom, kSubParameters}, parameters);
    m_connection.sendBytes({kMainCreateRoom, kSubParametersEnd});
}

// A successful check also renews the player's session, although this method is const.
std::optional<RoomDirectory::Place> CreateRoomSession::placeOf(u32 userId) const {
    // Only the player may learn where the player sits.
    return m_context.doorkeeper.admits(userId, m_connection.ipAddress()) ? m_context.rooms.placeOf(userId)
                                                                         : std::nullopt;
}

GameServerAddress CreateRoomSession::gameServer(u16 kind) const {
    // Every kind gets the same host and port; only the kind in the reply differs.
    return {kind, m_context.options.settings.gamePort, QDTools::UTF8ToUnicode(m_connection.serverHost())};
}

void CreateRoomSession::pointTo(u16 sub, u32 roomNumber, u16 kind) {
    m_connection.send({kMainCreateRoom, sub}, RoomAddress{roomNumber, gameServer(kind)});
}

void CreateRoomSession::refuse(std::u16string text) {
    m_connection.send({kMainCreateRoom, kSubDirectoryText}, ServerText{.text = std::move(text)});
}

} // namespace servers
