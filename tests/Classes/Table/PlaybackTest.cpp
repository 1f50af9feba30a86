/*
 * Feeds a six-item recording through a bare playback layer and checks which items reach it, how
 * the button bar steers it and which scene kind it leaves behind. The fixture loads the encoded
 * recording into the shared `ParserRecord`, sets the kind to Hall and opens the layer as a dialog;
 * `DoParser` then notes each item's type in `seen`. Parser and scene manager are singletons, so
 * both are prepared before the layer exists.
 */
#include "Classes/Record/ParserRecord.h"
#include "Classes/Table/PlaybackLayer.h"
#include "engine/scene/Input.h"
#include "tests/Classes/Table/TableTest.h"

namespace test {
namespace {

using namespace protocol;
using testing::ElementsAre;

class BarePlayback final : public Table::PlaybackLayer {
public:
    // The list belongs to the fixture and is held by reference, so it can still be read once the
    // layer has closed.
    explicit BarePlayback(std::vector<u32>& seen, u16 kind = kKindBloodBattle)
        : PlaybackLayer(Mahjong::kPlayback, kind), m_seen(seen) {}

    bool init() override { return InitPlayback(*addChild(bareLayout(Mahjong::kStatusBar))); }

private:
    void DoParser(const tagRecordItem& item) override { m_seen.push_back(item.type); }

    std::vector<u32>& m_seen;
};

class Playback : public TableTest {
protected:
    Playback() {
        const Bytes blob = encode(Recording{{{enRecord_version, encode(kRecordingVersion)},
                                             {enRecord_init_game, encode(tagInitGame{})},
                                             {enRecord_init_user},
                                             {3},
                                             {4},
                                             {5}}});
        // Built from an iterator pair because the encoded bytes may contain zeros, at which a C
        // string would end.
        ParserRecord::GetInstance()->LoadRecord(std::string(blob.begin(), blob.end()));
        ParserRecord::GetInstance()->InitRecordGame(0);
        SenceManager::GetInstance()->SetCurrentSence(SenceStatus::Hall);
        show(engine::create<QDBasicLayer>())->pushDialog(engine::create<BarePlayback>(seen));
        advance(3);
    }

    static SenceStatus kind() { return SenceManager::GetInstance()->GetCurrentSence(); }

    std::vector<u32> seen;
};

TEST_F(Playback, WaitsForTheStartAndFollowsTheBar) {
    EXPECT_THAT(seen, ElementsAre(1, 2));
    EXPECT_EQ(kind(), SenceStatus::Game);
    EXPECT_FALSE(shown("Btn_IM"));
    screenshot("playback");

    engine::input().touchDown(shown("Button_2")->screenBox().center());
    EXPECT_FLOAT_EQ(shown("Button_2")->scale(), 1);
    engine::input().cancelTouch();

    // In 1.2 seconds of play item 3 alone gets through; after `Button_3` three more seconds add
    // nothing, so items 4 and 5 stay unplayed.
    tap("Button_2");
    advance(1.2);
    tap("Button_3");
    advance(3);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));

    tap("Button_2");
    tap("Button_4");
    advance(3);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
    EXPECT_FALSE(shown<BarePlayback>());
    EXPECT_EQ(kind(), SenceStatus::Hall);
}

TEST_F(Playback, TheBackKeyLeavesAsTheExitButtonDoes) {
    tap("Button_2");
    advance(1.2);
    pressKey(engine::Key::Back);
    advance(3);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
    EXPECT_FALSE(shown<BarePlayback>());
    EXPECT_EQ(kind(), SenceStatus::Hall);
}

// Closing by button puts Hall back, but here the next scene has already set Logon, which must
// survive. Driving the parser by hand afterwards must not reach the departed layer either.
TEST_F(Playback, EndsWithItsSceneAndLeavesTheNextOnesKindAlone) {
    tap("Button_2");
    SenceManager::GetInstance()->SetCurrentSence(SenceStatus::Logon);
    show(engine::create<QDBasicLayer>());
    advance(3);
    ParserRecord::GetInstance()->ParserData(5);
    EXPECT_THAT(seen, ElementsAre(1, 2));
    EXPECT_FALSE(ParserRecord::GetInstance()->IsFinished());
    EXPECT_EQ(kind(), SenceStatus::Logon);
}

// The blink state is kept per game kind and outlives the layer. If the fixture's bar last showed
// "12:34", the next blood-battle bar starts with "12 34", and the other way round; the three-suit
// bar opened in between must not disturb that.
TEST_F(Playback, EachGamesClockBlinksOnFromWhereItsLastBarLeftIt) {
    const bool colonWasLast = textOf("Text_time").find(':') != std::string::npos;
    tap("Button_4");
    const auto open = [this](u16 kind) {
        shown<QDBasicLayer>()->pushDialog(engine::create<BarePlayback>(seen, kind));
        step();
        EXPECT_EQ(textOf("Text_time"), "");
        advance(1);
        const std::string time = textOf("Text_time");
        tap("Button_4");
        return time;
    };
    EXPECT_THAT(open(kKindThreeSuit), testing::MatchesRegex("[0-9]{2} [0-9]{2}"));
    EXPECT_THAT(open(kKindBloodBattle),
                testing::MatchesRegex(colonWasLast ? "[0-9]{2} [0-9]{2}" : "[0-9]{2}:[0-9]{2}"));
    EXPECT_THAT(open(kKindThreeSuit), testing::MatchesRegex("[0-9]{2}:[0-9]{2}"));
}

// The table replaces the scene that hosts the playback; were Hall restored on the way out, the
// live table would run under the wrong kind.
TEST_F(Playback, GivesWayToALiveTable) {
    sitDown(XZMJ::kTableOptions);
    EXPECT_EQ(kind(), SenceStatus::Game);
}

} // namespace
} // namespace test
