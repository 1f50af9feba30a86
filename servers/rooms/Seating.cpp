/*
 * Holds the seats of one table and passes each change on to the clients that watch it. A change is
 * stored first and announced afterwards, because the message is built from the stored seat.
 * Everything sent ends in sendBytes, which drops it for a chair that is not watching; introduceTo
 * makes a chair watch and connect stops it.
 */
#include "servers/rooms/Seating.h"

#include "QDCore/QDTools.h"
#include "protocol/Room.h"

namespace servers {

using namespace protocol;

std::optional<u16> Seating::chairOf(u32 userId) const {
    return find([userId](const Seat& seat) { return seat.player.userId == userId; });
}

std::optional<u16> Seating::emptyChair() const {
    const auto empty = std::ranges::find_if(m_seats, [](const auto& seat) { return !seat; });
    return empty == m_seats.end() ? std::nullopt : std::optional(static_cast<u16>(empty - m_seats.begin()));
}

bool Seating::allReady() const {
    // One empty chair is enough to make this false.
    return std::ranges::all_of(m_seats, [](const auto& seat) { return seat && seat->isReady; });
}

u8 Seating::statusOf(u16 chair) const {
    // The chair must be taken. Offline outranks playing, and playing outranks ready; a computer
    // has no connection either, but never counts as offline.
    const Seat& seat = *m_seats[chair];
    if (!seat.isComputer && !seat.connection) {
        return kUserOffline;
    }
    if (m_playing) {
        return kUserPlaying;
    }
    return seat.isReady ? kUserReady : kUserSeated;
}

void Seating::take(u16 chair, Seat seat) {
    m_seats[chair] = std::move(seat);
    broadcast({kMainFrame, kSubTableUserEnter}, describe(chair));
}

void Seating::vacate(u16 chair) {
    // Announced before the reset, since the message needs the user id and status of the seat.
    announce(kSubTableUserLeave, chair);
    m_seats[chair].reset();
}

void Seating::connect(u16 chair, Connection* connection) {
    Seat& seat = *m_seats[chair];
    seat.connection = connection;
    // Cleared before the announcement, so the chair itself does not receive it. A player who goes
    // offline keeps the last known address.
    seat.isWatching = false;
    seat.isReady = false;
    if (connection) {
        seat.ipAddress = connection->ipAddress();
    }
    announce(kSubTableUserStatus, chair);
}

void Seating::setReady(u16 chair) {
    m_seats[chair]->isReady = true;
    announce(kSubTableUserStatus, chair);
}

void Seating::setPlaying(bool playing) {
    m_playing = playing;
    // Every chair must be taken by now. The new m_playing is already set because statusOf reads it
    // for each announcement.
    for (u16 chair = 0; chair < chairs(); ++chair) {
        m_seats[chair]->isReady = false;
        announce(kSubTableUserStatus, chair);
    }
}

void Seating::introduceTo(u16 chair) {
    // Set first, or send would drop the introductions. With four chairs, chair 2 is shown 2, 3, 0
    // and 1.
    m_seats[chair]->isWatching = true;
    for (u16 step = 0; step < chairs(); ++step) {
        if (const auto other = static_cast<u16>((chair + step) % chairs()); m_seats[other]) {
            send(chair, {kMainFrame, kSubTableUserEnter}, describe(other));
        }
    }
}

void Seating::sendBytes(u16 chair, TCP_Command command, ByteView data) const {
    if (const auto& seat = m_seats.at(chair); seat && seat->isWatching) {
        seat->connection->sendBytes(command, data);
    }
}

void Seating::broadcastBytes(TCP_Command command, ByteView data) const {
    for (u16 chair = 0; chair < chairs(); ++chair) {
        sendBytes(chair, command, data);
    }
}

tagTableUserInfo Seating::describe(u16 chair) const {
    const Seat& seat = *m_seats[chair];
    return {.userId = seat.player.userId,
            .gameId = seat.player.gameId(),
            .nickname = QDTools::UTF8ToUnicode(seat.player.profile.nickname),
            .iconUrl = seat.player.profile.avatarUrl,
            .ipAddress = seat.ipAddress,
            .gender = seat.player.profile.gender,
            .table = kOwnTable,
            .chair = chair,
            .status = statusOf(chair)};
}

void Seating::announce(u16 sub, u16 chair) const {
    broadcast({kMainFrame, sub}, TableUserStatus{m_seats[chair]->player.userId, chair, statusOf(chair)});
}

} // namespace servers
