/*
 * Checks the game link from joining a room to the end of the connection, with the test playing the
 * server. Each test logs on through LinkTest, sends commands as raw bytes, then looks at the
 * message boxes, the loading sign and the places navigation went to. The current scene, set
 * through setScene(), decides where the player is led once a box is confirmed. After a refusal the
 * connection is closed, so a test that goes on has to log on again.
 */
#include "Classes/Global/SenceManager.h"
#include "QDCore/QDTools.h"
#include "core/message/QDMessageMGT.h"
#include "tests/Classes/PlatForm/LinkTest.h"

using namespace protocol;
using test::hex;
using test::Lines;

namespace {

struct GameLink : test::LinkTest {
    static void setScene(SenceStatus sence) { SenceManager::GetInstance()->SetCurrentSence(sence); }

    void askToJoin() {
        ASSERT_TRUE(game.JoinRoom(encode(RoomAddress{123456, gameAddress()})));
        logOnToGame();
        // 123456 is 0x1E240, sent with its lowest byte first.
        EXPECT_EQ(request(gameServer, {3, 501}), hex("40 e2 01 00"));
    }
};

TEST_F(GameLink, AJoinedRoomOpensItsTable) {
    CGlobalData::GetInstance()->SetThirdLogin(true);
    askToJoin();
    EXPECT_EQ(roomLogon.userId, kMe);
    // With a third-party login the password sent is the hash of the temporary password from the
    // settings.
    EXPECT_EQ(QDTools::UnicodeToUTF8(roomLogon.password), QDTools::md5Hex(settings().temporaryPassword));
    // A result of 0 opens the table; the refusals tested below carry other values.
    send(gameServer, {3, 503}, hex("00*8"));
    EXPECT_EQ(navigation.went, Lines{"table 40203"});
    EXPECT_FALSE(isLoading());

    const auto refusal = test::expectAssertion("ConnectToRoom");
    // Bodies of 71 and 73 bytes are both turned down before any connection is tried.
    EXPECT_FALSE(game.JoinRoom(hex("00*71")));
    EXPECT_FALSE(game.JoinRoom(hex("00*73")));
}

TEST_F(GameLink, EveryRefusalIsShownAndClosesTheConnection) {
    // The text after the first four bytes is UTF-16: it may run to the end of the body without a
    // terminator, as in "No", but stops at the first zero, as in "N". Code 9 has no text, so no
    // box appears, yet the connection still closes.
    const std::vector<std::tuple<TCP_Command, std::string, Lines>> cases{
        {{1, 101}, "00*4 4e 00 6f 00", {"No"}},
        {{3, 103}, "00*4 4e 00 00 00 6f 00", {"N"}},
        {{3, 502}, "00*4 01 00*3", {lookUp("@roomfull")}},
        {{3, 502}, "00*4 02 00*3", {lookUp("@notenoughcard")}},
        {{3, 502}, "00*4 09 00*3", {}},
        {{3, 503}, "00*4 03 00*3", {lookUp("@roomfull1")}},
        {{3, 503}, "00*4 02 00*3", {lookUp("@nothaveroom")}}};
    for (const auto& [command, body, boxes] : cases) {
        askToJoin();
        send(gameServer, command, hex(body));
        expectEnded(game, boxes);
    }
    setScene(SenceStatus::Hall);
    // In the hall the player is already where a refusal would lead, so confirming goes nowhere.
    confirm();
    EXPECT_EQ(navigation.went, Lines{});
}

TEST_F(GameLink, EveryMalformedMessageBreaksTheConnection) {
    // Several bodies miss their length by little: {1, 100} has 9 bytes where the logon sends 8,
    // and {100, 305} has 3 instead of 2. The {100, 200} body announces two characters but carries
    // one.
    const std::vector<std::pair<TCP_Command, std::string>> cases{
        {{1, 100}, "00*9"},  {{1, 101}, "00*3"},  {{2, 101}, "00*9"},   {{2, 9}, "00*10"},
        {{3, 100}, "00*77"}, {{3, 101}, "00*55"}, {{3, 102}, "00*10"},  {{3, 103}, ""},
        {{3, 502}, "00*7"},  {{3, 503}, "00*9"},  {{3, 9}, ""},         {{100, 100}, "00"},
        {{100, 303}, ""},    {{100, 304}, "00"},  {{100, 305}, "00*3"}, {{100, 200}, "00 00 02 00 41 00"},
        {{100, 9}, ""}};
    for (const auto& [command, body] : cases) {
        SCOPED_TRACE(fmt::format("{}/{}", command.wMainCmdID, command.wSubCmdID));
        sitDown();
        // Declared after sitDown(), so that it covers the malformed message and not the logon
        // before it.
        const auto refusal = test::expectAssertion();
        send(gameServer, command, hex(body));
        expectEnded(game, {lookUp("@netError")});
    }
}

TEST_F(GameLink, WithNoTableAndNothingToDoTheGameHasFinished) {
    setScene(SenceStatus::BackGround);
    game.ConnectSoon(gameAddress());
    advance(0.15);
    accept(gameServer);
    // Ends the logon without the table layout and user record that logOnToGame() would send first.
    send(gameServer, {1, 102}); // even the player's own record is missing
    expectEnded(game, {lookUp("@gameisfinish")});
    confirm();
    EXPECT_EQ(navigation.went, Lines{"lobby fade"});
}

TEST_F(GameLink, ARefusedReturnFromTheBackgroundLeadsToTheLogonScene) {
    setScene(SenceStatus::BackGround);
    askToJoin();
    send(gameServer, {1, 101}, encode(ServerText{0, u"No"}));
    expectEnded(game, {"No"});
    confirm();
    EXPECT_EQ(navigation.went, Lines{"logon fade"});
}

TEST_F(GameLink, ATableThatIsShowingIsRefreshedInsteadOfOpened) {
    setScene(SenceStatus::Game);
    game.ConnectSoon(gameAddress());
    logOnToGame({1, 0, kUserPlaying});
    // The same request a newly created table makes, here sent for the one already on screen.
    EXPECT_EQ(request(gameServer, {100, 1}), hex("00*9"));
    EXPECT_EQ(navigation.went, Lines{});
}

TEST_F(GameLink, ALostConnectionDropsTheUsersAndLeadsToTheLogonScene) {
    sitDown();
    setScene(SenceStatus::Game);
    options.SetFirstSwitchToLogonScene(true);
    gameServer.close();
    step();
    expectEnded(game, {lookUp("@disconnect")});
    EXPECT_EQ(game.GetUsers().GetMeUserItem(), nullptr);
    // All three chairs of table 1 are free again, including the player's.
    EXPECT_EQ(game.GetUsers().GetTables().GetNullChairCount(1).count, 3);
    confirm();
    EXPECT_EQ(navigation.went, Lines{"logon fade"});
    EXPECT_FALSE(options.IsFirstSwitchToLogonScene());

    // Called directly, so that the time-out text can be checked without waiting for a real one.
    game.OnEventTCPSocketShut(0, engine::CloseReason::kConnectTimedOut, nullptr);
    expectEnded(game, {lookUp("@timeOut")});
}

TEST_F(GameLink, NewsCardsAndTheRoomsLastWord) {
    sitDown();
    player.roomCards = 3;
    send(gameServer, {100, 304}, hex("05 00"));
    send(gameServer, {100, 305}, hex("02 00"));
    EXPECT_EQ(player.roomCards, 2u);

    // A character count of 2 at the third byte, then "Hi" in UTF-16.
    send(gameServer, {100, 200}, hex("00 00 02 00 48 00 69 00"));
    send(gameServer, {100, 303}, encode(RoomMessage{false, u"Stay"}));
    EXPECT_EQ(takeMessageBoxes(), Lines{"Stay"});
    confirm();
    // With the flag set, the connection ends and the lobby opens; the message before had it unset
    // and left the link up. The box is taken before confirm(), so expectEnded() finds none.
    send(gameServer, {100, 303}, encode(RoomMessage{true, u"Go"}));
    EXPECT_EQ(takeMessageBoxes(), Lines{"Go"});
    confirm();
    expectEnded(game, {});
    EXPECT_EQ(navigation.went, (Lines{"news Hi", "lobby fade"}));
}

TEST_F(GameLink, SittingDownByItselfPrefersCompany) {
    {
        // Nothing is connected yet, so sending asserts, but the call still returns true and shows
        // the loading sign. The sign is switched off by hand, since no answer will come.
        const auto unsent = test::expectAssertion("SendData");
        EXPECT_TRUE(game.SendUserActionSitDown(0, 0));
        EXPECT_TRUE(isLoading());
        QDMessageMGT::GetInstance()->setNetWorkLoading(false);
    }

    sitDown(2);
    EXPECT_TRUE(game.AutoSitDown());
    // Table 1, chair 1: the seat next to the player, although table 0 is entirely empty.
    EXPECT_EQ(request(gameServer, {3, 3}), hex("01 00 01 00 00*66"));
    EXPECT_TRUE(isLoading());

    // Either flag alone rules a table out, so with one set on each table there is nowhere left to
    // sit.
    game.GetUsers().GetTables().SetTableStatus(0, false, true, 0);
    game.GetUsers().GetTables().SetTableStatus(1, true, false, 0);
    EXPECT_FALSE(game.AutoSitDown());
    EXPECT_EQ(takeMessageBoxes(), Lines{lookUp("@usersiterror_50")});
    EXPECT_FALSE(isLoading());
}

} // namespace
