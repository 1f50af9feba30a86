/*
 * Pins how four mahjong games write the same message structs, and which values their readers
 * refuse. A Dialect supplies the limits for encode and decode, so one shared value such as kStart
 * or playing() is checked against different bytes per game; members a game does not transmit are
 * simply absent from its hex. The limits also carry the reader's chair, because the number of
 * tiles in the reader's hand depends on it. The later tests compare each game's rules and command
 * numbers, then patch single bytes of valid three-suit messages to show which are checked and
 * which are ignored.
 */
#include "protocol/mahjong/Records.h"
#include "protocol/mahjong/Snapshots.h"
#include "tests/support/GameRules.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace protocol::mahjong {
namespace {

using test::hex;

constexpr u16 kOwnChair = 1;
const RoomInfo kRoom{0x010203, 7, 3, 8, 1, 8, 0x24};
const std::string kRoomBytes = " 03020100 07000000 0300 0800 0100 0800 24000000 ";
const CMD_S_StatusDismissGame kVote{{false, true}, true, 1, 30};
// Four seat flags, a filler byte, the running flag, requester 1 and 30 seconds as 1e000000. The
// three-seat tail is one flag shorter, so these tails take 32 and 31 bytes.
const std::string kFourSeatTail = kRoomBytes + "00010000 00 01 0100 1e000000";
const std::string kThreeSeatTail = kRoomBytes + "000100 00 01 0100 1e000000";
const TileList kThirteen{0x11, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x21, 0x22, 0x29};
// A hand fills 14 slots, so 13 tiles are followed by a zero.
const std::string kThirteenBytes = " 11111213141516171819212229 00 ";

/// `message` is written as these bytes, and what is read from them is written the same again.
template <typename Struct>
void expectLayout(const Dialect& game, std::size_t size, const Struct& message, const std::string& text) {
    SCOPED_TRACE(text);
    // Seat 1 is not the banker in the shared values, so 13 tiles are the right number for it.
    const Limits limits = game.limits(kOwnChair);
    Bytes bytes = hex(text);
    EXPECT_EQ(bytes.size(), size);
    EXPECT_EQ(encode(message, limits), bytes);
    const auto read = decode<Struct>(bytes, limits);
    ASSERT_TRUE(read);
    EXPECT_EQ(encode(*read, limits), bytes);
    bytes.pop_back();
    EXPECT_FALSE(decode<Struct>(bytes, limits));
}

// The offer in here reaches the bytes in only some games: kDDH writes 10 15, kTwoSuit writes 00
// 15, and the other two leave it out.
const CMD_S_GameStart kStart{2, 2, {ACTION_GANG, 0x15}, kThirteen, 3, 8};
const CMD_S_SendCard kDraw{{ACTION_CHI_HU, 0x23}, 2};
const CMD_S_OperateNotify kNotify{{0x18, 0x23}};
// The fourth value is written in four bytes, low byte first, so 0x80004 becomes 04000800.
const CMD_S_UserChiHu kWin{1, 2, 0x15, 0x80004, 3};
const std::string kWinBytes = " 0100 0200 15 00 04000800 0000 0300 ";
const CMD_S_StatusFree kFree{2, kRoom, kVote};
// Seat 0 has already put three tiles aside, which leaves 13 - 3 = 10, and banker 2 holds 14.
const CMD_S_StatusDispathThree kChoosing{2, {10, 13, 14, 13}, kThirteen, {true}, kRoom, kVote};
const CMD_S_DispathThreeCardFinish kSwapResult{{0x11, 0x12, 0x13}, {3, 0, 1, 2}};
const CMD_S_GameBigEnd kRoomEnd{true, {{{1, 2}, {}, {}, {}, {0, 0, 9}}}, {5, -5}};

// Seat 1 wins 8 from seat 2, in agreement with kWin. Seats not listed stay zero, which lets the
// same value serve three and four seats.
CMD_S_GameEnd handEnd() {
    return {.isLastHand = true,
            .wins = {kWin},
            .hands = {{{0x11}, {0x15, 0x15}}},
            .otherScores = {0, 1},
            .scores = {0, 8, -8},
            .genCounts = {0, 2},
            .huaZhu = {true},
            .daJiao = {false, false, true},
            .kongsFed = {0, 3}};
}

// A hand shrinks by three for each meld: seat 2 has one, so it holds 13 - 3 = 10. The reader, seat
// 1, has the 13 tiles listed.
CMD_S_StatusPlay playing() {
    return {.banker = 2,
            .current = kNoChair,
            .offer = {ACTION_PENG, 0x11},
            .wall = 30,
            .wins = {{0, 2, 0x29}},
            .discard = CMD_S_OutCard{2, 0x11},
            .rivers = {{{0x27}, {0x21, 0x22}}},
            .handSizes = {14, 13, 10, 13},
            .tiles = kThirteen,
            .drawn = 0x29,
            .melds = {{{}, {}, {{ACTION_PENG, 0x25, true, 1}}}},
            .missingSuits = {0, 1, 2},
            .heldPengTiles = {0x25},
            .room = kRoom,
            .vote = kVote};
}

std::string threeSeatPlayBytes(const std::string& missingSuits) {
    // Wins are stored by column, not by record: three winners, three providers, three tiles, then
    // the count 0100. Rivers take 60 bytes per seat and melds 20, so the meld of seat 2 begins 40
    // bytes after the meld counts. The offsets patched in the later tests point into this text.
    return "00*8 0200 ffff 11 08 1e 0000 00*4 0200 00*4 29 00*2 0100 0200 11 010200 27 00*59 2122 00*118 "
           "0e0d0a" +
           kThirteenBytes + "29 000001 00*40 0825010100 00*15 " + missingSuits + " 25000000 01" +
           kThreeSeatTail;
}

// Three win slots of 39 bytes come first; kWinBytes fills 14 of the first, and 3 * 39 - 14 = 103
// zeros follow.
const std::string kThreeSeatEndHead = "01" + kWinBytes +
                                      "00*103 0100 010200 11 00*13 1515 00*26 "
                                      "00*8 01 00*15 00*8 08 00*7 f8 ff*7 000200 ";

TEST(MahjongProtocol, BloodBattleLayouts) {
    const Dialect& game = kBloodBattle;
    expectLayout(game, 1, CMD_C_OutCard{0x29}, "29");
    expectLayout(game, 2, CMD_C_OperateCard{ACTION_PENG, 0x15}, "08 15");
    // The player's choice of suit 2 is sent as 21, while the table announces it below as 20, with
    // the suit in the high half alone.
    expectLayout(game, 1, CMD_C_DingQue{2}, "21");
    expectLayout(game, 3, CMD_C_DispathThreeCard{{1, 2, 3}}, "010203");
    expectLayout(game, 24, kStart, "00*4 0200" + kThirteenBytes + "0300 0800");
    expectLayout(game, 3, CMD_S_OutCard{3, 0x29}, "0300 29");
    // The tile comes before the action here, the reverse of CMD_S_OperateResult.
    expectLayout(game, 5, kDraw, "23 40 0200 00");
    expectLayout(game, 4, kNotify, "0000 18 23");
    expectLayout(game, 6, CMD_S_OperateResult{1, 2, ACTION_GANG, 0x05}, "0100 0200 10 05");
    // The part after the 14 bytes of kWin grows with the table: 33 bytes at four seats and 25 at
    // three, eight per seat and one more.
    expectLayout(game, 47, kWin, kWinBytes + "00*33");
    expectLayout(game, 39, CMD_S_GangScore{{2, -2}}, "00*7 02 00*7 fe ff*7 00*16");
    expectLayout(game, 32, CMD_S_BackGangScore{{0, 0, 0, 1}}, "00*24 01 00*7");
    expectLayout(game, 3, CMD_S_BackGangWeave{2, 1}, "0200 01");
    expectLayout(game, 8, CMD_S_DingQueFinish{2, {ACTION_GANG, 0x05}, {0, 1, 2, 1}}, "0200 10 05 00102010");
    expectLayout(game, 7, kSwapResult, "111213 03000102");
    // Four win slots of 47 bytes follow the first byte, used or not, so 188 - 14 = 174 zeros stand
    // before the win count 0100.
    expectLayout(game, 343, handEnd(),
                 "01" + kWinBytes +
                     "00*174 0100 01020000 11 00*13 1515 00*40 00*8 01 00*23 "
                     "00*8 08 00*7 f8 ff*7 00*8 00020000 01000000 00000100 00*4 03 00*11");
    expectLayout(game, 41, kRoomEnd, "01 01020000 00*12 00000900 05000000 fbffffff 00*12");
    expectLayout(game, 34, kFree, "0200" + kFourSeatTail);
    expectLayout(game, 56, kChoosing, "0200 0a0d0e0d" + kThirteenBytes + "01000000" + kFourSeatTail);
    expectLayout(game, 428, playing(),
                 "00*8 0200 ffff 11 08 1e 0000 00*6 0200 00*6 29 00*3 0100 0200 11 01020000 "
                 "27 00*59 2122 00*178 0e0d0a0d" +
                     kThirteenBytes + "29 00000100 00*40 0825010100 00*35 00102000 25000000 01" +
                     kFourSeatTail);

    TileList fourteen = kThirteen;
    fourteen.push_back(0x29);
    // The banker, seat 3, is the one dealt 14 tiles, so its hand leaves no empty slot.
    expectLayout(game, 58, RecordedDeal{3, {kThirteen, kThirteen, kThirteen, fourteen}},
                 "0300" + kThirteenBytes + kThirteenBytes + kThirteenBytes + "1111121314151617181921222929");
    expectLayout(game, 5, RecordedSwap{1, {1, 2, 3}}, "0100 010203");
    // Four zeros close this item at any table size shown here; the three-seat form is 3 * 3 + 4 =
    // 13 bytes.
    expectLayout(game, 16, RecordedSwapResult{{{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}}},
                 "01*3 02*3 03*3 04*3 00*4");
    expectLayout(game, 3, RecordedMissingSuit{1, 2}, "0100 21");
    expectLayout(game, 3, RecordedDraw{1, 0x19}, "0100 19");
    expectLayout(game, 8, RecordedOffer{}, "00*8");
}

TEST(MahjongProtocol, ThreeSuitLayouts) {
    const Dialect& game = kThreeSuit;
    expectLayout(game, 24, kStart, "00*4 0200" + kThirteenBytes + "0300 0800");
    expectLayout(game, 39, kWin, kWinBytes + "00*25");
    expectLayout(game, 31, CMD_S_GangScore{{0, 0, 2}}, "00*23 02 00*7");
    expectLayout(game, 7, CMD_S_DingQueFinish{2, {}, {0, 1, 2}}, "0200 00 00 001020");
    expectLayout(game, 7, kSwapResult, "111213 00*4");
    expectLayout(game, 234, handEnd(), kThreeSeatEndHead + "010000 000001 00*4 03 00*7");
    expectLayout(game, 31, kRoomEnd, "01 010200 00*9 000009 05000000 fbffffff 00*7");
    expectLayout(game, 33, kFree, "0200" + kThreeSeatTail);
    expectLayout(game, 53, kChoosing, "0200 0a0d0e" + kThirteenBytes + "010000" + kThreeSeatTail);
    expectLayout(game, 338, playing(), threeSeatPlayBytes("001020"));
    expectLayout(game, 13, RecordedSwapResult{{{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}}}, "01*3 02*3 03*3 00*4");
    expectLayout(game, 6, RecordedOffer{}, "00*6");
}

TEST(MahjongProtocol, TwoSuitLayouts) {
    const Dialect& game = kTwoSuit;
    expectLayout(game, 28, kStart, "00*4 0200 0200 00 15" + kThirteenBytes + "0300 0800");
    expectLayout(game, 6, kSwapResult, "111213 00*3");
    // Three bytes shorter than kThreeSuit, since the row of huaZhu flags is not written.
    expectLayout(game, 231, handEnd(), kThreeSeatEndHead + "000001 00*4 03 00*7");
    expectLayout(game, 338, playing(), threeSeatPlayBytes("000000"));
    // This game has no missing suits, so their three bytes are read past without a check;
    // kThreeSuit refuses a bad suit in the same place.
    EXPECT_TRUE(decode<CMD_S_StatusPlay>(hex(threeSeatPlayBytes("ffffff")), game.limits(kOwnChair)));
}

TEST(MahjongProtocol, DDHLayouts) {
    const Dialect& game = kDDH;
    expectLayout(game, 3, CMD_C_OperateCard{ACTION_PENG, 0x15}, "0800 15");
    expectLayout(game, 26, kStart, "0000 0200 0200 10 15" + kThirteenBytes + "0300 0800");
    expectLayout(game, 4, kDraw, "23 40 0200");
    expectLayout(game, 2, kNotify, "18 23");
    // This game has room for a single hand result, so the win is spread over rows indexed by seat:
    // 40, for ACTION_CHI_HU, and 04000800 both stand in the second column because seat 1 won. Its
    // provider and tile come first.
    expectLayout(game, 112, handEnd(),
                 "01 0200 15 00*4 40 00*11 00*4 04000800 00*8 00*4 08000000 f8ffffff 00*4 "
                 "01020000 11 00*13 1515 00*40");
    // Without a win there is no provider, which is written as ffff and not as seat 0.
    expectLayout(game, 112, CMD_S_GameEnd{}, "00 ffff 00*109");
    expectLayout(game, 38, kFree, "00*4 0200" + kFourSeatTail);
    // No wins and no missing suits are written, and a river has 55 slots instead of 60: 27 with 54
    // zeros, then 2122 with 163 zeros, makes 4 * 55.
    expectLayout(game, 369, playing(),
                 "0200 ffff 11 08 1e 0200 11 01020000 27 00*54 2122 00*163 0e0d0a0d" + kThirteenBytes +
                     "29 00000100 00*40 0825010100 00*35" + kFourSeatTail);
}

TEST(MahjongProtocol, EachGameHasTheSeatsTilesAndPhasesOfItsRules) {
    for (const Dialect* game : {&kBloodBattle, &kDDH, &kThreeSuit, &kTwoSuit}) {
        const test::rules::Game rules = test::rules::of(game->kind);
        SCOPED_TRACE(rules.name);
        EXPECT_EQ(game->seats(), rules.seats);
        EXPECT_EQ(game->tileCount(), rules.tiles);
        EXPECT_EQ(game->wallAfterDeal(), rules.wallAfterDeal);
        EXPECT_EQ(game->swapsUnder(RULE_HUANSANZHANG), rules.hasSwap);
        EXPECT_FALSE(game->swapsUnder(0));
        EXPECT_EQ(game->hasMissingSuit, rules.hasMissingSuit);
        EXPECT_EQ(game->playsOn, !rules.endsAtFirstWin);
    }
}

TEST(MahjongProtocol, EachGameHasItsOwnNumbers) {
    EXPECT_EQ(kBloodBattle.messageOf(105), Message::GameEnd);
    EXPECT_EQ(kDDH.messageOf(105), Message::OperateResult);
    EXPECT_EQ(kDDH.messageOf(117), Message::GameBigEnd);
    EXPECT_EQ(kThreeSuit.messageOf(111), Message::DingQueFinish);
    // A number the game does not use yields no message, so a caller has to test the result before
    // using it.
    for (const u16 sub : {103, 107, 108, 109, 110, 111, 112, 113, 121}) {
        EXPECT_FALSE(kDDH.messageOf(sub));
    }
    EXPECT_FALSE(kTwoSuit.messageOf(111));

    // The same status number means different phases, so it can be read only through the dialect of
    // the game in progress.
    EXPECT_EQ(kDDH.phaseOf(100), Phase::Play);
    EXPECT_EQ(kTwoSuit.phaseOf(100), Phase::Swap);
    EXPECT_FALSE(kTwoSuit.phaseOf(101));
    EXPECT_FALSE(kDDH.phaseOf(102));

    // The vote's result, request and answer, the net check and the chat.
    const auto tableCommands = [](const Dialect& game) {
        const TableCommands& commands = game.commands;
        return std::array{commands.dismissResult, commands.dismissRequest, commands.dismissAnswer,
                          commands.netCheck, commands.userChat};
    };
    for (const Dialect* game : {&kBloodBattle, &kThreeSuit, &kTwoSuit}) {
        EXPECT_EQ(tableCommands(*game), (std::array<u16, 5>{115, 116, 117, 119, 120})) << game->kind;
    }
    // Each of the five is one lower than in the other games.
    EXPECT_EQ(tableCommands(kDDH), (std::array<u16, 5>{114, 115, 116, 118, 119}));
}

/// Whether a three-suit client still takes `message` with one byte changed.
template <typename Struct>
bool takesPatched(const Struct& message, std::size_t offset, u8 value) {
    // Encoding needs no chair, but decoding below does: the reader's seat decides how many tiles
    // the hand must have.
    Bytes bytes = encode(message, kThreeSuit.limits());
    bytes.at(offset) = value;
    return decode<Struct>(bytes, kThreeSuit.limits(kOwnChair)).has_value();
}

TEST(MahjongProtocol, RefusesChairsTilesSuitsAndCountsOutOfRange) {
    // Offsets count into threeSeatPlayBytes. Some values break a plain range, such as chair 3 at 8
    // or 61 river tiles at 35. Others contradict the rest: 14 at 219 makes the empty slot of the
    // reader's hand count as a tile, and 12 at 220 does not fit a seat with one meld, which holds
    // 10.
    const std::vector<std::pair<std::size_t, u8>> snapshotFaults{
        {8, 3},     {14, 69},    {15, 3},    {21, 3},   {27, 0},     {30, 4},   {32, 3},
        {34, 0x31}, {35, 61},    {38, 0x0A}, {218, 15}, {220, 12},   {219, 14}, {235, 0x30},
        {236, 5},   {279, 0x18}, {280, 0},   {282, 3},  {301, 0x30}, {302, 0},  {306, 5}};
    for (const auto& [offset, value] : snapshotFaults) {
        EXPECT_FALSE(takesPatched(playing(), offset, value)) << offset;
    }
    // In order: winner 3, four wins in three slots, a hand of 15, a tile of a fourth suit, and 13
    // kongs fed.
    for (const auto& [offset, value] :
         {std::pair<std::size_t, u8>{1, 3}, {118, 4}, {120, 15}, {123, 0x31}, {222, 13}}) {
        EXPECT_FALSE(takesPatched(handEnd(), offset, value)) << offset;
    }
    EXPECT_FALSE(takesPatched(kStart, 4, kOwnChair)) << "the banker has a 14th tile";
    EXPECT_FALSE(takesPatched(CMD_S_OperateNotify{{ACTION_PENG, 0x19}}, 2, ACTION_LEFT_CHI));
    // A draw must belong to a seat, so no chair is refused here although CMD_S_StatusPlay accepts
    // it as the current player.
    EXPECT_FALSE(decode<CMD_S_SendCard>(hex("11 00 ffff 00"), kThreeSuit.limits()));
    // The count of 13 is right for a reader who is not the banker; the fault is the fifth 0x11, as
    // a tile exists four times.
    EXPECT_FALSE(decode<CMD_S_GameStart>(hex("00*6 11*5 12*4 13*4 00*5"), kThreeSuit.limits(kOwnChair)));
    // The bytes are valid, but without the reader's chair the hand cannot be told to need 13 or 14
    // tiles.
    EXPECT_FALSE(decode<CMD_S_GameStart>(encode(kStart, kThreeSuit.limits()), kThreeSuit.limits()));
}

TEST(MahjongProtocol, UnusedSlotsMayHoldAnything) {
    // Offset 19 is 6 + 13, the empty fourteenth slot.
    EXPECT_TRUE(takesPatched(kStart, 19, 0xFF));
    // The second win slot begins at 1 + 39 = 40, and the count says there is one win.
    EXPECT_TRUE(takesPatched(handEnd(), 40, 0xFF));
    // These lie behind a count that excludes them: a second win, a second river tile, the
    // fourteenth hand tile, a meld of seat 0 and a second peng tile.
    for (const std::size_t offset : {17, 39, 234, 239, 303}) {
        EXPECT_TRUE(takesPatched(playing(), offset, 0xFF)) << offset;
    }
}

} // namespace
} // namespace protocol::mahjong
