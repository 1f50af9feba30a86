#pragma once

#include "tests/support/hostile/Vandal.h"
#include "tests/support/rooms/LandlordRoom.h"
#include "tests/support/rooms/MahjongRoom.h"

namespace test {

/// Has the scripted players play through a wiretap, for a vandal to make copies of what was said. The process
/// reaches no host but its own servers, whatever address a damaged message names.
class HostileTest : public MahjongRoom, public LandlordRoom {
protected:
    HostileTest() { wire.attachTo(*servers); }
    ~HostileTest() override;

    /// From the lobby and back: a whole room, with trips to the background.
    void playWholeRoom(u16 kind);

    /// From the lobby and back: a room with every kind of chat, dissolved by a vote in its first hand.
    void talkAndDissolve(u16 kind);

    /// Ends the recording. From here on assertion lines are expected; a caught exception is not.
    void beginAttack();

    /// The packets of the recording that `isWanted` accepts.
    static Traffic select(const Traffic& traffic, const std::function<bool(const Packet&)>& isWanted);

    /// Whether the packet belongs to a table, rather than to the way there.
    static bool isTableTalk(const Packet& packet);

    Wiretap wire;
    Vandal vandal;
    long damaged = 0; ///< Messages that were delivered damaged or out of place; printed at the end.
};

/// A test for each game.
class HostileGameTest : public HostileTest, public testing::WithParamInterface<u16> {
public:
    static std::string nameOf(const testing::TestParamInfo<u16>& game);
};

} // namespace test
