#include "servers/sessions/Doorkeeper.h"

namespace servers {
namespace {

constexpr Seconds kHour = 3600;

} // namespace

void Doorkeeper::signedIn(u32 userId, u32 address) {
    m_sessions[userId] = {address, m_now};
}

bool Doorkeeper::admits(u32 userId, u32 address) {
    const auto found = m_sessions.find(userId);
    if (found == m_sessions.end()) {
        return false;
    }
    Session& session = found->second;
    if (m_now - session.lastUse > m_limits.signInLifetime) {
        m_sessions.erase(found);
        return false;
    }
    if (session.address != address) {
        return false;
    }
    session.lastUse = m_now;
    return true;
}

bool Doorkeeper::mayAddGuest(u32 address) {
    std::deque<Seconds>& made = m_guestsMade[address];
    while (!made.empty() && m_now - made.front() >= kHour) {
        made.pop_front();
    }
    if (made.size() >= m_limits.newGuestsPerHour) {
        return false;
    }
    made.push_back(m_now);
    return true;
}

bool Doorkeeper::mayOpenRoom(u32 address, const std::function<bool(u32, u32)>& isOpen) {
    std::vector<OpenedRoom>& rooms = m_roomsOpened[address];
    std::erase_if(rooms, [&](const OpenedRoom& room) { return !isOpen(room.number, room.ownerId); });
    return rooms.size() < m_limits.openRooms;
}

void Doorkeeper::openedRoom(u32 address, u32 number, u32 ownerId) {
    m_roomsOpened[address].push_back({number, ownerId});
}

} // namespace servers
