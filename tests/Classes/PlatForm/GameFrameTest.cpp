/*
 * Checks how a table scene built on CGameFrameEngine exchanges messages with the game server and
 * runs its clocks. The server is played by hand: a test sends raw commands, the frame turns them
 * into OnEvent calls, and NotingTable writes each call down as a line of text. Tests compare those
 * lines, in order, with what take() returns, and read the table's own requests back at the server.
 * open() has to come first, since it logs the player on and creates the table.
 */
#include "Classes/PlatForm/GameFrameEngine.h"
#include "core/message/QDMessageMGT.h"
#include "protocol/Table.h"
#include "tests/Classes/PlatForm/LinkTest.h"

using namespace protocol;
using test::hex;
using test::Lines;

namespace {

/// A table that notes what it is told. It refuses game messages that have a body.
struct NotingTable : CGameFrameEngine {
    using CGameFrameEngine::CGameFrameEngine;

    // note() stands on the left of && so that a refused message is written down too.
    bool OnEventGameMessage(u16 sub, ByteView body) override { return note("game", sub) && body.empty(); }
    bool OnEventSceneMessage(u8 status, bool lookOn, ByteView) override {
        return note("scene", status, lookOn);
    }
    void OnEventUserEnter(IClientTableUserItem* user, bool) override { note("enter", user->GetUserID()); }
    void OnEventUserLeave(IClientTableUserItem* user, bool) override { note("leave", user->GetUserID()); }
    void OnEventUserStatus(IClientTableUserItem* user, bool) override {
        note("status", user->GetUserStatus());
    }
    void OnEventCustomScore(IClientTableUserItem*, int score) override { note("score", score); }
    // The note puts the id before the seconds left, unlike the parameters: chair 1, id 7 and 0
    // seconds give "clock 1 7 0".
    bool OnEventGameClockInfo(u16 chair, u32 left, u16 id) override { return note("clock", chair, id, left); }
    bool OnEventGameClockKill(u16 chair, u16 id, bool timedOut) override {
        note("kill", chair, id, timedOut);
        // The flag is cleared before the nested kill, because that kill calls this method again
        // and would otherwise recurse without end.
        if (std::exchange(killsAllOnKill, false)) {
            KillGameClock(kAllClocks);
        }
        return true;
    }

    // Appends each value after a space, and returns true so that handlers can return its result
    // directly.
    bool note(std::string line, auto... values) {
        notes.push_back((line + ... + fmt::format(" {}", values)));
        return true;
    }
    // Empties the list as well, so each call yields only what happened since the one before.
    Lines take() { return std::exchange(notes, {}); }

    Lines notes;
    bool killsAllOnKill = false;
};

struct Frame : test::LinkTest {
    void open(u16 kind = kKindLandlord, u16 chairs = 3) {
        sitDown(chairs);
        table = show(engine::create<NotingTable>(kind));
        // A new table asks for its scene by itself; reading that request here keeps it out of the
        // way of later request() calls.
        EXPECT_EQ(request(gameServer, {100, 1}), hex("00*9"));
    }

    void enter(u32 userId, u16 chair) {
        send(gameServer, {100, 250}, encode(tagTableUserInfo{.userId = userId, .table = 1, .chair = chair}));
    }

    std::vector<u16> seats() const {
        std::vector<u16> seats;
        for (u16 chair = 0; chair < table->GetLimits().chairs; ++chair) {
            seats.push_back(table->SwitchViewChairID(chair));
        }
        return seats;
    }

    NotingTable* table = nullptr;
};

TEST_F(Frame, CarriesATablesMessagesBothWaysUntilThePlayerLeaves) {
    options.SetFinishGame(true);
    open();
    EXPECT_FALSE(options.IsFinishGame());
    enter(kMe, 2);
    enter(8, 0);
    // The player's own chair 2 is turned to view 1, and the others follow in order: chair 0 to
    // view 2, chair 1 to view 0.
    EXPECT_EQ(seats(), (std::vector<u16>{2, 0, 1}));
    // The first byte, 0x65, is the status 101 that the scene message then reports.
    send(gameServer, {100, 100}, hex("65 00"));
    send(gameServer, {100, 101});
    send(gameServer, {200, 107});
    send(gameServer, {100, 251}, hex("00*4 00 00 06 00"));
    // Chair 0 followed by a little-endian 32-bit score: fe ff ff ff is -2.
    send(gameServer, {100, 300}, hex("00 00 fe ff ff ff"));
    send(gameServer, {100, 252}, hex("00*8"));
    EXPECT_EQ(table->take(), (Lines{"enter 7", "enter 8", "scene 101 false", "game 107", "status 6",
                                    "score -2", "leave 8"}));
    EXPECT_EQ(table->GetTableUserItem(0), nullptr);

    table->SendSocketData(kSubDismissAnswer, CMD_C_DismissAnswer{true});
    table->SendExitGame();
    EXPECT_EQ(request(gameServer, {200, 11}), hex("01"));
    // Table 1, chair 2 and a final flag of 1.
    EXPECT_EQ(request(gameServer, {3, 4}), hex("01 00 02 00 01"));

    // This time the chair is 2, the player's own, so the link ends and the lobby opens instead of
    // a "leave" note.
    send(gameServer, {100, 252}, hex("00*4 02 00 00 00"));
    EXPECT_EQ(navigation.went, Lines{"lobby fade"});
    expectEnded(game, {});
    EXPECT_TRUE(table->SendSocketData(1));
}

TEST_F(Frame, ARefusedMessageIsReportedAndThePlayGoesOn) {
    open(kKindBloodBattle, 4);
    enter(kMe, 0);
    // With four chairs the player's own view is 2, not 1 as with three.
    EXPECT_EQ(seats(), (std::vector<u16>{2, 3, 0, 1}));
    const auto refusals = test::expectAssertion();
    // The first case is refused by NotingTable because it has a body. Among the others, chair 1 is
    // empty, chair ff ff does not exist, and the 7 and 5 byte bodies are one byte short.
    const std::vector<std::pair<TCP_Command, std::string>> cases{
        {{200, 5}, "00"},     {{100, 250}, "00*349"},           {{100, 251}, "00*4 01 00*3"},
        {{100, 252}, "00*7"}, {{100, 252}, "00*4 ff ff 00 00"}, {{100, 300}, "00*5"}};
    for (const auto& [command, body] : cases) {
        send(gameServer, command, hex(body));
        EXPECT_EQ(takeMessageBoxes(),
                  Lines{fmt::format("net work error, shutdown network!!! main = {}, sub = {}",
                                    command.wMainCmdID, command.wSubCmdID)});
    }
    // Four chairs are numbered 0 to 3, so chair 4 is out of range even for the player.
    enter(8, 4);
    enter(kMe, 4);
    EXPECT_EQ(table->take(), (Lines{"enter 7", "game 5"}));
    EXPECT_TRUE(game.IsConnected());
}

TEST_F(Frame, AtATableWithoutChairsNobodyIsSeatedAndOnlyTheSceneIsTold) {
    const auto refusals = test::expectAssertion();
    open(kKindLandlord, 0);
    enter(kMe, 0);
    send(gameServer, {100, 101});
    send(gameServer, {200, 1});
    EXPECT_EQ(table->take(), Lines{"scene 0 false"});
    EXPECT_EQ(table->SwitchViewChairID(0), kNoChair);
    EXPECT_FALSE(table->SendUserReady());
}

TEST_F(Frame, AClockCountsToZeroAndIsKilledAPulseLater) {
    open();
    table->SetGameClock(1, 7, 9);
    // Setting the same chair and id again replaces the clock: 9 seconds become 1, and only one
    // clock 7 ticks.
    table->SetGameClock(1, 7, 1);
    table->SetGameClock(2, 8, 2);
    table->take();
    advance(1);
    EXPECT_EQ(table->take(), (Lines{"clock 1 7 0", "clock 2 8 1"}));
    // Clock 7 already stood at 0, so this second kills it as timed out while clock 8 gets its own
    // step at 0.
    advance(1);
    EXPECT_EQ(table->take(), (Lines{"kill 1 7 true", "clock 2 8 0"}));
    advance(5);
    EXPECT_EQ(table->take(), Lines{"kill 2 8 true"});
}

TEST_F(Frame, ClocksAreKilledFromTheLastAlsoWhileTheSceneKillsThem) {
    open();
    const auto startThree = [&] {
        for (u16 chair = 0; chair < 3; ++chair) {
            table->SetGameClock(chair, 7, 0);
        }
        table->take();
    };
    startThree();
    // No clock has id 8, so this does nothing. The next call takes chair 1 alone, and the last one
    // takes chairs 2 and 0, in that order.
    table->KillGameClock(8);
    table->KillGameClock(7, 1);
    table->KillGameClock(7);
    EXPECT_EQ(table->take(), (Lines{"kill 1 7 false", "kill 2 7 false", "kill 0 7 false"}));

    startThree();
    table->killsAllOnKill = true;
    table->KillGameClock(7);
    // Killing all clocks is told once, with 65535 for both chair and id. The outer kill then has
    // to find nothing left for chairs 1 and 0.
    EXPECT_EQ(table->take(), (Lines{"kill 2 7 false", "kill 65535 65535 false"}));

    startThree();
    table->killsAllOnKill = true;
    advance(2);
    // Running out starts from the first clock, unlike a kill by id, so chair 0 is told before the
    // nested kill removes the rest.
    EXPECT_EQ(table->take(), (Lines{"kill 0 7 true", "kill 65535 65535 false"}));
}

TEST_F(Frame, ATableThatReplacesAnotherKeepsTheMessagesWhenTheOldOneGoes) {
    open();
    const auto secondFrame = test::expectAssertion("CGameFrameEngine");
    const auto next = engine::create<NotingTable>(kKindLandlord);
    enter(kMe, 0);
    // The message went to the newer table although the old one is still showing.
    EXPECT_EQ(table->take(), Lines{});

    show(next);
    step();
    EXPECT_EQ(CGameFrameEngine::GetIntance(), next.get());
    EXPECT_EQ(next->GetMeChairID(), 0);
    // The reset is only posted here; it takes effect in the following step().
    QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_FRAME, LOCAL_CMD_RESET_FRAME);
    step();
    EXPECT_EQ(next->GetMeChairID(), kNoChair);
}

} // namespace
