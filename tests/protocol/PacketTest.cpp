/*
 * Checks the tagged blocks that follow a message, each a two-byte size, a two-byte kind and the
 * data.
 */
#include "protocol/Packet.h"

#include "tests/support/Hex.h"

#include <gmock/gmock.h>

using test::hex;
using testing::ElementsAreArray;

TEST(Packet, WritesOnlyBlocksThatFit) {
    std::array<u8, 19> buffer{};
    CSendPacketHelper helper(buffer);
    EXPECT_TRUE(helper.AddPacket(u"中", 10));
    EXPECT_TRUE(helper.AddPacket("", 11));
    EXPECT_TRUE(helper.AddPacket("a", 12));
    // 8 + 6 bytes are used and this needs 4 + 2 of the 5 left; the refusal writes nothing, so the
    // next block still fits exactly.
    EXPECT_FALSE(helper.AddPacket(hex("01 02"), 13));
    EXPECT_TRUE(helper.AddPacket(hex("01"), 14));
    EXPECT_THAT(helper.written(),
                ElementsAreArray(hex("04 00 0a 00 2d 4e 00 00  02 00 0c 00 61 00  01 00 0e 00 01")));
}

TEST(Packet, ReadingEndsAtABlockThatIsCutShort) {
    const Bytes bytes = hex("02 00 0a 00 aa bb  00 00 0b 00  03 00 0c 00 cc dd");
    CRecvPacketHelper helper(bytes);
    tagDataDescribe describe;
    EXPECT_THAT(helper.GetData(describe), ElementsAreArray(hex("aa bb")));
    EXPECT_EQ(describe.kind, 10);
    EXPECT_TRUE(helper.GetData(describe).empty());
    EXPECT_EQ(describe.kind, 11);
    // The block claims three bytes but two remain. Kind 0 marks the end, unlike the empty block
    // 11.
    EXPECT_TRUE(helper.GetData(describe).empty());
    EXPECT_EQ(describe.kind, 0);
    EXPECT_EQ(describe.wDataSize, 0);
}
