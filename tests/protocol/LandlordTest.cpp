/*
 * Pins the byte layout of the landlord messages, snapshots and record items. Layout cases go
 * through expectLayout, which encodes a message, compares it with hand-written hex, decodes that
 * hex and encodes the result again, then checks that wrong sizes and chosen one-byte changes are
 * refused. In the hex, a token such as 11*17 stands for 17 repeats, and numbers are little-endian.
 * The constants at the top serve several cases, so a value and its bytes must change together.
 */
#include "protocol/landlord/RecordItems.h"
#include "protocol/landlord/Snapshots.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace DDZ {
namespace {

// The blanks at both ends keep tokens apart when this is joined to other hex: "00*10" directly
// followed by "40" would become one token. 123456 is 0x1E240, hence 40 e2 01 00.
const std::string kRoomBytes = " 40 e2 01 00 07 00 00 00 02 00 08 00 01 00 09 00 05 00 00 00 ";
const protocol::RoomInfo kRoom{123456, 7, 2, 8, 1, 9, 5};
// Three seat flags, a filler byte that belongs to no member, the flag of a running vote, then
// requester 2 in two bytes.
const std::string kVoteBytes = " 00 01 01 00 01 02 00 ";
const protocol::CMD_S_StatusDismissGame kVote{{false, true, true}, true, 2};
const CardList kBack{0x4F, 0x4E, 0x3D};

CardList repeated(Card card, std::size_t count) {
    return CardList(Bytes(count, card));
}

struct Damage {
    std::size_t offset;
    u8 byte;
};

/// `message` is exactly these bytes in both directions, and neither another size nor any damage gets through.
template <typename Message>
void expectLayout(const Message& message, std::size_t size, const std::string& text,
                  std::initializer_list<Damage> damages = {}) {
    SCOPED_TRACE(text);
    const auto decode = [](ByteView bytes) { return protocol::decode<Message>(bytes, kLimits); };
    Bytes bytes = test::hex(text);
    // Must end the helper on a mismatch, because the steps below index and cut the bytes by the
    // expected size.
    ASSERT_EQ(bytes.size(), size);
    EXPECT_EQ(protocol::encode(message, kLimits), bytes);
    ASSERT_TRUE(decode(bytes));
    EXPECT_EQ(protocol::encode(*decode(bytes), kLimits), bytes);

    for (const auto [offset, byte] : damages) {
        // A fresh copy each time, so that a refusal is due to this one byte.
        Bytes damaged = bytes;
        damaged.at(offset) = byte;
        EXPECT_FALSE(decode(damaged)) << "offset " << offset;
    }
    EXPECT_FALSE(decode(ByteView(bytes).first(size - 1)));
    bytes.push_back(0);
    EXPECT_FALSE(decode(bytes));
}

TEST(LandlordProtocol, ServerMessages) {
    // Of the damages, 2 is the low byte of a chair, where 3 is past the last seat; 9 and 25 are
    // the first and last of the 17 hand cards, and 27 is the first back card.
    expectLayout(CMD_S_GameStart{1, repeated(0x11, 17), kBack, 4, 3, 5, 8, 2}, 61,
                 "00 00 01 00 00*5 11*17 00 4f 4e 3d 00*6 04 00 03 00*8 05 00 00*4 08 00 00*4 02 00",
                 {{2, 3}, {9, 0x0E}, {25, 0}, {27, 0x41}, {59, 3}});
    // Zeroing the low byte of ffff gives chair 0xFF00, which is neither a seat nor kNoChair.
    expectLayout(CMD_S_CallScore{kNoChair, {0, 2, 3}}, 5, "ff ff 00 02 03", {{0, 0}, {4, 4}});
    expectLayout(CMD_S_CallBanker{1, 2, CallAction::Pass}, 5, "01 00 02 00 02", {{0, 3}, {2, 3}});
    expectLayout(CMD_S_BankerInfo{2, 1, 3}, 14, "02 00 01 00 00*9 03", {{0, 3}, {2, 3}});
    // The leading count must agree with the size: 1 would leave a card over, and 21 exceeds a hand
    // of 20.
    expectLayout(CMD_S_OutCard{2, 1, 4, {0, 2, 1}, {0x15, 0x05}}, 12, "02 02 00 01 00 04 00 00 02 01 15 05",
                 {{0, 1}, {0, 21}, {1, 3}, {3, 3}, {10, 0}, {11, 0x50}});
    expectLayout(CMD_S_OutCard{}, 10, "00 ff ff 00*7");
    expectLayout(CMD_S_PassCard{true, 0, 2}, 5, "01 00 00 02 00", {{1, 3}, {3, 3}});
    expectLayout(CMD_S_BankerCard{1, 2, repeated(0x21, 20)}, 24, "01 00 02 00 21*20", {{0, 3}, {23, 0x20}});
    // A hidden hand is all zeros and is accepted, while a single zero among known cards is
    // refused, as in CMD_S_GameStart above.
    expectLayout(CMD_S_BankerCard{1, 1, CardList::faceDown(20)}, 24, "01 00 01 00 00*20");
    // The hands are packed without gaps into 54 bytes after their counts 0, 2, 1, so offset 29 is
    // the only card of seat 2.
    expectLayout(CMD_S_GameConclude{true, {6, -3, -3}, 3, {{{}, {0x05, 0x04}, {0x13}}}, {1, 0, 2}}, 87,
                 "01 00*4 06 00*3 fd ff*3 fd ff*3 03 00*6 00 02 01 05 04 13 00*51 01 00 00 00 02 00",
                 {{24, 21}, {29, 0xFF}});
    expectLayout(CMD_S_GameBigEnd{true, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {-1, 0, 1}}, 34,
                 "01 01 00*3 02 00*3 03 00*3 04 05 06 07 08 09 0a 0b 0c ff*4 00*4 01 00*3");
}

TEST(LandlordProtocol, MoreCardsThanAHandOrTheDeckHoldsAreRefused) {
    EXPECT_FALSE(protocol::decode<CMD_S_OutCard>(test::hex("15 00*9 05*21"), kLimits));
    // Each count is 0x14, a permitted 20, but together they claim 60 cards where the deck has 54.
    EXPECT_FALSE(protocol::decode<CMD_S_GameConclude>(test::hex("00*24 14 14 14 05*60"), kLimits));
}

TEST(LandlordProtocol, ClientMessages) {
    expectLayout(CMD_C_CallBanker{CallAction::Call}, 1, "01", {{0, 0}, {0, 3}});
    expectLayout(CMD_C_OutCard{{0x4F, 0x4E}}, 3, "02 4f 4e", {{0, 3}, {1, 0}});
    expectLayout(CMD_C_SameIPExit{2}, 2, "02 00", {{0, 3}});
    expectLayout(CMD_C_CallScore{1, 3}, 3, "01 00 03", {{2, 4}});
}

TEST(LandlordProtocol, Snapshots) {
    const PerChair<CardList> dealt{CardList::faceDown(17), repeated(0x11, 17), CardList::faceDown(17)};
    const PerChair<CardList> inPlay{CardList::faceDown(20), {0x15, 0x05}, CardList::faceDown(1)};
    const std::string dealtBytes = " 00*17 11*17 00*17 ";
    // Unlike in CMD_S_GameConclude, each hand has its own 20-byte slot after the counts: 20 hidden
    // cards, then 15 05 with 18 zeros, then 20 zeros for the last hand, which makes 60.
    const std::string inPlayBytes = " 14 02 01 00*20 15 05 00*38 ";

    expectLayout(CMD_S_StatusFree{kRoom}, 82, "00*10" + kRoomBytes + "00*52");
    expectLayout(CMD_S_StatusCall{1, {true, false, true}, {2, 0, 1}, kBack, dealt, 2, kRoom, kVote}, 163,
                 "00*14 01 00 00*4 01 00 01 02 00 01 00*3 4f 4e 3d" + dealtBytes + "02" + kRoomBytes +
                     kVoteBytes + "00*52",
                 {{14, 3}, {23, 4}, {49, 0x1E}, {109, 3}});
    expectLayout(CMD_S_StatusCallBanker{1, dealt, kBack, 2, 5, kVote}, 170,
                 "00*16 01 00 00*18" + dealtBytes + "4f 4e 3d 02 00*16 05 00*3" + kVoteBytes + "00*52",
                 {{16, 3}, {87, 0x4D}, {116, 3}});
    expectLayout(CMD_S_StatusBankerKnown{2, {1, 0, 0}, inPlay, kBack, 2, 5, kVote}, 200,
                 "00*12 02 00 00*11 01 00 00 00*9" + inPlayBytes + "4f 4e 3d 00*17 02 00*16 05 00*3" +
                     kVoteBytes + "00*52",
                 {{12, 3}, {37, 21}, {60, 0x10}});
    // A count of 2 at offset 43 is refused because it turns the zero behind 09 into a card.
    expectLayout(CMD_S_StatusPlay{2, 1, 8, {1, 2, 0}, 0, {0x09}, inPlay, kBack, 3, kRoom, kVote}, 213,
                 "00*10 02 00 01 00 00*8 08 00 00 00 01 02 00 00*12 00 00 01 09 00*19 00*3" + inPlayBytes +
                     "4f 4e 3d 03 00*52" + kRoomBytes + kVoteBytes,
                 {{10, 3}, {12, 3}, {41, 3}, {43, 21}, {43, 2}, {69, 21}, {211, 3}});
}

TEST(LandlordProtocol, RecordedItems) {
    expectLayout(tagRecordDeal{{repeated(0x01, 17), repeated(0x12, 17), repeated(0x23, 17)}}, 53,
                 "00 00 01*17 12*17 23*17", {{52, 0}});
    expectLayout(tagRecordCall{}, 3, "00*3");
    expectLayout(tagRecordBankerInfo{2, kBack, 3}, 14, "02 00 00*4 4f 4e 3d 00*4 03", {{0, 3}, {6, 0}});
    // The count takes two bytes here and the cards a fixed slot of 20, so setting offset 3 to 1
    // claims 0x0101, or 257 cards.
    expectLayout(tagRecordOutCard{1, 4, 2, {0x09}}, 28, "01 00 01 00 04 00 02 00 09 00*19",
                 {{0, 3}, {2, 21}, {3, 1}, {8, 0}});
    expectLayout(tagRecordPass{2}, 2, "02 00", {{0, 3}});
}

} // namespace
} // namespace DDZ
