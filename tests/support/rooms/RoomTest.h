#pragma once

#include "tests/support/client/ClientTest.h"

#include <set>

namespace test {

/// What the whole-room tests of all games share: one person, on the real client, among computer players.
class RoomTest : public ClientTest {
protected:
    /// The frame while nothing is asked of the player.
    static constexpr Seconds kLongFrame = 0.25;
    /// No table stands still for longer while everybody is willing to move.
    static constexpr Seconds kStall = 20;

    /// From the lobby to a new table whose games follow from `seed`. Of the options named by their captions
    /// those in `ticked` end up ticked and those in `cleared` do not.
    void openRoom(u16 kind, u32 seed, const std::vector<std::string>& ticked = {},
                  const std::vector<std::string>& cleared = {});

    /// The next room is dealt from `seed`, computers fill it, and each of its moments is new.
    void prepareRoom(u32 seed);

    /// Lets the client read what the servers have sent, without any time passing.
    void catchUp();

    /// Goes to the background for a moment and comes back to a new table scene.
    void leaveAndReturn();

    /// The same trip where no game is going on: the screen has to stay, and nothing may reconnect.
    void leaveAndFind(const engine::Node& screen);

    /// True the first time in a room that it is asked about `moment`; that time it also saves a screenshot,
    /// whose name holds the room's seed.
    bool firstTime(const std::string& moment);

    u16 ownChair() const;

private:
    std::set<std::string> m_moments;
    u32 m_seed = 0;
};

} // namespace test
