/*
 * Tests the record screens against test servers whose store writes to a database file. Rooms and
 * hands go straight into that store under known scores. The tests then open the record layer from
 * the lobby, page through rooms, enter a room's hands and start a playback, reading the result
 * from the visible labels. A hand's inning doubles as the room number inside its recording, so a
 * played hand can be told from its neighbours. The last test covers the text splitting alone and
 * needs no servers.
 */
#include "Classes/Record/ParserRecord.h"
#include "Classes/Screens/GameRecordLayer.h"
#include "Classes/Table/PlaybackLayer.h"
#include "engine/storage/Files.h"
#include "tests/Classes/Screens/ScoresTest.h"

namespace test {
namespace {

using namespace protocol;
using namespace testing;

const std::string kLongName = "住在山那边的一位名字特别特别长的老朋友";

/// Its room number tells it from the others.
Bytes recordingOf(u16 kind, i32 roomNumber) {
    return encode(Recording{{{enRecord_version, encode(kRecordingVersion)},
                             {enRecord_init_game, encode(tagInitGame{kind, roomNumber})}}});
}

class Records : public ScoresTest {
protected:
    /// The servers keep their records in a file.
    void startServers() {
        // Calling this again replaces the running servers with new ones on the same file, so what
        // the first ones stored must be read back from disk.
        servers::Options options = TestServers::defaults();
        options.databaseFile = engine::files().writablePath("servers.db");
        servers.emplace(options);
    }

    void SetUp() override {
        // The servers must run before the lobby is entered and before players are added, since
        // addPlayer writes to their store.
        startServers();
        enterLobby();
        ann = addPlayer("Ann");
        bob = addPlayer(kLongName);
        cat = addPlayer("小猫");
    }

    /// The player sits in chair 2.
    servers::HandEntry hand(u16 kind, u16 inning, i32 ownScore) const {
        // The scores of Ann and the player cancel out: an ownScore of 16 gives -16, 0, 16, 0.
        servers::HandEntry entry{inning,
                                 {{ann, -ownScore}, {bob, 0}, {me().userId, ownScore}, {cat, 0}},
                                 recordingOf(kind, inning)};
        // Games of three lose the last seat, Cat's. The player in chair 2 stays, which is why that
        // chair is used for all kinds.
        entry.seats.resize(chairCountOf(kind));
        return entry;
    }

    i64 addRoom(u32 number, u16 kind, i32 ownScore) {
        // Returns the store's id for the room, not the room number; addHand needs this id for
        // later hands.
        return servers->store().addFirstHand({number, kind}, hand(kind, 1, ownScore));
    }

    u32 ann = 0;
    u32 bob = 0;
    u32 cat = 0;
};

TEST_F(Records, RoomsComeNewestFirstAPageAtATime) {
    // The remainder by 3 picks the score. Newest first, 100012 leaves 1 and scores 0, 100011
    // leaves 0 and wins, 100010 leaves 2 and loses 48, which gives the flat, win and lose pictures
    // of rows 0 to 2.
    for (u32 number = 100001; number <= 100012; ++number) {
        addRoom(number, kKindBloodBattle, std::array{1234567890, 0, -48}[number % 3]);
    }
    press("Btn_Repeat");
    screenshot("records-rooms");
    ASSERT_THAT(rows(), SizeIs(10));
    EXPECT_THAT(row(0), ElementsAre("房间号", "100012", MatchesRegex("20.*:.*"), "Ann", "0", kLongName, "0",
                                    kPlayerName, "0", "小猫", "0"));
    for (const auto& [index, picture] : {std::pair{0, "flat.png"}, {1, "win.png"}, {2, "lose.png"}}) {
        EXPECT_THAT(rows()[index]->find<engine::Sprite>("fight_win_2")->pictureName(), EndsWith(picture));
    }

    pullUp();
    ASSERT_THAT(rows(), SizeIs(12)) << "a drag opens no room";
    EXPECT_THAT(row(11), Contains("100001"));

    // The opening and three pulls could make four queries, but three are expected: once the
    // closing row stands, a pull asks for nothing and adds no second such row.
    pullUp();
    pullUp();
    screenshot("records-end");
    ASSERT_THAT(rows(), SizeIs(13));
    EXPECT_THAT(row(12), ElementsAre("没有更多了"));
    EXPECT_EQ(timesLogged("QueryGameRecord:"), 3);
}

TEST_F(Records, EachTabHasItsGamesRoomsOrSaysThatThereAreNone) {
    const std::vector<std::pair<std::string, u16>> tabs{{"Button_DDH", kKindDDH},
                                                        {"Button_SRLF", kKindTwoSuit},
                                                        {"Button_SRSF", kKindThreeSuit},
                                                        {"Button_DDZ", kKindLandlord}};
    press("Btn_Repeat");
    screenshot("records-empty");
    EXPECT_TRUE(shown("Text_emptyrecord"));
    EXPECT_THAT(rows(), IsEmpty());

    for (const auto& [tab, kind] : tabs) {
        // The kind serves as the room number too, so the row's text shows which game it belongs
        // to. Rooms of earlier tabs stay in the store, so a single row also proves the filter.
        addRoom(kind, kind, 6);
        press(tab);
        ASSERT_THAT(rows(), SizeIs(1));
        EXPECT_THAT(row(0), Contains(std::to_string(kind)));
        EXPECT_FALSE(shown("Text_emptyrecord"));
    }
    screenshot("records-rooms-three-seats");
    press("Button_ZIRE");
    EXPECT_TRUE(shown("Text_emptyrecord"));
}

TEST_F(Records, ARoomShowsItsHandsAndItsVoteUnderItsOwnPlayers) {
    const i64 room = addRoom(654321, kKindBloodBattle, 16);
    servers->store().addHand(room, hand(kKindBloodBattle, 2, -1234567890));
    // This entry is the vote: Ann, the player and Cat agreed, Bob did not, and there is no
    // recording. Its row therefore has three agreeing texts and neither a score nor a button.
    servers->store().addHand(room, {3, {{ann, 0, true}, {bob}, {me().userId, 0, true}, {cat, 0, true}}, {}});
    addRoom(123456, kKindLandlord, 6);

    openRecords(kKindBloodBattle);
    openRoom(0);
    screenshot("records-hands");
    EXPECT_EQ(textOf("Text_nickname4"), "小猫");
    ASSERT_THAT(rows(), SizeIs(3));
    EXPECT_THAT(row(0), ElementsAre("1", MatchesRegex("20.*:.*"), "-16", "0", "16", "0"));
    EXPECT_THAT(row(2), ElementsAre("房间已解散", "同意解散", "同意解散", "同意解散"));
    EXPECT_FALSE(rows()[2]->findNode("Text_score2")->isShown());
    EXPECT_FALSE(rows()[2]->findNode("Button_1")->isShown());

    // Going back shows the rooms already loaded, so the count of queries stays at one.
    press("Button_record_back");
    EXPECT_THAT(row(0), Contains("654321"));
    EXPECT_EQ(timesLogged("QueryGameRecord:"), 1);

    press("Button_DDZ");
    openRoom(0);
    screenshot("records-hands-three-seats");
    EXPECT_THAT(rows(), SizeIs(1));
    EXPECT_EQ(textOf("Text_nickname3"), kPlayerName);
    EXPECT_FALSE(shown("Text_nickname4"));

    // The first press leaves the hands for the list of rooms, the second closes the whole layer.
    pressKey(engine::Key::Back);
    EXPECT_TRUE(shown("List_rooms"));
    pressKey(engine::Key::Back);
    EXPECT_FALSE(shown<GameRecordLayer>());
    EXPECT_TRUE(shown("Btn_Repeat"));
}

TEST_F(Records, AHandOutlastsTheServersAndIsPlayedFromThePlayersChair) {
    constexpr u16 kHands = 12;
    const i64 room = addRoom(654321, kKindLandlord, 16);
    for (u16 inning = 2; inning <= kHands; ++inning) {
        servers->store().addHand(room, hand(kKindLandlord, inning, inning));
    }
    advance(2); // the lobby is done with the logon server
    startServers();

    // A fatal failure inside a helper only returns from the helper, so it is checked here before
    // the playback layer is used.
    ASSERT_NO_FATAL_FAILURE(openLastHand(kKindLandlord));
    EXPECT_EQ(engine::files().read(engine::files().writablePath("gamerecord.dat")),
              recordingOf(kKindLandlord, kHands));
    EXPECT_EQ(ParserRecord::GetInstance()->GetCurrentGameID(), kKindLandlord);
    EXPECT_EQ(shown<Table::PlaybackLayer>()->GetMeChairID(), 2);
}

TEST_F(Records, AChairThatTheRecordedGameLacksBecomesChairZero) {
    // The player has chair 3 in the stored room, but the recording is of a landlord game, whose
    // chairs end at 2.
    servers->store().addFirstHand({654321, kKindDDH},
                                  {1, {{ann}, {bob}, {cat}, {me().userId}}, recordingOf(kKindLandlord, 1)});
    ASSERT_NO_FATAL_FAILURE(openLastHand(kKindDDH));
    EXPECT_EQ(shown<Table::PlaybackLayer>()->GetMeChairID(), 0);
}

TEST(RecordText, IsSplitWithItsEmptyPieces) {
    // Four separators make five pieces, the first, third and last of them empty. An empty
    // separator leaves the text whole.
    EXPECT_THAT(GameRecordLayer::split(", a, , b, ", ", "), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(GameRecordLayer::split("ab", ""), ElementsAre("ab"));
}

} // namespace
} // namespace test
