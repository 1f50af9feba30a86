/*
 * Takes a room through its hands, between the clients, the referee and the store. Messages come in
 * by `onMessage`, which handles the room's own and passes the rest of the game's to the referee.
 * `dealIfReady` starts a hand; the referee ends it with `finishHand`, which stores it, and the
 * store's answer leads to `announceHand`. That either starts a pause, after which the next hand
 * may be dealt, or closes the room. A vote or a lack of connected players leads to `dissolve`,
 * which waits while a hand is being stored.
 */
#include "servers/rooms/Room.h"

#include "QDCore/QDLog.h"
#include "QDCore/QDTools.h"
#include "protocol/Room.h"
#include "servers/Refusals.h"
#include "servers/rooms/ChatText.h"

namespace servers {

using namespace protocol;

namespace {

constexpr TCP_Command kRoomMessage{kMainFrame, kSubRoomMessage};

/// `isWide` for a text in UTF-16 rather than UTF-8.
bool isRelayable(const CMD_C_UserChat& chat, bool isWide) {
    switch (chat.kind) {
    case CHAT_QUICK_SPEECH:
    case CHAT_EXPRESSION:
        return chat.payload.empty();
    case CHAT_TEXT:
        // The limit counts units and leaves place for the terminator, then is turned into bytes: a
        // UTF-16 text may take twice as many as a UTF-8 one.
        return chat.payload.size() <= (kMaxChatText + 1) * (isWide ? sizeof(char16_t) : sizeof(char));
    case CHAT_VOICE:
        return chat.payload.size() <= kMaxVoiceClip;
    }
    return false;
}

std::unique_ptr<Referee> required(std::unique_ptr<Referee> referee) {
    if (!referee) {
        throw std::runtime_error("the game has no referee");
    }
    return referee;
}

} // namespace

// The members are built in the order of their declaration. The referee gets the room while
// `m_vote` does not exist yet, so its making must not ask for `vote()`; `m_vote` in turn needs the
// referee's commands, so the referee must come first.
Room::Room(const Services& services, const Terms& terms)
    : m_services(services),
      m_terms(terms),
      m_info{.number = terms.entry.number,
             .ownerId = terms.entry.ownerId,
             .handsPerRound = terms.hands,
             .totalHands = terms.hands,
             .rules = terms.rules},
      m_seating(chairCountOf(terms.entry.kind)),
      m_timers(&services.timers),
      m_referee(required(services.options.makeReferee(*this))),
      m_vote(m_seating, m_timers, m_referee->commands(), services.options.voteAnswerGap,
             [this] { dissolve(); }) {}

// An empty chair is preferred; before the start, a computer gives up its own. The computer is
// removed only after the address check, so that a refused player leaves the seating as it was.
Room::Admission Room::admit(const Player& player, Connection& connection) {
    std::optional<u16> chair = m_seating.emptyChair();
    if (!chair && !m_info.hasStarted()) {
        chair = m_seating.find([](const Seat& seat) { return seat.isComputer; });
    }
    if (!chair) {
        return Admission::Full;
    }
    const auto sharesAddress = [&](const Seat& seat) { return seat.ipAddress == connection.ipAddress(); };
    if (m_terms.distinctAddresses && m_seating.find(sharesAddress)) {
        return Admission::SameAddress;
    }
    if (m_seating[*chair]) {
        m_seating.vacate(*chair);
    }
    m_seating.take(*chair,
                   {.player = player, .connection = &connection, .ipAddress = connection.ipAddress()});
    // Both timers are set anew: the wait for computers counts from the latest arrival, and a
    // pending abandonment is called off.
    scheduleComputers();
    watchForAbandonment();
    return Admission::Seated;
}

void Room::reconnect(u16 chair, Connection& connection) {
    // The older connection must be told before `connect` replaces it in the seat.
    if (Connection* const older = m_seating[chair]->connection) {
        older->send(kRoomMessage, RoomMessage{true, u"您的账号已在别处进入房间。"});
    }
    m_seating.connect(chair, &connection);
    watchForAbandonment();
}

void Room::disconnect(u16 chair) {
    m_seating.connect(chair, nullptr);
    watchForAbandonment();
}

// The chair must be taken, as its seat is read without a test. Until the seat counts as watching,
// only the request to see the table is heard.
void Room::onMessage(u16 chair, TCP_Command command, ByteView data) {
    if (command == TCP_Command{kMainFrame, kSubClientOption}) {
        showTable(chair);
    } else if (!m_seating[chair]->isWatching) {
        return;
    } else if (command == TCP_Command{kMainFrame, kSubUserReady}) {
        getReady(chair);
    } else if (command == TCP_Command{kMainFrame, kSubDismissGame}) {
        requestDissolution(chair);
    } else if (command == TCP_Command{kMainUser, kSubStandUp}) {
        leave(chair);
    } else if (command.wMainCmdID == kMainGame) {
        onGameMessage(chair, command.wSubCmdID, data);
    }
}

void Room::onGameMessage(u16 chair, u16 sub, ByteView data) {
    switch (sub) {
    case kSubDismissRequest:
        requestDissolution(chair);
        break;
    case kSubDismissAnswer:
        if (const auto answer = decode<CMD_C_DismissAnswer>(data)) {
            m_vote.answer(chair, answer->agree);
        }
        break;
    case kSubNetCheck:
        if (const auto check = decode<CMD_C_NetCheck>(data)) {
            // The check goes back to its sender alone.
            send(chair, m_referee->commands().netCheck, *check);
        }
        break;
    case kSubUserChat:
        relayChat(chair, data);
        break;
    default:
        if (m_referee->onMessage(chair, sub, data) == Referee::Verdict::Refused) {
            refused("move {} of chair {} in room {}", sub, chair, m_info.number);
            // The snapshot puts the client back in step with the table after a move that did not
            // count.
            sendSnapshot(chair);
        }
    }
}

void Room::relayChat(u16 chair, ByteView data) {
    const TableCommands& commands = m_referee->commands();
    if (auto chat = decode<CMD_C_UserChat>(data); chat && isRelayable(*chat, commands.chatTextIsUtf16)) {
        if (chat->kind == CHAT_TEXT) {
            chat->payload = mendedChatText(chat->payload, commands.chatTextIsUtf16);
        }
        // The sender's real chair replaces whatever the message named.
        chat->chair = chair;
        broadcast(commands.userChat, *chat);
    }
}

void Room::showTable(u16 chair) {
    m_seating.introduceTo(chair);
    sendSnapshot(chair);
    sendTotals(chair);
    m_vote.repeatTo(chair); // not every snapshot has a vote block
    // The deal comes last, so that this chair has its snapshot before the messages of a new hand.
    dealIfReady();
}

void Room::sendSnapshot(u16 chair) {
    const Referee::Snapshot snapshot = m_referee->snapshot(chair);
    m_seating.send(chair, {kMainFrame, kSubGameStatus}, GameStatus{snapshot.status});
    m_seating.sendBytes(chair, {kMainFrame, kSubGameScene}, snapshot.data);
}

void Room::sendTotals(u16 chair) {
    const PerSeat<i32> inHand = m_referee->scoresInHand();
    for (u16 scorer = 0; scorer < m_seating.chairs(); ++scorer) {
        if (m_seating[scorer]) {
            // Points won or lost within the running hand are included: a total of 30 with -5 in
            // hand is sent as 25.
            m_seating.send(chair, {kMainFrame, kSubCustomScore},
                           CustomScore{scorer, m_totals[scorer] + inHand[scorer]});
        }
    }
}

void Room::broadcastGame(const GameMessage& message) {
    m_seating.broadcastBytes({kMainGame, message.sub}, message.data);
}

void Room::leave(u16 chair) {
    if (m_info.hasStarted()) {
        m_seating.send(chair, kRoomMessage, RoomMessage{false, u"牌局已经开始，如需离开请申请解散房间。"});
    } else if (m_seating[chair]->player.userId == m_info.ownerId) {
        // Before the start a request to dissolve becomes a call of `leave`, so no vote is running
        // here; `end` serves to announce the result.
        m_vote.end({true, chair, u"房主已解散房间。"});
        close();
    } else {
        m_seating.vacate(chair);
        scheduleComputers();
        watchForAbandonment();
    }
}

void Room::scheduleComputers() {
    m_timers.cancel(m_fillTimer);
    if (const auto delay = m_services.options.fillAfter) {
        m_fillTimer = m_timers.after(*delay, [this] { seatComputers(); });
    }
}

// Fills the empty chairs from the list, starting at the room's number: with 8 computers, room
// 100003 begins at index 3. A computer that already sits here is passed over. The loop ends only
// when no chair is empty, so the list must hold enough different computers.
void Room::seatComputers() {
    const std::vector<Player>& computers = m_services.computers;
    std::size_t next = m_info.number; // different rooms meet different faces
    while (const auto chair = m_seating.emptyChair()) {
        if (const Player& computer = computers[next++ % computers.size()];
            !m_seating.chairOf(computer.userId)) {
            m_seating.take(*chair, {.player = computer, .isComputer = true});
            m_seating.setReady(*chair);
        }
    }
    dealIfReady();
}

void Room::watchForAbandonment() {
    m_timers.cancel(m_abandonTimer);
    // Computers have no connection and so do not keep a room alive. Each call that finds nobody
    // connected starts the full wait again.
    if (!m_seating.find([](const Seat& seat) { return seat.connection != nullptr; })) {
        m_abandonTimer = m_timers.after(m_services.options.abandonAfter, [this] { dissolve(); });
    }
}

void Room::getReady(u16 chair) {
    // Players may get ready during the pause, since no hand is being played then; `dealIfReady`
    // still holds the deal back until `endPause`.
    if (!m_seating.isPlaying()) {
        m_seating.setReady(chair);
        dealIfReady();
    }
}

void Room::endPause() {
    m_pausing = false;
    for (u16 chair = 0; chair < m_seating.chairs(); ++chair) {
        if (isComputer(chair)) {
            m_seating.setReady(chair);
        }
    }
    dealIfReady();
}

void Room::dealIfReady() {
    if (!m_pausing && m_seating.allReady()) {
        // The count and the playing state are set before the referee deals, so that anything it
        // reads from the room already belongs to the new hand.
        ++m_info.handsThisRound;
        m_seating.setPlaying(true);
        m_referee->deal();
    }
}

void Room::requestDissolution(u16 chair) {
    if (m_info.hasStarted()) {
        m_vote.request(chair);
    } else {
        leave(chair);
    }
}

// Reached by a carried vote, by abandonment, or from `finishHand` once a delayed dissolution may
// go on. Before any hand is finished there is nothing to store.
void Room::dissolve() {
    if (m_isStoring) {
        m_dissolvesAfterStoring = true;
        return;
    }
    if (m_finishedHands > 0) {
        // The empty recording marks this entry as the vote. It must be saved before `m_vote.end`,
        // which clears the agreements that `save` copies.
        save({}, {}, {});
        broadcastGame(m_referee->roomEnd(true));
    }
    m_vote.end({true, vote().requester, u"房间已经投票解散。"});
    close();
}

void Room::close() {
    // The exchange lets `closed` be called once, however often the room is closed. The vote's and
    // the referee's timers hang from `m_timers` too and go with the rest.
    if (!std::exchange(m_closed, true)) {
        m_timers.cancelAll();
        m_services.closed(m_info.number);
    }
}

bool Room::isComputer(u16 chair) const {
    return m_seating[chair] && m_seating[chair]->isComputer;
}

TimerId Room::after(Seconds delay, std::function<void()> call) {
    // The call remembers how many hands had ended when it was made. One set during the third hand
    // holds 2; `finishHand` raises the count to 3, and the call then does nothing. The room's own
    // timers, such as the pause, bypass this and outlast a hand.
    return m_timers.after(delay, [this, hand = m_endedHands, call = std::move(call)] {
        if (hand == m_endedHands && !m_closed) {
            call();
        }
    });
}

void Room::sendBytes(u16 chair, u16 sub, ByteView data) {
    m_seating.sendBytes(chair, {kMainGame, sub}, data);
}

// Starts the recording afresh with the version, the game and the players, whose scores are the
// totals before this hand. Each chair must be taken.
void Room::beginRecording(i32 inning) {
    tagInitUser players{.scores = m_totals};
    for (u16 chair = 0; chair < m_seating.chairs(); ++chair) {
        const Player& player = m_seating[chair]->player;
        players.nicknames[chair] = QDTools::UTF8ToUnicode(player.profile.nickname);
        players.userIds[chair] = player.userId;
        players.avatarUrls[chair] = player.profile.avatarUrl;
    }
    m_recording = {};
    record(enRecord_version, kRecordingVersion);
    record(enRecord_init_game, tagInitGame{kind(), static_cast<i32>(m_info.number), m_info.rules, inning});
    recordBytes(enRecord_init_user, encodeInitUser(std::move(players), kind()));
}

void Room::recordBytes(u32 type, Bytes data) {
    m_recording.items.push_back({type, std::move(data)});
}

void Room::finishHand(const PerSeat<i32>& scores, const GameMessage& announcement) {
    // Raised at once, before the store answers, so that the referee's outstanding calls lapse with
    // the hand.
    ++m_endedHands;
    m_isStoring = true;
    // The answer may come after the room is gone. `m_self` dies with the room, so `lock` then
    // yields nothing and the answer is ignored.
    const std::weak_ptr<Room*> self = m_self;
    save(scores, encode(std::exchange(m_recording, {})), [self, scores, announcement](bool stored) {
        if (const auto room = self.lock()) {
            Room& it = **room;
            it.m_isStoring = false;
            if (!stored) {
                it.m_seating.broadcast(kRoomMessage,
                                       RoomMessage{true, u"服务器无法保存本局的成绩，房间已关闭。"});
                // The scores are not added to the totals and the hand is not announced, so players
                // see no result that the store lacks.
                it.close();
                return;
            }
            it.announceHand(scores, announcement);
            // `announceHand` may have closed the room after its last hand; the delayed dissolution
            // is then dropped.
            if (std::exchange(it.m_dissolvesAfterStoring, false) && !it.m_closed) {
                it.dissolve();
            }
        }
    });
}

void Room::announceHand(const PerSeat<i32>& scores, const GameMessage& announcement) {
    // The cost is reported to the owner with the first stored hand only. The owner must still be
    // seated, which holds because the owner's leaving closes the room.
    if (++m_finishedHands == 1) {
        m_seating.send(*m_seating.chairOf(m_info.ownerId), {kMainFrame, kSubCardsSpent},
                       RoomCards{m_terms.entry.cost});
    }
    // The totals are brought up to date before `sendTotals` reads them below.
    std::ranges::transform(m_totals, scores, m_totals.begin(), std::plus{});

    broadcastGame(announcement);
    if (isLastHand()) {
        broadcastGame(m_referee->roomEnd(false));
    }
    for (u16 chair = 0; chair < m_seating.chairs(); ++chair) {
        sendTotals(chair);
    }
    m_seating.setPlaying(false);

    if (!isLastHand()) {
        m_pausing = true;
        m_timers.after(kPauseBetweenHands, [this] { endPause(); });
        return;
    }
    // A vote may run on from one hand to the next, but the last hand settles it, and its result is
    // sent before the room closes.
    if (vote().running) {
        m_vote.end({false, kNoChair, u"牌局已经打完，无需解散。"});
    }
    close();
}

void Room::save(const PerSeat<i32>& scores, Bytes recording, std::function<void(bool stored)> done) {
    // Emptiness must be tested before the recording is moved into the entry. Only the entry of a
    // vote carries the agreements; for a played hand they stay false.
    const PerSeat<bool> agreed = recording.empty() ? vote().agreed : PerSeat<bool>{};
    // `announceHand` counts a hand only after it is stored. While the third is saved the count is
    // still 2, which gives inning 3; a dissolution after three hands is entered as 4.
    HandEntry hand{.inning = static_cast<u16>(m_finishedHands + 1), .recording = std::move(recording)};
    for (u16 chair = 0; chair < m_seating.chairs(); ++chair) {
        hand.seats.push_back({m_seating[chair]->player.userId, scores[chair], agreed[chair]});
    }
    // Set when the work is handed over, not when it succeeds, so a later `save` takes the other
    // branch and relies on the id from the first.
    const bool isFirst = !std::exchange(m_isInStore, true);
    // Only the store's thread touches the id, one piece of work after another.
    m_services.store.later(
        [&store = m_services.store, id = m_storedId, entry = m_terms.entry, hand = std::move(hand), isFirst] {
            try {
                if (isFirst) {
                    *id = store.addFirstHand(entry, hand);
                } else {
                    store.addHand(*id, hand);
                }
            } catch (const std::runtime_error& error) {
                QDLog::error("cannot store a hand of room {}: {}", entry.number, error.what());
                // Logging does not settle the failure: it is thrown on to whatever runs the work.
                throw;
            }
        },
        std::move(done));
}

} // namespace servers
