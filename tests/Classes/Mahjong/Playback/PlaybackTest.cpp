/*
 * Plays recorded mahjong games in the replay scene and checks the table after single items. A test
 * builds items with the fixture's helpers, open wraps them into a whole recording and passes it
 * through the parser to the scene, and start presses the button that the scene waits for. After
 * that, next hands over items one by one, while advance lets the time of the scene pass. Bad items
 * belong to the tests as well: they have to be refused without changing the table.
 */
#include "Classes/DynamicCreateGame.h"
#include "Classes/Mahjong/Playback/GameRecordScene.h"
#include "Classes/Record/ParserRecord.h"
#include "Classes/Screens/HallSence.h"
#include "engine/audio/Audio.h"
#include "tests/support/Hex.h"
#include "tests/support/LogWatch.h"
#include "tests/support/Tiles.h"
#include "tests/support/client/ClientTest.h"

#include <gmock/gmock.h>

using namespace Mahjong;
using protocol::tagRecordItem;
using test::hex;
using test::tile;
using test::tiles;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Items = std::vector<tagRecordItem>;

// The watcher sits at the own place, the one whose nodes end in _2. With four seats the others
// follow in turn: chair 2 has _3, chair 3 has _0 and chair 0 has _1.
constexpr u16 kWatcher = 1;

// Keeps the order in which the tiles stand, so comparisons also check sorting.
Bytes tilesOn(std::span<ImageCard* const> cards) {
    Bytes shown;
    for (const ImageCard* const card : cards) {
        shown.push_back(card->GetCardData());
    }
    return shown;
}

// Throws if the text names fewer than three tiles.
SwapTiles three(std::string_view text) {
    const Bytes list = tiles(text);
    return {list.at(0), list.at(1), list.at(2)};
}

// The helpers that build items encode them with the limits of the current game, so a test must
// choose the game before it builds its items.
class MahjongPlayback : public test::ClientTest {
protected:
    void SetUp() override {
        enterLobby();
        engine::audio().setListener([this](std::string_view file) { sounds.emplace_back(file); });
    }

    // The listener holds a pointer to this fixture and must not outlive it.
    void TearDown() override { engine::audio().setListener({}); }

    tagRecordItem item(u32 type, const auto& content) const {
        return {type, protocol::encode(content, game->limits())};
    }

    /// Chair 0 banks.
    tagRecordItem deal() const {
        // Chair 0 gets 14 tiles and the others 13. Its 9b is written first on purpose: the table
        // has to sort the hand.
        return item(
            enRecord_game_start_dispath_card,
            RecordedDeal{0,
                         {TileList(tiles("9b 1111t 258t 123456b")), TileList(tiles("22334455t 77899b")),
                          TileList(tiles("346789t 1123456b")), TileList(tiles("123456789w 67t 88b"))}});
    }
    tagRecordItem draw(u16 chair, std::string_view drawn) const {
        return item(enRecord_send_card, RecordedDraw{chair, tile(drawn)});
    }
    tagRecordItem discard(u16 chair, std::string_view out) const {
        return item(enRecord_out_card, CMD_S_OutCard{chair, tile(out)});
    }
    // The provider is the chair the tile came from. Chair 1 taking a peng from chair 0 is act(1,
    // 0, ...), while a kong or a win on an own tile names the same chair twice.
    tagRecordItem act(u16 chair, u16 provider, u8 action, std::string_view on) const {
        return item(enRecord_user_option_result, CMD_S_OperateResult{chair, provider, action, tile(on)});
    }

    /// Opens a recording of `items` in the lobby, and waits until it asks for the start button.
    void open(const Items& items, u16 watcher = kWatcher) {
        const protocol::tagInitUser players{
            .scores = {-12, 7, 5, 0}, .nicknames = {u"阿福", u"小翠", std::u16string(31, u'长'), u"老王"}};
        // The version, the game and the players go ahead of the items under test.
        protocol::Recording recording{{
            item(protocol::enRecord_version, protocol::kRecordingVersion),
            item(protocol::enRecord_init_game, protocol::tagInitGame{game->kind, 654321, rules, 3}),
            {protocol::enRecord_init_user, protocol::encodeInitUser(players, game->kind)},
        }};
        recording.items.insert(recording.items.end(), items.begin(), items.end());
        const Bytes blob = protocol::encode(recording);
        // Built from both ends of the blob, since the bytes may contain zeros, at which a plain C
        // string would stop.
        ASSERT_TRUE(parser().LoadRecord(std::string(blob.begin(), blob.end())));
        ASSERT_TRUE(parser().InitRecordGame(watcher));
        ASSERT_TRUE(
            shown<CHallSence>()->pushDialog(DynamicCreateGame::CreateRecordGameDialogLayer(game->kind)));
        advance(0.3);
    }

    void play(const Items& items) {
        ASSERT_NO_FATAL_FAILURE(open(items));
        start();
    }

    void start() {
        tap("Button_2");
        // Drops the sounds of opening and tapping, so the list begins with those of the recording.
        sounds.clear();
    }

    /// Lets the parser deliver that many items at once.
    void next(int items = 1) {
        for (int delivered = 0; delivered < items; ++delivered) {
            // Goes to the parser directly and lets no time pass in the scene. What the test sees
            // is therefore the state right after the item, before any timed step.
            parser().ParserData(1);
        }
    }

    static ParserRecord& parser() { return *ParserRecord::GetInstance(); }
    SeatView& seat(u16 chair) const { return shown<GameRecordScene>()->View().SeatOf(chair); }
    Bytes hand(u16 chair) const { return tilesOn(seat(chair).OpenHand().Cards()); }
    Bytes river(u16 chair) const { return tilesOn(seat(chair).River().Cards()); }

    std::vector<Bytes> melds(u16 chair) const {
        std::vector<Bytes> all;
        // One list per meld, in the order of the row, so a kong that grows out of a peng can be
        // told from a second meld.
        for (const WeaveCardItem* const meld : seat(chair).MeldRow().Items()) {
            all.push_back(tilesOn(meld->Cards()));
        }
        return all;
    }

    /// Empty for a sprite that is not shown.
    std::string pictureOf(std::string_view name) const {
        // A hidden node and one that is no sprite both end up as a null pointer here.
        const auto* const sprite = dynamic_cast<engine::Sprite*>(shown(name));
        return sprite ? sprite->pictureName() : "";
    }

    const Dialect* game = &kBloodBattle;
    u32 rules = RULE_FAN_CAP_3 | RULE_TIAN_DI_HU;
    std::vector<std::string> sounds;
};

TEST_F(MahjongPlayback, EachGameShowsItsOwnTableAndWaitsForTheStart) {
    /// Where the open hands stand: the top one below its melds, the right one above the middle, and the own
    /// one that far after its melds.
    struct Rows {
        float topDrop, rightLift, ownGap;
    };
    struct Case {
        const Dialect& dialect;
        std::string_view logo, logoPicture, wall;
        Rows rows;
        float ownFaceDrop; ///< Room for the missing suit's icon below the own name.
    };
    // The cases run in one test, one after another, so each has to find its way back to the hall
    // at the end.
    for (const auto& [dialect, logo, logoPicture, wall, rows, ownFaceDrop] : {
             Case{kBloodBattle, "XZ_Logo_17", "logo_xuezhan", "55", {10, 20, 5}, 110},
             Case{kDDH, "DDH_Logo_1", "logo_daodaohu", "55", {10, 20, 25}, 0},
             Case{kThreeSuit, "Img_SRMJ", "sanrensanfang", "68", {0, 0, 25}, 110},
             Case{kTwoSuit, "Img_SRMJ", "sanrenliangfang", "32", {0, 0, 25}, 0},
         }) {
        SCOPED_TRACE(logoPicture);
        game = &dialect;
        ASSERT_NO_FATAL_FAILURE(
            open({deal(), item(enRecord_user_ding_que, RecordedMissingSuit{kWatcher, 2})}));
        // However long the scene runs, it may not deal before the start button is pressed.
        step(5);
        EXPECT_THAT(hand(0), IsEmpty());
        EXPECT_EQ(textOf("Text_RoomNo"), "654321");
        EXPECT_EQ(textOf("Text_inning"), "3");
        EXPECT_THAT(pictureOf(logo), testing::HasSubstr(logoPicture));
        // The rule is set in the recording for each game, but the DDH table does not show it.
        EXPECT_EQ(showsText("天地胡"), &dialect != &kDDH);
        EXPECT_EQ(seat(0).Panel().find<engine::Label>("Text_Score")->text(), "-12");
        EXPECT_EQ(seat(kWatcher).Panel().children().front()->position().y, -ownFaceDrop);

        const auto swapsLogged = [] {
            return std::ranges::count_if(test::logLines(), [](const std::string& line) {
                return line.find("enRecord_user_dispath_card_finish") != std::string::npos;
            });
        };
        // The log keeps the lines of the earlier cases, so only its growth says something about
        // this one.
        const auto loggedBefore = swapsLogged();
        start();
        ASSERT_TRUE(advanceUntil([] { return parser().IsFinished(); }, 3, 0.1));
        EXPECT_EQ(swapsLogged() > loggedBefore, &dialect == &kBloodBattle)
            << "blood-battle logs the missing suit under the name of the swap's end";
        screenshot(fmt::format("playback-deal-{}", logoPicture));
        // The wall is the full set less the tiles dealt. Three suits have 108 tiles: four hands
        // take 14 + 13 + 13 + 13 = 53 and leave 55, three hands take 40 and leave 68. Two suits
        // have 72 tiles, and 72 - 40 = 32.
        EXPECT_EQ(textOf("Text_count"), wall);
        EXPECT_EQ(hand(0), tiles("1111258t 1234569b"));
        EXPECT_TRUE(seat(0).Panel().find("Img_Zhuang")->isShown());
        EXPECT_TRUE(shown("SecketedQue_2"));
        EXPECT_EQ(pictureOf("SuitIcon_2"), "selecticon_small2.png");
        std::span<SeatView> seats = shown<GameRecordScene>()->View().Seats();
        // Only a table of four has somebody at the top, and that seat is then the first.
        if (dialect.seats() == 4) {
            EXPECT_FLOAT_EQ(seats[0].MeldRow().position().y - seats[0].OpenHand().position().y, rows.topDrop);
        }
        // Counted from the end, because a table of three lacks the top seat: the right one is
        // number 1 of four or 0 of three, and the own one number 2 or 1.
        const SeatView& right = seats[seats.size() - 3];
        // Melds and hand stand above each other. Centred on a screen 720 high, the column would
        // begin at 360 less half its height; the rest is the lift.
        const float rightHeight = right.MeldRow().size().height + right.OpenHand().size().height;
        EXPECT_FLOAT_EQ(right.MeldRow().position().y - (360 - rightHeight / 2), rows.rightLift);
        const SeatView& own = seats[seats.size() - 2];
        EXPECT_FLOAT_EQ(own.OpenHand().position().x - own.MeldRow().position().x - own.MeldRow().size().width,
                        rows.ownGap);

        // Leaves the replay, so that the next case can open its dialog in the hall again.
        tap("Button_4");
        EXPECT_FALSE(shown<GameRecordScene>());
        EXPECT_EQ(SenceManager::GetInstance()->GetCurrentSence(), SenceStatus::Hall);
    }
}

TEST_F(MahjongPlayback, TheSwapTakesThreeTilesFromEachHandAndBringsThreeOthers) {
    game = &kThreeSuit;
    const PerSeat<SwapTiles> given{three("258t"), three("778b"), three("346t")};
    Items items{deal()};
    for (u16 chair = 0; chair < game->seats(); ++chair) {
        items.push_back(item(enRecord_user_dispath_card, RecordedSwap{chair, given[chair]}));
    }
    // Each chair gets the tiles of the next: chair 0 those of chair 1, chair 1 those of chair 2,
    // and chair 2 those of chair 0.
    items.push_back(
        item(enRecord_user_dispath_card_finish, RecordedSwapResult{{given[1], given[2], given[0]}}));
    ASSERT_NO_FATAL_FAILURE(play(items));

    // The deal and three swaps. Chair 1 has given 778b, which leaves 99b of its 77899b, and the
    // tiles lie on the table until the result arrives.
    next(4);
    screenshot("playback-swap");
    EXPECT_TRUE(shown("SeceltedCard_2"));
    EXPECT_EQ(hand(kWatcher), tiles("22334455t 99b"));
    next();
    EXPECT_FALSE(shown("SeceltedCard_2"));
    // The 346t from chair 2 are sorted in among the others.
    EXPECT_EQ(hand(kWatcher), tiles("22333444556t 99b"));
}

TEST_F(MahjongPlayback, MeldsARobbedKongAndTwoWins) {
    // Chair 0 melds a kong and discards 5t, which chair 1 takes. Chair 1 later adds a fourth 5t,
    // chair 3 wins on just that tile, and chair 2 draws its own winning tile.
    ASSERT_NO_FATAL_FAILURE(
        play({deal(), act(0, 0, ACTION_GANG, "1t"), draw(0, "1w"), discard(0, "5t"),
              act(1, 0, ACTION_PENG, "5t"), discard(1, "8b"), draw(1, "5t"), act(1, 1, ACTION_GANG, "5t"),
              item(enRecord_back_gang_weave, CMD_S_BackGangWeave{1, 0}), act(3, 1, ACTION_CHI_HU, "5t"),
              draw(2, "2t"), act(2, 2, ACTION_CHI_HU, "2t")}));
    next(3);
    // The kong comes from the own hand, and its first tile shows picture 0 in place of the tile's
    // own number.
    EXPECT_EQ(seat(0).MeldRow().Items()[0]->Cards()[0]->pictureName(), "TableCardRight0.png");
    // The four 1t are gone, and the drawn 1w stands at the end instead of being sorted in.
    EXPECT_EQ(hand(0), tiles("258t 1234569b 1w"));
    next();
    // Pictures and voices number the tiles through the suits w, t and b, nine to each: 5t is 9 + 5
    // = 14, and 8b is 18 + 8 = 26.
    EXPECT_EQ(pictureOf("OutCard_1"), "UserCardBottom14.png");

    next();
    EXPECT_FALSE(shown("OutCard_1"));
    EXPECT_EQ(hand(1), tiles("223344t 77899b"));
    next(3);
    // The claimed 5t has left the table without ever lying in the river of chair 0, whereas the 8b
    // that nobody claimed is in that of chair 1.
    EXPECT_THAT(river(0), IsEmpty());
    EXPECT_EQ(river(1), tiles("8b"));
    EXPECT_THAT(melds(1), ElementsAre(tiles("5555t")));
    // The robbed tile leaves the kong, and the peng it was added to remains.
    next();
    EXPECT_THAT(melds(1), ElementsAre(tiles("555t")));

    next(3);
    EXPECT_EQ(hand(3), tiles("123456789w 67t 88b 5t"));
    EXPECT_EQ(hand(2), tiles("346789t 1123456b 2t"));
    // Chair 3 won on another's tile and chair 2 on its own draw, and the two pictures tell these
    // apart.
    EXPECT_EQ(pictureOf("WinIcon_0"), "game_hu1.png");
    EXPECT_EQ(pictureOf("WinIcon_3"), "game_zimo2.png");
    // Three draws, 1w, 5t and 2t, take the wall from 55 to 52.
    EXPECT_EQ(textOf("Text_count"), "52");
    EXPECT_THAT(sounds, ElementsAre("sound/woman/gang.mp3", "sound/woman/14.mp3", "sound/woman/peng.mp3",
                                    "sound/woman/26.mp3", "sound/woman/gang.mp3", "sound/woman/hu.mp3",
                                    "sound/woman/zimo.mp3"));
    // The sound of a tile being laid down needs time to pass, so it was not in the list above.
    advance(2);
    screenshot("playback-two-wins");
    EXPECT_EQ(sounds.back(), "sound/give.mp3");
}

TEST_F(MahjongPlayback, TheLastDiscardEndsInItsRiverAndLeavesItUncovered) {
    ASSERT_NO_FATAL_FAILURE(play({deal(), discard(0, "9b"), draw(1, "1w"), discard(1, "1w")}));
    // The 9b goes to its river when chair 1 draws. The 1w has no item after it, so only the clock
    // can move it.
    next(4);
    EXPECT_EQ(pictureOf("OutCard_2"), "UserCardBottom1.png");
    // The discard must still lie open after 0.9 seconds and be in the river after 1.1.
    advance(0.9);
    EXPECT_TRUE(shown("OutCard_2"));
    advance(0.2);
    screenshot("playback-end");
    EXPECT_FALSE(shown("OutCard_2"));
    EXPECT_EQ(river(kWatcher), tiles("1w"));
    EXPECT_EQ(river(0), tiles("9b"));
}

TEST_F(MahjongPlayback, DDHCallsNothingOutAndTakesNoKongBack) {
    game = &kDDH;
    ASSERT_NO_FATAL_FAILURE(
        play({deal(), act(0, 0, ACTION_GANG, "1t"), draw(0, "1w"), discard(0, "5t"),
              act(3, 0, ACTION_CHI_HU, "5t"), item(enRecord_back_gang_weave, CMD_S_BackGangWeave{0, 0})}));
    // Stops after the win. The kong and the win stay silent in this game, which leaves the voice
    // of the discarded 5t, and the win shows as an animation without an icon.
    next(5);
    EXPECT_TRUE(shown("HuAnimate"));
    EXPECT_FALSE(shown("WinIcon_0"));
    EXPECT_THAT(sounds, ElementsAre("sound/woman/14.mp3"));

    const auto refusal = test::expectAssertion();
    // The request to take the kong back is refused, so all four tiles remain.
    next();
    EXPECT_THAT(melds(0), ElementsAre(tiles("1111t")));
}

TEST_F(MahjongPlayback, ABadItemIsLoggedAndSkipped) {
    game = &kThreeSuit;
    // Each item has one fault on a table where chair 0 has just discarded 9b. Chair 1 holds two
    // 9b, so its peng fails through the provider alone, and its kong lacks a tile. Chair 0 already
    // has the four 1t. A swap result without the swap before it would turn 13 tiles into 16.
    const std::vector<std::pair<std::string_view, tagRecordItem>> bad{
        {"unknown kind", {7, hex("00 00 01")}},
        {"cut short", {enRecord_out_card, hex("00 00")}},
        {"players cut short", {protocol::enRecord_init_user, Bytes(611)}},
        {"deal of no tiles", {enRecord_game_start_dispath_card, Bytes(44)}},
        {"fourth chair", {enRecord_send_card, hex("03 00 11")}},
        {"honour", {enRecord_send_card, hex("01 00 31")}},
        {"fourth suit", {enRecord_user_ding_que, hex("01 00 31")}},
        {"provider", act(1, 0xFFFF, ACTION_PENG, "9b")},
        {"discard not held", discard(1, "1w")},
        {"fifth copy", draw(0, "1t")},
        {"peng not held", act(2, 0, ACTION_PENG, "9b")},
        {"kong not held", act(1, 0, ACTION_GANG, "9b")},
        {"self-drawn tile not held", act(1, 1, ACTION_CHI_HU, "1w")},
        {"swap not held", item(enRecord_user_dispath_card, RecordedSwap{1, three("222t")})},
        {"sixteen tiles", item(enRecord_user_dispath_card_finish,
                               RecordedSwapResult{{three("123w"), three("123w"), three("123w")}})},
        {"no such meld", item(enRecord_back_gang_weave, CMD_S_BackGangWeave{1, 0})},
    };
    // The first draw comes before any hand exists and must be refused too; the deal and the
    // discard after it set up the table that the bad items meet.
    Items items{draw(0, "1w"), deal(), discard(0, "9b")};
    for (const auto& [what, badItem] : bad) {
        items.push_back(badItem);
    }
    // Chair 2 draws 1w, with one byte left over behind the content.
    items.push_back({enRecord_send_card, hex("02 00 01 ff")});
    ASSERT_NO_FATAL_FAILURE(play(items));

    const auto refusals = test::expectAssertion();
    next(3);
    EXPECT_EQ(refusals.count(), 1) << "a draw before the deal";
    // Gathers what a bad item might disturb: hands, melds, river, open discard, icons and the
    // wall.
    const auto table = [&] {
        return std::tuple(hand(0), hand(1), hand(2), melds(1), melds(2), river(0), pictureOf("OutCard_1"),
                          pictureOf("SuitIcon_2"), pictureOf("WinIcon_2"), pictureOf("SeceltedCard_2"),
                          textOf("Text_count"));
    };
    const auto before = table();
    for (const auto& [what, badItem] : bad) {
        const int logged = refusals.count();
        // Exactly one refusal per item, which also shows that the parser went on to the next one.
        next();
        EXPECT_EQ(refusals.count(), logged + 1) << what;
        EXPECT_EQ(table(), before) << what;
        tap("Button_2");
    }

    const int logged = refusals.count();
    next();
    EXPECT_EQ(refusals.count(), logged + 1) << "an item that is too long is logged, and still counts";
    // The draw took effect in spite of the extra byte, and with it the 9b moved from the middle to
    // its river.
    EXPECT_EQ(hand(2), tiles("346789t 1123456b 1w"));
    EXPECT_EQ(river(0), tiles("9b"));
}

TEST_F(MahjongPlayback, AWatcherWithoutAChairSitsOnTheFirst) {
    game = &kTwoSuit;
    // Three is one past the last chair of this game, and kNoChair is no chair at all; both must
    // fall back to chair 0.
    for (const u16 watcher : {u16{3}, protocol::kNoChair}) {
        ASSERT_NO_FATAL_FAILURE(open({deal()}, watcher));
        start();
        next();
        // The own place is number 1 at a table of three, so chair 0 being there means that the
        // watcher sits on it.
        EXPECT_EQ(shown<GameRecordScene>()->SwitchViewChairID(0), 1);
        EXPECT_EQ(hand(0).size(), kFullHand);
        tap("Button_4");
    }
}

} // namespace
