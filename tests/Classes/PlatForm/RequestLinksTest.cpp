/*
 * Drives PlatformSocket and CreateRoomSocket against scripted peers, the logon server and the
 * directory, and compares the bytes of their requests with hex patterns. A test makes a request,
 * lets the peer accept the connection, reads what arrived, sends an answer and then checks how the
 * link ended and which texts the player was shown. In the patterns `00*3` stands for three zero
 * bytes, and numbers are little-endian. Both links are singletons, so a request made while a
 * connection is open travels over that same connection.
 */
#include "Classes/Global/GlobalGameParamerer.h"
#include "Classes/Global/GlobalListData.h"
#include "Classes/PlatForm/CreateRoomSocket.h"
#include "Classes/PlatForm/PlatformSocket.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "tests/Classes/PlatForm/LinkTest.h"

using namespace protocol;
using test::hex;
using test::Lines;

namespace {

// `scene` gathers the commands that the link posts to the logon scene. The tests compare the whole
// list, so a command posted twice would fail them too.
struct LogonLink : test::LinkTest {
    PlatformSocket& link = *PlatformSocket::GetInstance();
    test::Inbox scene{LOCAL_KEY_LOGON_SCENE};
};

TEST_F(LogonLink, AGuestGoesByTheServerListAndTheSeatQueryToTheLobby) {
    options.LoadGameConfig();
    link.LogonByVisitor();
    accept(logonServer);
    EXPECT_EQ(request(logonServer, {100, 5}), hex("00*6 10"));
    send(logonServer, {100, 100}, encode(LogonSuccess{.userId = 9, .nickname = u"游客", .roomCards = 4}));
    EXPECT_EQ(scene.commands(), std::vector{LOCAL_CMD_LOGON_SUCCESS});
    EXPECT_EQ(player.nickname, u"游客");

    link.SendQueryGameList();
    // A count of 5, then five 16-bit game kinds: e4 c4 is 50404, 48 c5 is 50504, and 51103, 51203
    // and 40203 follow. The 30 zero bytes are the 15 unused places of the array.
    EXPECT_EQ(request(logonServer, {101, 101}), hex("05 00 e4 c4 48 c5 9f c7 03 c8 0b 9d 00*30"));
    send(logonServer, {101, 101}, encode(ServerList{{{.kind = 1}, {.kind = 2}}}));
    // The list may come in several messages, and this empty one closes it. The link ends after it,
    // not after the first part.
    send(logonServer, {101, 200});
    EXPECT_EQ(CGlobalListData::GetInstance()->GetGameServerCount(), 2u);
    expectEnded(link, {});

    advance(0.1);
    accept(directory);
    // The seat query carries the user id 9 that the logon success brought, as four bytes.
    EXPECT_EQ(request(directory, {20000, 100}), hex("09 00*3"));
    // A default SeatResult means that the player has no seat, so the way leads to the lobby and
    // not to a table.
    send(directory, {20000, 101}, encode(SeatResult{}));
    EXPECT_EQ(navigation.went, Lines{"lobby fade"});
    expectEnded(*CreateRoomSocket::GetInstance(), {});
}

TEST_F(LogonLink, AWeChatNameIsFilteredAndAGuestAfterwardsInheritsNothing) {
    CGlobalData& data = *CGlobalData::GetInstance();
    link.LogonByThirdPartyInfo({.openid = "id", .nickname = "Ab1 青!😀" + std::string(60, 'x'), .sex = 2});
    accept(logonServer);
    const WeChatLogon logon = decode<WeChatLogon>(request(logonServer, {100, 3})).value();
    // The space, the exclamation mark and the emoji are dropped, and the rest is cut to 47 UTF-16
    // units: the four of "Ab1青" and 43 of the 60 x.
    EXPECT_EQ(logon.nickname, u"Ab1青" + std::u16string(43, u'x'));
    EXPECT_EQ(logon.openId, u"id");
    EXPECT_EQ(logon.gender, kGenderWoman);
    EXPECT_TRUE(data.IsLoginByThirdParty());

    // Four zero bytes for the code, then "No" in UTF-16, which is the text that the player gets to
    // see.
    send(logonServer, {100, 101}, hex("00*4 4e 00 6f 00"));
    expectEnded(link, {"No"});
    EXPECT_EQ(scene.commands(), std::vector{LOCAL_CMD_LOGON_FAILURE});

    // A guest logon after a WeChat one has to clear both the flag and the stored user info, or the
    // guest would go on under the WeChat identity.
    link.LogonByVisitor();
    data.RenewDynamicPassword();
    EXPECT_FALSE(data.IsLoginByThirdParty());
    EXPECT_EQ(data.GetThirdPartyUserInfo(), tagThirdPartyUserInfo{});
    EXPECT_EQ(player.dynamicPassword, u"d47674ac2c7e54972b55dccb0338e717");
}

TEST_F(LogonLink, TheHallMessageClosesTheConnectionUnlessItCarriesTheNextQuestion) {
    link.SendQueryHallMessage();
    EXPECT_FALSE(isLoading());
    accept(logonServer);
    send(logonServer, {110, 100}, hex("00*4"));
    expectEnded(link, {});

    link.SendQueryHallMessage();
    accept(logonServer);
    // This question is asked before the hall message has been answered, so the answer must leave
    // the connection open. The answer to the last question closes it.
    link.SendQueryConfiguration();
    send(logonServer, {110, 100}, hex("00*4"));
    EXPECT_TRUE(link.IsConnected());
    send(logonServer, {100, 7}, encode(Configuration{}));
    expectEnded(link, {});
}

TEST_F(LogonLink, AMalformedAnswerBreaksTheConnectionAndItsBoxEndsTheProgram) {
    // The bodies have a length that does not suit their command. Three zero bytes, for instance,
    // cannot hold the four-byte code that a logon failure starts with.
    const std::vector<std::pair<TCP_Command, std::string>> cases{
        {{100, 100}, "00*114"}, {{100, 101}, "00*3"}, {{100, 9}, ""}, {{101, 101}, "00*161"}, {{101, 9}, ""}};
    for (const auto& [command, body] : cases) {
        const auto refusal = test::expectAssertion();
        link.SendQueryConfiguration();
        accept(logonServer);
        send(logonServer, command, hex(body));
        expectEnded(link, {lookUp("@netError")});
    }
    // The box is confirmed once, after the last case, and that ends the program. Confirming inside
    // the loop would quit before the other cases had run.
    confirm();
    EXPECT_TRUE(engine::instance().isQuitting());
}

TEST_F(LogonLink, AStoredSignInIsForgottenOnlyWhenTheServersNoLongerKnowIt) {
    QDThirdPartyRecord& record = *QDThirdPartyRecord::GetInstance();
    for (const auto& [code, kept] : {std::pair{0u, true}, std::pair{kUnknownSignIn, false}}) {
        // Stored anew in each pass, because an unknown sign-in empties the record.
        record.SetThirdPartyUserInfo({.openid = "id", .nickname = "Ann"});
        link.LogonByThirdPartyInfo(record.GetThirdPartyUserInfo());
        accept(logonServer);
        request(logonServer, {kMainLogon, kSubLogonWeChat});
        send(logonServer, {kMainLogon, kSubLogonFailure}, encode(ServerText{.code = code, .text = u"No"}));
        expectEnded(link, {"No"});
        EXPECT_EQ(record.GetThirdPartyUserInfo().openid, kept ? "id" : "") << code;
    }
}

TEST_F(LogonLink, WithoutAServerThePlayerIsToldSo) {
    options.SetLogonAddress("255.255.255.255"); // the system refuses it without sending anything
    link.SendQueryConfiguration();
    expectEnded(link, {lookUp("@unknow")});
}

TEST_F(LogonLink, ARefusedRequestLeavesTheStoredOneAlone) {
    link.SendRankList(2);
    const auto refusal = test::expectAssertion("SetSendBuffer");
    // The rank request is still waiting for its connection here. The refused buffer must not
    // replace it, so the server gets the rank request after all: 02 is the argument, and 7 follows
    // in four bytes.
    EXPECT_FALSE(link.SetSendBuffer(Bytes(1024)));
    accept(logonServer);
    EXPECT_EQ(request(logonServer, {3, 411}), hex("02 07 00*3"));
}

TEST_F(LogonLink, TheRecordQuestionsFillTheirFields) {
    link.SendCustomRecord(9);
    accept(logonServer);
    EXPECT_EQ(request(logonServer, {120, 1}), hex("09 00*3"));
    link.SenCustomRecordItem(9, -1, "ab");
    // The -1 goes out as four ff bytes. The text is UTF-16 in a field of fixed size, padded with
    // zeros: 61 00 62 and 63 zeros make 66 bytes, or 33 units.
    EXPECT_EQ(request(logonServer, {120, 2}), hex("09 00*3 ff*4 61 00 62 00*63"));
    link.SendCustomRecordItemVideo("ab");
    // The same text in a shorter field: 3 and 57 bytes make 60, or 30 units.
    EXPECT_EQ(request(logonServer, {120, 3}), hex("61 00 62 00*57"));
}

struct DirectoryLink : test::LinkTest {
    // The invitation is set beforehand, so that a test can see whether the link has cancelled it.
    DirectoryLink() { navigation.invited = true; }

    CreateRoomSocket& link = *CreateRoomSocket::GetInstance();
};

TEST_F(DirectoryLink, APlayerWhoStillHasASeatReturnsToItWithoutNoticeOrInvitation) {
    options.SetLogonModel(kModelRankList | kModelNotice);
    link.SendQuery();
    accept(directory);
    send(directory, {20000, 101}, encode(SeatResult{true, gameAddress(kKindDDH)}));
    logOnToGame({1, 0, kUserOffline});
    EXPECT_EQ(navigation.went, Lines{"table 50504"});
    // Only the notice bit is taken away. The rank list bit that was set with it must survive.
    EXPECT_EQ(options.GetLogonModel(), kModelRankList);
    EXPECT_FALSE(navigation.invited);
    expectEnded(link, {});
}

TEST_F(DirectoryLink, ThePricesEndTheConnectionUnlessARoomHasBeenAskedForMeanwhile) {
    // An entry put in by hand shows that the list from the directory replaces the old one: it is
    // gone below, and the six zero bytes add no game kind of their own.
    CGlobalGameParamerer::GetInstance()->InsertGameParameter(1, {4, 2});
    link.SendGameParameter();
    accept(directory);
    send(directory, {20000, 107});
    send(directory, {20000, 108}, hex("00*6"));
    EXPECT_TRUE(CGlobalGameParamerer::GetInstance()->GetGameKind().empty());
    EXPECT_TRUE(link.IsConnected());
    send(directory, {20000, 109});
    expectEnded(link, {});

    link.SendGameParameter();
    accept(directory);
    request(directory, {20000, 108});
    // Asked while the prices are still coming in. Their end message then has to leave the
    // connection open for the room request, whose bytes are the kind 40203 and the number 7.
    link.SendCreateRoom(kKindLandlord);
    send(directory, {20000, 109});
    EXPECT_EQ(request(directory, {20000, 102}), hex("0b 9d 07 00*3"));
    EXPECT_TRUE(link.IsConnected());
    send(directory, {20000, 103}, encode(RoomAddress{}));
    expectEnded(link, {});
}

TEST_F(DirectoryLink, ARefusalAndALostConnectionBothCancelTheInvitation) {
    link.SendEnterRoom(123456);
    accept(directory);
    // The number 7, then the room number: 123456 is 0x0001e240, so its bytes are 40 e2 01 00.
    EXPECT_EQ(request(directory, {20000, 104}), hex("07 00*3 40 e2 01 00"));
    EXPECT_TRUE(isLoading());
    send(directory, {20000, 106}, encode(ServerText{0, u"房间不存在"}));
    expectEnded(link, {"房间不存在"});
    // Checks that the refusal cleared the invitation and sets it again in one go, so that the
    // second half starts from the same state.
    EXPECT_FALSE(std::exchange(navigation.invited, true));

    link.SendEnterRoom(123456);
    accept(directory);
    directory.close();
    step();
    expectEnded(link, {lookUp("@disconnect")});
    EXPECT_FALSE(navigation.invited);
}

} // namespace
