/*
 * Exercises the field helpers through Sample, whose single field list drives both encode and
 * decode.
 */
#include "protocol/Fields.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace protocol {
namespace {

using test::hex;

constexpr Limits kThreeSeats{.chairs = 3};

struct Sample {
    u16 chair = 0;
    u8 count = 0;
    std::array<i16, 4> scores{};
    std::u16string name;
    std::string note;
    void fields(auto& io) {
        // The order here is the wire order. With three seats the part before note takes 2 + 1 + 1
        // + 6 + 6 = 16 bytes.
        io(asChairOrNone(chair), skip(1), atMost(count, 14), perSeat(scores), fixedText(name, 3),
           textToEnd(note));
    }
};

TEST(Wire, OneFieldListServesBothDirections) {
    const Bytes bytes = hex("0200 00 0e 0100 ffff 0300 2d4e 4100 0000 6869 00");
    // The fourth score has no seat, and B gives way to the terminator, so neither is written.
    EXPECT_EQ(encode(Sample{2, 14, {1, -1, 3, 9}, u"中AB", "hi"}, kThreeSeats), bytes);

    const auto sample = decode<Sample>(bytes, kThreeSeats);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->scores, (std::array<i16, 4>{1, -1, 3, 0}));
    EXPECT_EQ(sample->name, u"中A");
    EXPECT_EQ(sample->note, "hi");
}

TEST(Wire, RefusesWrongSizesAndValues) {
    // An empty last text may lack even its terminator.
    EXPECT_TRUE(decode<Sample>(hex("ffff 00 00 00*12"), kThreeSeats));
    EXPECT_FALSE(decode<Sample>(hex("0300 00 00 00*12"), kThreeSeats));
    EXPECT_FALSE(decode<Sample>(hex("0000 00 0f 00*12"), kThreeSeats));
    EXPECT_FALSE(decode<Sample>(hex("0000 00 00 00*11"), kThreeSeats));
    EXPECT_FALSE(decode<u16>(hex("00*3")));
    // decodeHead tolerates bytes after the value, which decode refuses.
    EXPECT_TRUE(decodeHead<u16>(hex("00*3")));
}

TEST(Wire, TextsWithoutTerminatorEndWithTheirField) {
    const auto sample = decode<Sample>(hex("00*10 4100 4200 4300 6869"), kThreeSeats);
    ASSERT_TRUE(sample);
    // The third unit is reserved for the terminator, so C is dropped.
    EXPECT_EQ(sample->name, u"AB");
    EXPECT_EQ(sample->note, "hi");
}

} // namespace
} // namespace protocol
