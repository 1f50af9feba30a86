/*
 * Serves one client of the game server, from its logon to its seat in a room. Until m_player is
 * set only a logon is heard; afterwards the session handles rules, creating and joining itself and
 * hands the rest to the room in which this connection holds a seat. Logging on and creating a room
 * need the store, whose answer comes later through askStore; messages that arrive meanwhile are
 * held and then heard in order. Since time passes in between, the second half of each request
 * checks again what may have changed.
 */
#include "servers/sessions/GameSession.h"

#include "QDCore/QDLog.h"
#include "QDCore/QDTools.h"
#include "protocol/Packet.h"
#include "servers/Refusals.h"

namespace servers {

using namespace protocol;

namespace {

constexpr std::size_t kMaxBlocksSize = 512;
/// A client waits for the answer to its logon or its room; one that says more meanwhile is not heard out.
constexpr std::size_t kMostHeld = 16;

tagUserStatus statusAt(const RoomDirectory::Place& place) {
    return {kOwnTable, place.chair, place.room->seating().statusOf(place.chair)};
}

} // namespace

// The waiting join would call into this object, so it goes first. ownPlace leaves alone a seat
// that a newer connection of the same player has taken over.
GameSession::~GameSession() {
    m_context.doorkeeper.cancel(m_join);
    if (const auto place = ownPlace()) {
        place->room->disconnect(place->chair);
    }
}

void GameSession::tellFailure() {
    // Before the logon has succeeded the client is waiting for a logon answer, so the failure
    // takes that form.
    if (!m_player) {
        m_connection.send({kMainRoomLogon, kSubRoomLogonFailure}, ServerText{.text = kCannotStore});
    } else {
        m_connection.send({kMainFrame, kSubRoomMessage}, RoomMessage{true, kCannotStore});
    }
}

bool GameSession::onMessage(TCP_Command command, ByteView payload) {
    // While the store is being asked, messages queue up, so that a later one cannot overtake the
    // request before it.
    if (!m_waitingForStore) {
        return hear(command, payload);
    }
    // Sixteen messages are held; the seventeenth makes this return false.
    if (m_held.size() == kMostHeld) {
        refused("a client from {} that would not wait for its answer",
                QDTools::cvtAddressToStr(m_connection.ipAddress()));
        return false;
    }
    // The bytes are copied, because the payload is only a view.
    m_held.push_back({command, {payload.begin(), payload.end()}});
    return true;
}

bool GameSession::hear(TCP_Command command, ByteView payload) {
    // Anything but a logon is turned down here, so the code below can rely on m_player.
    if (!m_player) {
        return command == TCP_Command{kMainRoomLogon, kSubRoomLogon} && handle(payload, &GameSession::logOn);
    }
    if (command == TCP_Command{kMainUser, kSubUserRule}) {
        return handle(payload, &GameSession::setUserRule);
    }
    if (command == TCP_Command{kMainUser, kSubCreateGameRoom}) {
        return handle(payload, &GameSession::createRoom);
    }
    if (command == TCP_Command{kMainUser, kSubJoinGameRoom}) {
        return handle(payload, &GameSession::joinRoom);
    }
    // Only the seat held by this very connection leads to a room. If another connection of the
    // player holds it, placeOf still finds the seat, so neither branch runs and the message is
    // dropped.
    if (const auto place = ownPlace()) {
        place->room->onMessage(place->chair, command, payload);
    } else if (command == TCP_Command{kMainFrame, kSubClientOption} &&
               !m_context.rooms.placeOf(m_player->userId)) {
        // The room closed while the player's table was opening; it would wait for its snapshot for ever.
        m_connection.send({kMainFrame, kSubRoomMessage}, RoomMessage{true, u"房间已经结束。"});
    }
    return true;
}

// Has the store run `look`, then runs `then` in the session once the result is delivered. `look`
// must not use the session, which may be gone by then; callers give it a shared box to fill, which
// `then` reads. Only one question is out at a time, because onMessage and hearHeld hear nothing
// while m_waitingForStore is set.
void GameSession::askStore(std::function<void()> look, std::function<void()> then) {
    auto error = std::make_shared<std::string>();
    m_waitingForStore = true;
    m_context.store.later(
        [look = std::move(look), error] {
            try {
                // The callback learns only whether it worked, so the text of the failure is kept
                // in the shared string. The exception is thrown on, so that the store still sees
                // it.
                look();
            } catch (const std::runtime_error& failure) {
                *error = failure.what();
                throw;
            }
        },
        [this, alive = std::weak_ptr(m_lifetime), error, then = std::move(then)](bool stored) {
            // Comes before any use of `this`: the session may have ended while the store was busy.
            if (!alive.lock()) {
                return;
            }
            // Cleared before `then` runs, as that may ask the store again and set it anew.
            m_waitingForStore = false;
            if (!stored) {
                refused("a request and dropping a client from {}: {}",
                        QDTools::cvtAddressToStr(m_connection.ipAddress()), *error);
                tellFailure();
                m_connection.closeWhenWritten();
                return;
            }
            then();
            hearHeld();
        });
}

void GameSession::hearHeld() {
    // As the network hears a message: a malformed one, or one that the store fails, ends the connection.
    try {
        // A held message may itself ask the store, which stops the loop; the rest wait for that
        // answer. With a create and a join held, the join is heard only after openRoom has
        // finished, and is refused if the player got a seat there.
        while (!m_waitingForStore && !m_held.empty()) {
            // Taken out of the queue before it is heard, and kept in a local because the payload
            // is passed on as a view.
            const Held next = std::move(m_held.front());
            m_held.pop_front();
            if (!hear(next.command, next.payload)) {
                // Clearing the queue also ends the loop, so nothing after the rejected message is
                // heard.
                m_held.clear();
                m_connection.closeWhenWritten();
            }
        }
    } catch (const std::runtime_error& error) {
        refused("a request and dropping a client from {}: {}",
                QDTools::cvtAddressToStr(m_connection.ipAddress()), error.what());
        m_held.clear();
        tellFailure();
        m_connection.closeWhenWritten();
    }
}

void GameSession::logOn(const RoomLogon& logon) {
    // A box shared by both steps: the first puts the player in, the second takes it out. It stays
    // empty when the store gives no player.
    auto player = std::make_shared<std::optional<Player>>();
    askStore([&store = m_context.store, player, userId = logon.userId] { *player = store.player(userId); },
             [this, player, logon] { answerLogOn(logon, std::move(*player)); });
}

// The sign-in is checked last, so a wrong password does not renew the session. Every failure gives
// the client the same text, and m_player stays empty, so only another logon is heard next.
void GameSession::answerLogOn(const RoomLogon& logon, std::optional<Player> player) {
    // The password is the same for everybody, so only the place of the sign-in tells who is asking.
    if (!player || !knowsPassword(*player, logon.password) ||
        !m_context.doorkeeper.admits(logon.userId, m_connection.ipAddress())) {
        refused("a game-server logon for user {} from {}", logon.userId,
                QDTools::cvtAddressToStr(m_connection.ipAddress()));
        m_connection.send({kMainRoomLogon, kSubRoomLogonFailure},
                          ServerText{.text = u"账号或密码不正确，请重新登录。"});
        return;
    }
    m_player = std::move(player);
    QDLog::debug("user {} logged on to the game server", logon.userId);
    m_connection.send({kMainRoomLogon, kSubRoomLogonSuccess}, RoomLogonSuccess{});

    // Looked up by user and not through ownPlace, because a returning player's seat does not
    // belong to this connection until reconnect has run.
    const auto place = m_context.rooms.placeOf(logon.userId);
    if (place) {
        // Done before statusAt reads the seat, so that the player's own record shows the status
        // after the return. A player without a seat gets the table's layout later, from
        // announceSeat.
        place->room->reconnect(place->chair, m_connection);
        sendTableConfig(*place->room);
    }
    m_connection.sendBytes({kMainConfig, kSubConfigFinished});
    sendOwnRecord(place ? statusAt(*place) : tagUserStatus{.status = kUserFree});
    m_connection.sendBytes({kMainRoomLogon, kSubRoomLogonFinished});
}

bool GameSession::knowsPassword(const Player& player, std::u16string_view digest) const {
    const std::string password = player.account.empty() ? "" : m_context.options.settings.temporaryPassword;
    // The accounts of computer players are turned away whatever the digest, so no client can log
    // on as one. The digests are compared as text, so upper and lower case matter.
    return !player.account.starts_with(kComputerAccount) &&
           QDTools::UnicodeToUTF8(digest) == QDTools::md5Hex(password);
}

void GameSession::sendOwnRecord(const tagUserStatus& status) {
    // The blocks are built in this local buffer, and only the part written is copied into the
    // message.
    std::array<u8, kMaxBlocksSize> buffer{};
    CSendPacketHelper blocks(buffer);
    blocks.AddPacket(QDTools::UTF8ToUnicode(m_player->profile.nickname), kBlockNickname);
    blocks.AddPacket(m_player->profile.avatarUrl, kBlockAvatarUrl);
    blocks.AddPacket(encode(m_connection.ipAddress()), kBlockIpAddress);
    m_connection.send({kMainUser, kSubUserEnter},
                      UserEnter{.gameId = m_player->gameId(),
                                .userId = m_player->userId,
                                .gender = m_player->profile.gender,
                                .status = status,
                                .blocks = {blocks.written().begin(), blocks.written().end()}});
}

void GameSession::setUserRule(const UserRule& rule) {
    // Takes effect with the next createRoom, which copies it into the terms; a room already open
    // keeps its own.
    m_distinctAddresses = rule.mask != 0;
}

// The request has to name the number that this player reserved, and the kind comes from that
// reservation. The length must be one of those on offer: with the default prices, 8 innings cost 3
// and 5 innings are refused. The checks that need no store come first.
void GameSession::createRoom(const CreateGameRoom& request) {
    if (refuseIfSeated()) {
        return;
    }
    const auto& prices = m_context.options.rooms.prices;
    const auto price = std::ranges::find(prices, request.innings, &tagCustomDeducte::innings);
    const auto kind = m_context.rooms.reservedKind(m_player->userId, request.roomNumber);
    if (!kind || price == prices.end()) {
        refuse(u"无法创建房间，请重试。");
        return;
    }
    // Before the store is asked, so that a crowd asking for rooms beyond the most costs the rooms nothing.
    if (m_context.rooms.isFull()) {
        m_connection.send({kMainUser, kSubCreateResult},
                          CreateResult{request.roomNumber, CreateOutcome::NoFreeTable});
        return;
    }
    const Room::Terms terms{.entry = {request.roomNumber, *kind, m_player->userId, price->cost},
                            .hands = request.innings,
                            .rules = request.rules,
                            .distinctAddresses = m_distinctAddresses};
    // The player is read anew for the room cards, since m_player dates from the logon. A player
    // the store no longer gives counts as having none.
    auto owner = std::make_shared<std::optional<Player>>();
    askStore([&store = m_context.store, owner, userId = m_player->userId] { *owner = store.player(userId); },
             [this, owner, terms] { openRoom(terms, *owner ? (*owner)->roomCards : 0); });
}

void GameSession::openRoom(const Room::Terms& terms, u32 roomCards) {
    // Asked a second time, as the player may have been seated through another connection while the
    // store was busy.
    if (refuseIfSeated()) {
        return;
    }
    // The number alone is not enough: it may by now belong to a room of another owner.
    const auto isOpen = [this](u32 number, u32 ownerId) {
        const Room* const room = m_context.rooms.find(number);
        return room && room->room().ownerId == ownerId;
    };
    CreateOutcome outcome = CreateOutcome::Created;
    // Holding exactly the cost is enough: with a cost of 3, three cards pass and two do not. The
    // room is opened only in the last condition, so an earlier refusal leaves the reservation in
    // place.
    if (roomCards < terms.entry.cost) {
        outcome = CreateOutcome::TooFewCards;
    } else if (!m_context.doorkeeper.mayOpenRoom(m_connection.ipAddress(), isOpen)) {
        refused("another room for {}", QDTools::cvtAddressToStr(m_connection.ipAddress()));
        outcome = CreateOutcome::NoFreeTable;
    } else if (Room* const room = m_context.rooms.open(terms)) {
        // Noted only once the room exists, so failed attempts do not use up the address's share.
        m_context.doorkeeper.openedRoom(m_connection.ipAddress(), terms.entry.number, m_player->userId);
        m_context.rooms.admit(*room, *m_player, m_connection);
        // The client hears of its table and seat before the result of its request, as it does in
        // enterRoom.
        announceSeat();
    } else {
        outcome = CreateOutcome::NoFreeTable;
    }
    m_connection.send({kMainUser, kSubCreateResult}, CreateResult{terms.entry.number, outcome});
}

void GameSession::joinRoom(const JoinGameRoom& request) {
    // Dropped here as well, because a seated player is refused before answerAboutRoom could do it.
    m_context.doorkeeper.cancel(std::exchange(m_join, 0)); // one question at a time
    if (refuseIfSeated()) {
        return;
    }
    // The answer may run at once or much later, so the request is captured by value and m_join
    // keeps the id for the destructor to cancel.
    m_context.doorkeeper.answerAboutRoom(m_connection.ipAddress(), request.roomNumber, m_join,
                                         [this, request] { enterRoom(request); });
}

void GameSession::enterRoom(const JoinGameRoom& request) {
    // A delayed join may find the player seated by now, and the room is looked up only at this
    // point for the same reason.
    if (refuseIfSeated()) {
        return;
    }
    const auto answer = [&](JoinOutcome outcome) {
        m_connection.send({kMainUser, kSubJoinResult}, JoinResult{request.roomNumber, outcome});
    };
    Room* const room = m_context.rooms.find(request.roomNumber);
    if (!room) {
        // Only a number without an open room counts as a miss; a full room, or one that refuses
        // the address, does not.
        m_context.doorkeeper.missedRoom(m_connection.ipAddress());
        answer(JoinOutcome::NoSuchRoom);
        return;
    }
    switch (m_context.rooms.admit(*room, *m_player, m_connection)) {
    case Room::Admission::Seated:
        announceSeat();
        answer(JoinOutcome::Joined);
        break;
    case Room::Admission::Full:
        answer(JoinOutcome::RoomFull);
        break;
    case Room::Admission::SameAddress:
        // This refusal goes out as a text in place of a join result.
        refuse(u"该房间不允许IP地址相同的玩家同桌。");
        break;
    }
}

// Sends the refusal itself, so callers only have to return. A seat counts whichever connection
// holds it, and even while the player is offline.
bool GameSession::refuseIfSeated() {
    const bool seated = m_context.rooms.placeOf(m_player->userId).has_value();
    if (seated) {
        refuse(u"您已经在一个房间里了。");
    }
    return seated;
}

void GameSession::refuse(std::u16string text) {
    m_connection.send({kMainUser, kSubRequestFailure}, ServerText{.text = std::move(text)});
}

// Call it only after this connection has been seated: without an own place, value() throws.
void GameSession::announceSeat() {
    const RoomDirectory::Place place = ownPlace().value();
    sendTableConfig(*place.room);
    m_connection.send({kMainUser, kSubUserStatus}, UserStatus{m_player->userId, statusAt(place)});
}

void GameSession::sendTableConfig(const Room& room) {
    // One table is enough, since each client sees its own as table 0.
    m_connection.send({kMainConfig, kSubTableConfig},
                      TableConfig{.tableCount = 1, .chairCount = room.seating().chairs()});
}

std::optional<RoomDirectory::Place> GameSession::ownPlace() const {
    const auto place = m_player ? m_context.rooms.placeOf(m_player->userId) : std::nullopt;
    // A seat also keeps its player while offline or after another connection has taken over, so
    // the connection is compared too. When a second logon takes the seat, the first session gets
    // nothing here and can no longer act for the player in the room.
    return place && place->room->seating()[place->chair]->connection == &m_connection ? place : std::nullopt;
}

} // namespace servers
