/*
 * Feeds hand-made recordings to the ParserRecord singleton in the order that it needs: load the
 * blob, check its first items, set the callback, start. A blob that is cut short is refused when
 * it is loaded, while a wrong version or room item is found by `InitRecordGame`. After the start,
 * the passing of time brings the items to the callback.
 */
#include "Classes/Record/ParserRecord.h"

#include "tests/support/Hex.h"
#include "tests/support/engine/EngineTest.h"

namespace {

// An item is a 32-bit type, a 32-bit length and the body: here type 0, length 4 and the four bytes
// of the version.
const std::string kVersion = "00*4 04 00*3 6a a0 33 01 ";
// Type 1 with 0x1c, or 28, bytes. The first four are 0x0001c4e4, which is 0x10000 plus the kind
// 50404, and 24 zeros follow.
const std::string kRoom = "01 00*3 1c 00*3 e4 c4 01 00 00*24 ";

struct Parser : test::EngineTest {
    bool load(const std::string& hex) {
        const Bytes bytes = test::hex(hex);
        return parser.LoadRecord(std::string(bytes.begin(), bytes.end()));
    }

    /// Items of the types 2 to 5 follow the room's.
    void start() {
        ASSERT_TRUE(load(kVersion + kRoom + "02 00*7 03 00*7 04 00*7 05 00*7") && parser.InitRecordGame(2));
        parser.SetParserCall([this](const protocol::tagRecordItem& item, float progress) {
            // The six items have the types 0 to 5 in order, so a type is also an index: type 3
            // reports 3/6, or 0.5.
            EXPECT_FLOAT_EQ(progress, static_cast<float>(item.type) / 6);
            lastType = item.type;
        });
        parser.StartParser();
    }

    ParserRecord& parser = *ParserRecord::GetInstance();
    u32 lastType = 0;
};

TEST_F(Parser, ABlobThatIsCutShortLeavesNothingToPlay) {
    // A header of 7 bytes instead of 8, a length of 10 with 9 bytes behind it, and a length of
    // 0xfffffff8, which becomes 0 if a 32-bit sum adds the 8 bytes of the header.
    for (const auto tail : {"02 00*6", "02 00*3 0a 00*3 00*9", "02 00*3 f8 ff ff ff"}) {
        // A good blob is loaded first, so that the failed load has something to throw away.
        ASSERT_TRUE(load(kVersion + kRoom));
        EXPECT_FALSE(load(kVersion + kRoom + tail)) << tail;
        const auto refusal = test::expectAssertion("InitRecordGame");
        EXPECT_FALSE(parser.InitRecordGame(0));
    }
}

TEST_F(Parser, TheFirstTwoItemsAreChecked) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"07 00*3 04 00*3 6a a0 33 01 " + kRoom, "record version error"},
        {"00*4 04 00*3 6b a0 33 01 " + kRoom, "record version not same"},
        {kVersion + "01 00*3 1b 00*3 00*27", "record tagInitGame error"}};
    for (const auto& [blob, line] : cases) {
        const test::ExpectedLog refusal(line);
        EXPECT_TRUE(load(blob));
        EXPECT_FALSE(parser.InitRecordGame(0));
    }
    ASSERT_TRUE(load(kVersion + kRoom) && parser.InitRecordGame(0));
    EXPECT_EQ(parser.GetCurrentGameID(), 0x10000u + protocol::kKindBloodBattle);
}

TEST_F(Parser, TwoItemsComeAtOnceAndTheRestOneASecondUnlessPaused) {
    start();
    // The waits add up to 0.1, 0.2, 1.1, 1.2 and 1.7 seconds. Item 2 is there at 0.2, and item 3
    // between 1.1 and 1.2.
    for (const auto& [wait, type] : {std::pair{0.1, 1u}, {0.1, 2u}, {0.9, 2u}, {0.1, 3u}, {0.5, 3u}}) {
        advance(wait);
        EXPECT_EQ(lastType, type);
    }
    parser.PauseParser();
    // Paused time does not count. The clock stood at 1.7, so item 4 is still due near 2.2, after
    // 0.4 and 0.1 more.
    advance(5);
    parser.ResumeParser();
    advance(0.4);
    EXPECT_EQ(lastType, 3u);
    advance(0.1);
    EXPECT_EQ(lastType, 4u);
    advance(3);
    EXPECT_TRUE(parser.IsFinished());
}

TEST_F(Parser, APlaybackMayLeaveFromInsideItsCallback) {
    start();
    parser.SetParserCall([this, calls = std::make_shared<u32>()](const protocol::tagRecordItem&, float) {
        parser.StopParser();
        // This replaces the function that is running, and the next line still uses its captures,
        // so the parser has to keep that function alive until it returns.
        parser.SetParserCall({});
        lastType = ++*calls;
    });
    advance(9);
    EXPECT_EQ(lastType, 1u);
    EXPECT_FALSE(parser.IsFinished());
}

} // namespace
