/*
 * Remembers sign-ins by user and guests, missed rooms and opened rooms by address, all in memory
 * and on a clock that moves only with advance. Misses noted by missedRoom make pauseBeforeFinding
 * hand out turns, and answerAboutRoom holds an answer back until its turn.
 */
#include "servers/sessions/Doorkeeper.h"

#include "QDCore/QDTools.h"
#include "servers/Refusals.h"

#include <utility>

namespace servers {
namespace {

constexpr Seconds kHour = 3600;

/// How many of `times` lie within the hour before `now`; it forgets the older ones.
std::size_t withinHour(std::deque<Seconds>& times, Seconds now) {
    // The times are in ascending order, so the search stops at the first one young enough. One
    // noted at 0 is dropped at exactly 3600.
    while (!times.empty() && now - times.front() >= kHour) {
        times.pop_front();
    }
    return times.size();
}

} // namespace

void Doorkeeper::signedIn(u32 userId, u32 address) {
    m_sessions[userId] = {address, now()};
}

bool Doorkeeper::admits(u32 userId, u32 address) {
    const auto found = m_sessions.find(userId);
    if (found == m_sessions.end()) {
        return false;
    }
    Session& session = found->second;
    if (now() - session.lastUse > m_limits.signInLifetime) {
        m_sessions.erase(found);
        return false;
    }
    // A wrong address neither renews nor ends the session.
    if (session.address != address) {
        return false;
    }
    session.lastUse = now();
    return true;
}

bool Doorkeeper::mayAddGuest(u32 address) {
    std::deque<Seconds>& made = m_guestsMade[address];
    // A refused attempt is not recorded, so trying again does not lengthen the wait.
    if (withinHour(made, now()) >= m_limits.newGuestsPerHour) {
        return false;
    }
    made.push_back(now());
    return true;
}

Seconds Doorkeeper::pauseBeforeFinding(u32 address) {
    const auto missed = m_roomsMissed.find(address);
    if (missed == m_roomsMissed.end() || withinHour(missed->second, now()) < m_limits.missedRoomsPerHour) {
        return 0;
    }
    Seconds& turn = m_nextAnswer[address];
    // Each call takes up a turn. With a pace of 5 at time 100, the first call waits 5 and a second
    // at the same moment waits 10; after a quiet spell the count starts from now.
    turn = std::max(turn, now()) + m_limits.missedRoomPace;
    return turn - now();
}

void Doorkeeper::answerAboutRoom(u32 address, u32 number, TimerId& pending, std::function<void()> answer) {
    cancel(std::exchange(pending, 0));
    if (const Seconds pause = pauseBeforeFinding(address)) {
        refused("a quick answer about room {} from {}", number, QDTools::cvtAddressToStr(address));
        pending = after(pause, [&pending, answer = std::move(answer)] {
            // Cleared before the answer runs, because the answer may store a new id there. The
            // variable behind `pending` must outlive the timer.
            pending = 0;
            answer();
        });
    } else {
        answer();
    }
}

void Doorkeeper::missedRoom(u32 address) {
    m_roomsMissed[address].push_back(now());
}

std::optional<Seconds> Doorkeeper::untilNextCall() const {
    const auto due = m_timers.nextDue();
    return due ? std::optional(*due - m_timers.now()) : std::nullopt;
}

bool Doorkeeper::mayOpenRoom(u32 address, const std::function<bool(u32, u32)>& isOpen) {
    std::vector<OpenedRoom>& rooms = m_roomsOpened[address];
    // The owner is passed along because a number can be drawn again for someone else's room.
    std::erase_if(rooms, [&](const OpenedRoom& room) { return !isOpen(room.number, room.ownerId); });
    return rooms.size() < m_limits.openRooms;
}

void Doorkeeper::openedRoom(u32 address, u32 number, u32 ownerId) {
    m_roomsOpened[address].push_back({number, ownerId});
}

} // namespace servers
