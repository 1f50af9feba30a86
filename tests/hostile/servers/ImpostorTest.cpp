#include "QDCore/QDTools.h"
#include "tests/servers/CoinToss.h"
#include "tests/support/LogWatch.h"

#include <fmt/core.h>

namespace test {
namespace {

using namespace protocol;
using namespace testing;

constexpr TCP_Command kLogon{kMainRoomLogon, kSubRoomLogon};
constexpr TCP_Command kLogonFailure{kMainRoomLogon, kSubRoomLogonFailure};
constexpr TCP_Command kLogonFinished{kMainRoomLogon, kSubRoomLogonFinished};
constexpr TCP_Command kRoomMessage{kMainFrame, kSubRoomMessage};
constexpr TCP_Command kRoomFound{kMainCreateRoom, kSubRoomFound};
constexpr TCP_Command kDirectoryText{kMainCreateRoom, kSubDirectoryText};

/// Another machine on the network, whose player knows everything that the others show: their names, their
/// user ids and the settings that ship with the game. It speaks only the protocol.
class Impostor : public ThreePlayers {
protected:
    static constexpr auto kAddress = "127.0.0.2";

    Impostor() {
        seatAll();
        startHand();
    }

    /// Logs on to the game server as that user, with the password that the client would send.
    bool logOnAs(u32 userId, bool asGuest = false, const std::string& from = kAddress) {
        const Settings& settings = servers.options().settings;
        Link link(servers, settings.gamePort, std::nullopt, from);
        const std::string digest = QDTools::md5Hex(asGuest ? "" : settings.temporaryPassword);
        link.send(kLogon, RoomLogon{.userId = userId, .password = QDTools::UTF8ToUnicode(digest)});
        link.sync();
        EXPECT_NE(link.has(kLogonFinished), link.has(kLogonFailure));
        return link.has(kLogonFinished);
    }

    /// Whether Bob still plays his own hand, undisturbed.
    bool bobPlaysOn() {
        bob.play(CoinToss::kClaim);
        return !bob.link().has(kRoomMessage) && bob.link().has(CoinToss::kHandEnd);
    }

    const Machine machine{kAddress, "the impostor's"};
};

TEST_F(Impostor, CannotSitInAnotherPlayersSeat) {
    const ExpectedLog refusals("refused a game-server logon for user");
    EXPECT_FALSE(logOnAs(bob.user().userId));

    const Peer guest(servers, u"", machine);
    EXPECT_FALSE(logOnAs(bob.user().userId, true));
    EXPECT_FALSE(logOnAs(bob.user().userId));
    EXPECT_TRUE(logOnAs(guest.user().userId, true));
    EXPECT_EQ(refusals.count(), 3);

    // Nor may it learn where he sits, or take the number of his next room.
    const ExpectedLog taken("refused a room number for user");
    Link directory(servers, kCreateRoomPort, {}, kAddress);
    directory.send({kMainCreateRoom, kSubQuerySeat}, SeatQuery{bob.user().userId});
    EXPECT_FALSE(directory.await<SeatResult>({kMainCreateRoom, kSubSeatResult}).inRoom);
    constexpr TCP_Command kText{kMainCreateRoom, kSubDirectoryText};
    directory.send({kMainCreateRoom, kSubFindRoom}, FindRoom{bob.user().userId, 0});
    EXPECT_EQ(directory.await<ServerText>(kText).text, u"房间不存在，请核对房间号。");
    directory.send({kMainCreateRoom, kSubReserveRoom}, ReserveRoom{kKind, bob.user().userId});
    EXPECT_EQ(directory.await<ServerText>(kText).text, u"登录已失效，请重新登录。");
    EXPECT_TRUE(bobPlaysOn());
}

TEST_F(Impostor, CannotSignInAsAnotherPlayer) {
    {
        const ExpectedLog refusal("refused a sign-in as Bob without its secret");
        EXPECT_FALSE(Peer::openIdOf(servers, u"Bob", machine.secret));
    }
    const ExpectedLog refusals("refused a sign-in with an unknown open id");
    Link logon(servers, kLogonPort, {}, kAddress);
    for (const std::u16string& guess :
         {std::u16string(u"Bob"), QDTools::UTF8ToUnicode(QDTools::md5Hex("Bob"))}) {
        logon.send({kMainLogon, kSubLogonWeChat}, WeChatLogon{.openId = guess, .nickname = u"Bob"});
        EXPECT_TRUE(logon.sync());
        EXPECT_FALSE(logon.has({kMainLogon, kSubLogonSuccess}));
    }
    EXPECT_FALSE(logOnAs(bob.user().userId));
    EXPECT_TRUE(bobPlaysOn());

    // A name that nobody holds is the first machine's to take.
    const Peer dan(servers, u"Dan", machine);
    EXPECT_TRUE(Peer::openIdOf(servers, u"Dan", machine.secret));
    const ExpectedLog refusal("refused a sign-in as Dan without its secret");
    EXPECT_FALSE(Peer::openIdOf(servers, u"Dan", Machine().secret));
}

TEST_F(Impostor, ASessionEndsWithTheNextSignInOrWhenItExpires) {
    const ExpectedLog refusals("refused a game-server logon for user");
    bob.disconnect();
    bob.connect();
    EXPECT_TRUE(bobPlaysOn());

    // Bob himself, with his secret, at another machine.
    const Peer moved(servers, u"Bob", {kAddress, Machine().secret});
    EXPECT_EQ(moved.user().userId, bob.user().userId);
    EXPECT_FALSE(logOnAs(bob.user().userId, false, "127.0.0.1"));
    EXPECT_TRUE(logOnAs(bob.user().userId));

    const Seconds lifetime = servers.options().limits.signInLifetime;
    servers.step(lifetime - 1);
    EXPECT_TRUE(logOnAs(bob.user().userId)); // and it lasts a lifetime from here
    servers.step(lifetime - 1);
    EXPECT_TRUE(logOnAs(bob.user().userId));
    servers.step(lifetime + 1);
    EXPECT_FALSE(logOnAs(bob.user().userId));
    EXPECT_EQ(refusals.count(), 2);
}

TEST_F(Impostor, CannotTryRoomNumbersQuicklyButFindsAnOpenRoom) {
    const auto ask = [](Link& directory, u32 roomNumber) {
        directory.send({kMainCreateRoom, kSubFindRoom}, FindRoom{0, roomNumber});
    };
    // Whether the answer has come, and that it was the room.
    const auto answered = [](Link& directory) {
        directory.sync();
        EXPECT_FALSE(directory.has(kRoomFound) && directory.has(kDirectoryText));
        return directory.has(kRoomFound) || directory.has(kDirectoryText);
    };
    const auto finds = [&](const std::string& from, u32 roomNumber) {
        Link directory(servers, kCreateRoomPort, {}, from);
        ask(directory, roomNumber);
        EXPECT_TRUE(answered(directory));
        return directory.has(kRoomFound);
    };
    const Seconds pace = servers.options().limits.missedRoomPace;
    Peer guest(servers, u"", machine);
    guest.connect();
    // Misses count whichever server is asked.
    u32 tried = 100000;
    for (u32 miss = 0; miss < servers.options().limits.missedRoomsPerHour; ++tried) {
        if (tried == number) {
            continue;
        }
        if (++miss % 2) {
            ASSERT_FALSE(finds(kAddress, tried));
        } else {
            guest.link().send({kMainUser, kSubJoinGameRoom}, JoinGameRoom{tried});
            ASSERT_EQ(guest.link().await<JoinResult>({kMainUser, kSubJoinResult}).outcome,
                      JoinOutcome::NoSuchRoom);
        }
    }
    // From here on the address's answers come a pace apart, however many connections ask at once; the open
    // room is still found, and a number that no room has is still missing.
    const ExpectedLog slowed(fmt::format("refused a quick answer about room {} from {}", number, kAddress));
    Link first(servers, kCreateRoomPort, {}, kAddress);
    Link second(servers, kCreateRoomPort, {}, kAddress);
    ask(first, number);
    ask(second, tried);
    EXPECT_FALSE(answered(first));
    servers.step(pace * 0.9);
    EXPECT_FALSE(answered(first));
    servers.step(pace * 0.2);
    EXPECT_TRUE(answered(first));
    EXPECT_TRUE(first.has(kRoomFound));
    EXPECT_FALSE(answered(second));
    servers.step(pace);
    EXPECT_TRUE(answered(second));
    EXPECT_TRUE(second.has(kDirectoryText));

    // The game server, asked straight away, answers the same.
    guest.link().send({kMainUser, kSubJoinGameRoom}, JoinGameRoom{number});
    guest.link().sync();
    EXPECT_FALSE(guest.link().has({kMainUser, kSubJoinResult}));
    servers.step(pace * 1.1);
    EXPECT_EQ(guest.link().await<JoinResult>({kMainUser, kSubJoinResult}).outcome, JoinOutcome::RoomFull);
    EXPECT_EQ(slowed.count(), 2);

    // Another address waits for nothing; nor does this one, an hour after its misses.
    Link other(servers, kCreateRoomPort, {}, "127.0.0.3");
    ask(other, number);
    EXPECT_TRUE(answered(other));
    servers.step(3600);
    Link later(servers, kCreateRoomPort, {}, kAddress);
    ask(later, tried);
    EXPECT_TRUE(answered(later));
}

} // namespace
} // namespace test
