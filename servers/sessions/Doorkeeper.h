#pragma once

#include "servers/Options.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace servers {

/// Remembers who signed in from where, and what each address has started. Its clock is the rooms'.
class Doorkeeper {
public:
    explicit Doorkeeper(const Limits& limits) : m_limits(limits) {}

    /// Begins the player's session at `address`. It ends the one before, wherever that was.
    void signedIn(u32 userId, u32 address);

    /// Whether the player's session is at `address` and has not expired. It makes it last longer.
    bool admits(u32 userId, u32 address);

    /// Counts a new guest of that address, unless it has made too many within the hour.
    bool mayAddGuest(u32 address);

    /// Whether the address may learn if a room of that number is open. Each number that is not counts against
    /// the address, so that nobody can try the numbers one by one until a room answers.
    bool mayFindRoom(u32 address, bool isOpen);

    /// Whether the address holds fewer rooms than it may. `isOpen(number, ownerId)` says which of the rooms
    /// that it opened are still open.
    bool mayOpenRoom(u32 address, const std::function<bool(u32 number, u32 ownerId)>& isOpen);
    void openedRoom(u32 address, u32 number, u32 ownerId);

    void advance(Seconds elapsed) { m_now += elapsed; }

private:
    struct Session {
        u32 address = 0;
        Seconds lastUse = 0;
    };
    struct OpenedRoom {
        u32 number = 0;
        u32 ownerId = 0;
    };

    const Limits& m_limits;
    Seconds m_now = 0;
    std::map<u32, Session> m_sessions;                    ///< By user id.
    std::map<u32, std::deque<Seconds>> m_guestsMade;      ///< By address: when, the oldest first.
    std::map<u32, std::deque<Seconds>> m_roomsMissed;     ///< Likewise.
    std::map<u32, std::vector<OpenedRoom>> m_roomsOpened; ///< By address.
};

} // namespace servers
