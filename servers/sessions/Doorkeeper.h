#pragma once

#include "servers/Options.h"
#include "servers/table/Timers.h"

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

    /// How long the address waits for its next answer about a room: nothing while it has tried fewer numbers
    /// within the hour than it may, and beyond that its turn, the answers a pace apart. So nobody can try the
    /// numbers one by one until a room answers, and a room that is open is never reported missing.
    Seconds pauseBeforeFinding(u32 address);

    /// Gives the answer about room `number` to `address` now, or when its turn comes (see
    /// pauseBeforeFinding), which is logged. The answer that `pending` still waits for is dropped: one
    /// question at a time. `pending` holds the new one until it is given; its owner cancels it as it ends.
    void answerAboutRoom(u32 address, u32 number, TimerId& pending, std::function<void()> answer);

    /// Counts a number tried that no open room has against the address.
    void missedRoom(u32 address);

    /// Calls `call` after `delay` on this clock: an answer that waits its turn.
    TimerId after(Seconds delay, std::function<void()> call) {
        return m_timers.after(delay, std::move(call));
    }
    void cancel(TimerId id) { m_timers.cancel(id); }
    std::optional<Seconds> untilNextCall() const;

    /// Whether the address holds fewer rooms than it may. `isOpen(number, ownerId)` says which of the rooms
    /// that it opened are still open.
    bool mayOpenRoom(u32 address, const std::function<bool(u32 number, u32 ownerId)>& isOpen);
    void openedRoom(u32 address, u32 number, u32 ownerId);

    void advance(Seconds elapsed) { m_timers.advance(elapsed); }

private:
    Seconds now() const { return m_timers.now(); }

    struct Session {
        u32 address = 0;
        Seconds lastUse = 0;
    };
    struct OpenedRoom {
        u32 number = 0;
        u32 ownerId = 0;
    };

    const Limits& m_limits;
    Timers m_timers;                                      ///< And the clock.
    std::map<u32, Session> m_sessions;                    ///< By user id.
    std::map<u32, std::deque<Seconds>> m_guestsMade;      ///< By address: when, the oldest first.
    std::map<u32, std::deque<Seconds>> m_roomsMissed;     ///< Likewise.
    std::map<u32, Seconds> m_nextAnswer;                  ///< By address: the turn of its next slowed answer.
    std::map<u32, std::vector<OpenedRoom>> m_roomsOpened; ///< By address.
};

} // namespace servers
