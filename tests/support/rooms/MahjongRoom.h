#pragma once

#include "Classes/Mahjong/GameScene.h"
#include "servers/mahjong/ComputerPlayer.h"
#include "servers/mahjong/MahjongReferee.h"
#include "tests/support/rooms/RoomTest.h"

namespace test {

/// A scripted mahjong player. The referee's own advice says what to do; it is done by touching what is
/// visible.
class MahjongRoom : public virtual RoomTest {
protected:
    using Move = ::servers::mahjong::Move;
    using Phase = Mahjong::Phase;

    MahjongRoom();

    /// Plays until `isDone`, and compares the screen with the server whenever the table is at rest.
    void playUntil(const std::function<bool()>& isDone);

    /// Plays the room to its end and closes its result.
    void playToTheLobby();

    void expectTheServersTable();

    /// Goes to the background and back at `moment`. If nothing happened meanwhile, the table comes back as it
    /// was left (a hand's end, the deal's fly-in and what was moving are not in the snapshot).
    void wanderOffAt(const std::string& moment);

    /// Where each seat's rows and panel stand on the screen; not their length, since after a peng a snapshot
    /// shows no tile apart.
    std::string rowsOnScreen();

    /// From the lobby, after a room: its last hand's playback has to end on the table that the server had.
    void watchLastHand(u16 kind);

    Mahjong::GameScene& scene() const { return *shown<Mahjong::GameScene>(); }
    const ::servers::mahjong::MahjongReferee& referee();
    const ::servers::mahjong::HandState& state() { return referee().state(); }

    /// Whether the server waits for the player and the screen offers the move.
    bool isAsked();

    /// Moves to make, once play has begun, before the advice is followed.
    std::deque<Move> script;
    /// Whether the player does as advised with an offer, or passes.
    std::function<bool()> takesOffer = [] { return true; };
    /// Whether to go to the background and back the first time that each phase is seen.
    bool wandersOff = false;

private:
    std::string currentMoment();
    Move nextMove();
    void move();
    void make(const Mahjong::CMD_C_DispathThreeCard& swap);
    void make(const Mahjong::CMD_C_DingQue& choice);
    void make(const Mahjong::CMD_C_OutCard& discard);
    void make(const Mahjong::CMD_C_OperateCard& answer);

    int m_discards = 0;
    std::vector<std::string> m_lastHand; ///< By chair; it outlives the room, which closes with that hand.
};

} // namespace test
