/*
 * Pins the layouts shared by all games, from logon and room messages to recordings, and checks web
 * signatures and settings. Layout cases compare encode with hand-written hex, decode those bytes
 * and encode them once more, so a member lost in either direction shows up as a difference. The
 * limits describe a table of three seats, which fixes the length of per-seat fields.
 */
#include "protocol/CreateRoom.h"
#include "protocol/Frame.h"
#include "protocol/Recording.h"
#include "protocol/Room.h"
#include "protocol/Settings.h"
#include "protocol/Table.h"
#include "protocol/Web.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

#include <fstream>

namespace protocol {
namespace {

using test::hex;

// Gives per-seat fields three entries, as in the three flags of CMD_S_StatusDismissGame below.
constexpr Limits kThreeSeats{.chairs = 3};

/// The message is written as these bytes, and reading them loses nothing.
template <typename Message>
void expectLayout(const Message& message, std::string_view bytes) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(encode(message, kThreeSeats), hex(bytes));
    const auto read = decode<Message>(hex(bytes), kThreeSeats);
    // Ends this case before the empty result would be dereferenced.
    ASSERT_TRUE(read);
    EXPECT_EQ(encode(*read, kThreeSeats), hex(bytes));
}

TEST(PlatformLayouts, Logon) {
    expectLayout(ConfigurationQuery{}, "10 0b000000");
    // Each text has a fixed field of 256 bytes, or 128 UTF-16 units, padded with zeros.
    expectLayout(Configuration{true, u"a", u"b", u"c", u"d", u"e", 3},
                 "01 61 00*255 62 00*255 63 00*255 64 00*255 65 00*255 03000000");
    expectLayout(GuestLogon{}, "00*6 10");
    expectLayout(WeChatLogon{.gender = 0, .openId = u"o", .nickname = u"中", .avatarUrl = "h"},
                 "00*6 10 00 01 6f 00*65 2d4e 00*94 68 00*255 00*90");
    expectLayout(LogonSuccess{1, 2, 3, 4, 5, 6, 7, u"n", 8, -1, 10, 11, 12},
                 "0100 02 03000000 04000000 05000000 06000000 07000000 6e 00*63 08000000 ff*8 0a 00*7 "
                 "0b000000 0c000000");
    // A text at the end of a message has no fixed width: it is written with its terminator, so x
    // takes four bytes.
    expectLayout(ServerText{1, u"x"}, "01000000 7800 0000");
    expectLayout(ServerListQuery{2, {7, 8}}, "0200 0700 0800 00*36");
    // No count precedes the entries; one entry takes 160 bytes.
    expectLayout(ServerList{{{1, 2, 3, u"h"}}}, "0100 0000 0200 0000 0300 00*22 68 00*127");
    expectLayout(CustomRecordItemQuery{1, 2, u"k"}, "01000000 02000000 6b 00*65");
    expectLayout(CustomRecordVideoQuery{u"k"}, "6b 00*59");
    // Thirty characters fill the field completely, leaving no room for a terminator, and still
    // none is lost.
    expectLayout(CustomRecordVideoQuery{std::u16string(30, u'k')}, "6b00*30");
    expectLayout(RankListQuery{1, 2}, "01 02000000");
}

TEST(PlatformLayouts, CreateRoom) {
    expectLayout(SeatResult{true, {2, 3, u"h"}}, "01 0200 0300 68 00*63");
    expectLayout(ReserveRoom{1, 2}, "0100 02000000");
    expectLayout(FindRoom{1, 123456}, "01000000 40e20100");
    expectLayout(RoomAddress{1, {2, 3, u"h"}}, "01000000 0200 0300 68 00*63");
    // Entries of six bytes follow each other without a count, so two of them make 12 bytes.
    expectLayout(GameParameters{{{1, {2, 3}}, {4, {5, 6}}}}, "0100 0200 0300 0400 0500 0600");
}

TEST(PlatformLayouts, Room) {
    expectLayout(RoomLogon{.userId = 7, .password = u"p"}, "e94e 00*4 10 0000 3c00 07000000 70 00*65 00*146");
    expectLayout(RoomLogonSuccess{}, "00*8");
    expectLayout(TableConfig{1, 2, 3, 4}, "0100 0200 0300 04000000");
    // The score block takes 52 bytes, three numbers of eight and seven of four, as in UserScore
    // below. The raw bytes after it run to the end of the message.
    expectLayout(UserEnter{1, 2, 3, 4, 5, 6, 7, 8, {9, 10, 11}, {.score = 12}, {0xAA}},
                 "01000000 02000000 03000000 0400 05000000 06 07 08 0900 0a00 0b 0c 00*51 aa");
    expectLayout(UserScore{1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                 "01000000 02 00*7 03 00*7 04 00*7 05000000 06000000 07000000 08000000 09000000 0a000000 "
                 "0b000000");
    expectLayout(UserStatus{1, {2, 3, 4}}, "01000000 0200 0300 04");
    expectLayout(UserRule{}, "01 00*12");
    expectLayout(SitDown{1, 2, u"p"}, "0100 0200 70 00*65");
    expectLayout(StandUp{1, 2}, "0100 0200 01");
    expectLayout(CreateGameRoom{1, 2, 3}, "01000000 0200 03000000");
    expectLayout(CreateResult{1, CreateOutcome::TooFewCards}, "01000000 02000000");
    expectLayout(JoinResult{1, JoinOutcome::RoomFull}, "01000000 03000000");
}

TEST(PlatformLayouts, Frame) {
    expectLayout(ClientOption{true}, "01 00*8");
    expectLayout(GameStatus{102, true}, "66 01");
    // The length counts characters with the terminator, so x gives 2. The next check claims 3 for
    // the same text and is refused.
    expectLayout(SystemNews{1, u"x"}, "0100 0200 7800 0000");
    EXPECT_FALSE(decode<SystemNews>(hex("0100 0300 7800 0000")));
    expectLayout(tagTableUserInfo{1, 2, u"n", "u", 3, 4, 5, 6, 7, 8, 9},
                 "01000000 02000000 6e 00*63 75 00*255 03000000 04 0500 0600 07 08 00*7 09000000");
    expectLayout(TableUserStatus{1, 2, 3}, "01000000 0200 03 00");
    expectLayout(CustomScore{1, -2}, "0100 feffffff");
    expectLayout(RoomMessage{true, u"x"}, "01 7800 0000");
}

TEST(PlatformLayouts, Table) {
    expectLayout(CMD_S_UserChat{CHAT_VOICE, 1, 2, {0xAA}}, "04 0100 02000000 aa");
    expectLayout(CMD_S_DismissRequest{2, 180}, "0200 b4000000");
    expectLayout(CMD_S_DismissResult{true, 2, u"x"}, "01 0200 7800 0000");
    expectLayout(CMD_S_StatusDismissGame{{true, false, true}, true, 2, 9}, "010001 00 01 0200 09000000");
    expectLayout(RoomInfo{1, 2, 3, 4, 5, 6, 7}, "01000000 02000000 0300 0400 0500 0600 07000000");
    // Rounds count from 1: in round 2 one full round of 8 lies behind, and 8 + 3 = 11.
    EXPECT_EQ((RoomInfo{.handsThisRound = 3, .handsPerRound = 8, .round = 2}.handsPlayed()), 11);

    // The requester counts only while a vote runs.
    EXPECT_TRUE(decode<CMD_S_StatusDismissGame>(hex("00*4 00 ffff 00*4"), kThreeSeats));
    EXPECT_FALSE(decode<CMD_S_StatusDismissGame>(hex("00*4 01 0300 00*4"), kThreeSeats));
}

TEST(PlatformLayouts, Recording) {
    expectLayout(Recording{{{1, {0xAA}}, {2, {}}}}, "01000000 01000000 aa 02000000 00000000");
    // The claimed size is 0xFFFFFFF8 with no data behind it. Added to the eight header bytes in 32
    // bits it would wrap to 0, so the size must be compared with what is left.
    EXPECT_FALSE(decode<Recording>(hex("01000000 f8ffffff")));
    expectLayout(tagInitGame{1, 2, 3, 4}, "01000000 00*4 02000000 03000000 04000000 00*8");

    // One seat is filled, and the rest appear as zeros. The game kind decides the number of seats,
    // so these columns have four entries for kKindDDH and three for the others.
    const tagInitUser players{{1}, {u"n"}, {2}, {"u"}};
    EXPECT_EQ(encodeInitUser(players, kKindDDH), hex("00*16 01 00*15 6e 00*255 02 00*15 75 00*1023"));
    EXPECT_EQ(encodeInitUser(players, kKindTwoSuit), hex("00*12 01 00*11 6e 00*191 02 00*11 75 00*767"));
    // Landlord has 12 more bytes than kKindTwoSuit ahead of the avatar addresses, hence 23 zeros
    // after 02 instead of 11.
    EXPECT_EQ(encodeInitUser(players, kKindLandlord), hex("00*12 01 00*11 6e 00*191 02 00*23 75 00*767"));

    // Avatar slots are 128 bytes here instead of 256: 240 bytes come first, and u stands 128 bytes
    // later, in the slot of seat 1. The total of 624 distinguishes this form from the 1008 bytes
    // of the long one, so 623 fits neither.
    const auto shortForm = decodeInitUser(hex("00*240 00*128 75 00*255"), kKindLandlord);
    ASSERT_TRUE(shortForm);
    EXPECT_EQ(shortForm->avatarUrls[1], "u");
    EXPECT_FALSE(decodeInitUser(hex("00*623"), kKindLandlord));
}

TEST(Web, Signatures) {
    EXPECT_EQ(signedForm("M", "{}", "key"), "method=M&param={}&sign=3a50cf682983a74039239bbe31654dec");
    EXPECT_EQ(soapSignature("M", "a:b,", "key"), "c69fa4fedafec21d81907adc83cc9e51");
}

TEST(Settings, NameTheOneThatIsMissingButNoValue) {
    // The process id keeps test processes running at the same time from sharing a file.
    const std::string file = testing::TempDir() + "settings-" + std::to_string(getpid());
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. The second key is present but holds a number, which must be reported like a
    // missing one.
    std::ofstream(file) << R"({"textureKey": "secret", "otherHostPermissionKey": 7})";
    using namespace testing;
    // The call is wrapped in a lambda because ThrowsMessage has to run it to catch the exception.
    EXPECT_THAT([&] { loadSettings(file); },
                ThrowsMessage<std::runtime_error>(
                    AllOf(HasSubstr("otherHostPermissionKey"), Not(HasSubstr("secret")))));
    std::remove(file.c_str());
    // With the file gone, loading throws as well instead of returning empty settings.
    EXPECT_THROW(loadSettings(file), std::runtime_error);
}

TEST(Settings, AddressesMayFollowTheLogonServer) {
    // Only the placeholder is replaced and the port stays; an address without it comes back
    // unchanged.
    EXPECT_EQ(atServer("http://{server}:6380", "10.0.0.7"), "http://10.0.0.7:6380");
    EXPECT_EQ(atServer("https://fixed.invalid", "10.0.0.7"), "https://fixed.invalid");
}

} // namespace
} // namespace protocol
