/*
 * Feeds hand-made scores to the result dialogs and the help cards of four Mahjong games, then
 * reads back the texts, pictures and positions on screen. The seat data comes from a few free
 * builders, and a row's place among its dialog's children is taken as its chair number. The
 * fixture readies pictures and dictionary, puts up a hand's dialog and records the commands that
 * buttons send to the game scene. Style objects carry the differences between games, so several
 * tests run one set of data through more than one style.
 */
#include "Classes/GameDD/Results.h"

#include "Classes/GameXZ/Results.h"
#include "Classes/GameXZTPSR/Results.h"
#include "Classes/GameXZTPTR/HelpLayer.h"
#include "Classes/GameXZTPTR/Results.h"
#include "Classes/Mahjong/Results/Wording.h"
#include "Classes/Mahjong/Tiles/TableCardControl.h"
#include "Classes/Mahjong/Tiles/WeaveCardControl.h"
#include "core/ui/QDDictionary.h"
#include "protocol/Settings.h"
#include "rules/GameXZ/GameLogic.h"
#include "tests/support/Tiles.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

using namespace Mahjong;
using engine::Node;
using test::tile;
using test::tiles;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// As a rule word or a set of win rights this turns on whatever the game knows, so a test sees
// which entries win when they compete.
constexpr u32 kEveryBit = ~0U;

// Looks at direct children only and keeps their order; chairsShowing() and column() depend on that
// order to number the chairs. The cast also accepts classes derived from T.
template <typename T>
std::vector<T*> childrenOf(const Node& parent) {
    std::vector<T*> found;
    for (const auto& child : parent.children()) {
        if (auto* const match = dynamic_cast<T*>(child.get())) {
            found.push_back(match);
        }
    }
    return found;
}

/// The chairs whose rows show the node of that name.
std::vector<int> chairsShowing(const Node& dialog, std::string_view name) {
    // Chairs are counted from row positions, not read from the rows. The node has to exist in each
    // row even where it is hidden, because the result of find() is used unchecked.
    std::vector<int> chairs;
    int chair = 0;
    for (const ResultRow* const row : childrenOf<ResultRow>(dialog)) {
        if (row->find(name)->isShown()) {
            chairs.push_back(chair);
        }
        ++chair;
    }
    return chairs;
}

// Reads the label of each row whether it is shown or not, so the result has one entry per chair
// and an empty string means an empty text.
std::vector<std::string> column(const Node& dialog, std::string_view label) {
    std::vector<std::string> texts;
    for (const ResultRow* const row : childrenOf<ResultRow>(dialog)) {
        texts.push_back(row->find<engine::Label>(label)->text());
    }
    return texts;
}

// Gives the loose tiles of a row without its melds, which meldsIn() counts. at(0) throws when the
// row has no tile control, so a wrong layout ends the test instead of reading past the end.
Bytes handIn(const Node& row) {
    Bytes hand;
    for (const ImageCard* const card : childrenOf<TableCardControl>(row).at(0)->Cards()) {
        hand.push_back(card->GetCardData());
    }
    return hand;
}

std::size_t meldsIn(const Node& row) {
    return childrenOf<WeaveCardControl>(row).at(0)->Items().size();
}

// The kind is ACTION_CHI_HU for self-drawn wins too. What makes a win self-drawn is a provider
// equal to the winner's own chair, as for chair 2 in fullestHand().
void win(tagSeatScore& seat, u16 provider, std::string_view on, u32 rights, i32 order, i32 fans) {
    seat.dwHuKind = ACTION_CHI_HU;
    seat.wProvideUser = provider;
    seat.cbHuCard = tile(on);
    seat.dwHuRight = rights;
    seat.nHuOrder = order;
    seat.nFanCount = fans;
}

// Works for the score of a hand and for the totals of a room, since both derive from
// tagResultHeading; the cast assigns that base part alone. The heading gives room 123456 at hand 3
// of 8 with every rule bit on.
void seatPlayers(auto& info) {
    static_cast<tagResultHeading&>(info) = {123456, 3, 8, kEveryBit, true, true, false};
    // Two very long names, one in Chinese and one of wide Latin letters, sit beside two short
    // ones, so the screenshots show how a row copes with both.
    const std::array names{"名字特别特别长的一位麻将爱好者", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "阿福",
                           "小翠"};
    for (std::size_t chair = 0; chair < names.size(); ++chair) {
        info.seats[chair].szNickName = names[chair];
        info.seats[chair].szFaceFile = fmt::format("avatars/{}.png", chair);
    }
    info.seats[3].szFaceFile = "not-downloaded-yet.png";
}

/// Chair 0 wins first with four kongs on chair 1's discard, then chair 2 by its own draw.
tagGameScoreInfo fullestHand() {
    // The scores add up to zero: 1024 - 1056 + 32 + 0. Chair 0 is the viewer and chair 2 the
    // banker, so the two marks can be told apart.
    tagGameScoreInfo info;
    seatPlayers(info);
    info.wBankerUser = 2;
    info.wMeChairID = 0;
    auto& [first, second, third, fourth] = info.seats;

    // Four kongs, of which only the one of 3t has its third field false.
    for (const Tile centre : tiles("1359t")) {
        first.WeaveItemArray.push_back({ACTION_GANG, centre, centre != tile("3t"), 0});
    }
    first.cbCardData = TileList(tiles("77t"));
    // The winning 7t is already among the loose tiles, one of the pair set just above. The order
    // counts from 0, so this first win gets the pictures numbered 1.
    win(first, 1, "7t", kEveryBit, 0, 12);
    first.nGenCount = 4;
    first.nDianGangCount = 8;
    first.llGameScore = 1024;

    second.WeaveItemArray = {{ACTION_PENG, tile("2b"), true, 0}};
    second.cbCardData = TileList(tiles("9b 123w 4468t 15b"));
    second.nDianGangCount = 2;
    second.llGameScore = -1056;

    // These 14 tiles include the winning 4b. The dialog takes that tile out of the row and shows
    // it by itself, which leaves 13.
    third.cbCardData = TileList(tiles("99b 123456789w 345b"));
    win(third, 2, "4b", CHIHU_PINGHU | CHIHU_MENQING, 1, 1);
    third.llGameScore = 32;

    fourth.cbCardData = TileList(tiles("1122w 34567t 6788b"));
    fourth.cbDaJiao = true;
    return info;
}

// Receives the local notifications of the game scene itself, so a test can compare the commands
// behind the buttons without running a scene.
class Results : public test::EngineTest, public NotificationDelegate {
protected:
    // Googletest builds a new fixture for each test, so key and dictionary are set before any
    // dialog of that test loads its pictures or texts.
    Results() {
        engine::pictures().setArchiveKey(engine::Pictures::parseKey(protocol::settings().textureKey));
        QDDictionary::GetInstance()->load("config/dictionary.xml");
    }

    // The game logic is XZMJ's whichever style is passed; only the style varies between games
    // here. The score is set after the dialog is on screen, and the reference returned is to that
    // same dialog, so a test can fill it again.
    CLittleResultLayer& showHand(const ResultStyle& style, const tagGameScoreInfo& info) {
        auto* const dialog =
            show(engine::create<CLittleResultLayer>(style, *XZMJ::CGameLogic::GetInstance()));
        dialog->SetScoreInfo(info);
        return *dialog;
    }

    /// The texts of those of the six numbered labels that are shown.
    std::vector<std::string> slots(std::string_view prefix) const {
        std::vector<std::string> texts;
        for (int slot = 1; slot <= 6; ++slot) {
            // Hidden labels are skipped without leaving an empty entry: if only labels 1 and 3
            // were shown, the result would have two texts. Compare positions where a gap matters.
            if (const std::string name = fmt::format("{}{}", prefix, slot); shown(name)) {
                texts.push_back(textOf(name));
            }
        }
        return texts;
    }

    // Keeps the command number and drops the payload, in the order of arrival.
    void onNotificationReceivedFromLocal(int command, const void*, u16) override {
        m_commands.push_back(command);
    }

    // Declared before m_table, so the list exists before the observation starts and is destroyed
    // after it ends.
    std::vector<int> m_commands;
    LocalObservation m_table{LOCAL_KEY_GAME_SCENE, this};
};

// The text is not one term per bit. 0x40144 has four bits set and gives a single term in XZMJ but
// three in TPSR, so bits, names and order have to be read through the style.
TEST_F(Results, TermsFollowEachGamesOrder) {
    struct Case {
        const ResultStyle& style;
        u32 rights;
        std::string_view terms;
    };
    for (const auto& [style, rights, terms] : {
             Case{XZMJ::kResultStyle, 0, ""},
             Case{XZMJ::kResultStyle, 0x1004, "地胡"},
             Case{XZMJ::kResultStyle, 0x40144, "清幺九"},
             Case{XZMJ::kResultStyle, 0x18C006, "清一色,门清,中张,杠上花"},
             Case{TPSR::kResultStyle, 0x40144, "将对,夹心五,一条龙"},
             Case{TPTR::kResultStyle, 0x12001, "平胡,海底捞月"},
         }) {
        // A new row for each case keeps rights from adding up. Provider 1 is not the row's own
        // chair, otherwise 自摸 would head the expected texts.
        tagOneResultData row;
        win(row, 1, "1t", rights, 0, 0);
        EXPECT_EQ(TermsOf(row, style), terms);
    }
}

// Without a win the kongs fed come first, one 点杠 for each, then the shots and a single penalty:
// 查花猪 hides 查大叫 when both flags are set. The two roots in nGenCount are not mentioned until there
// is a win.
TEST_F(Results, PaymentsFrameTheTermsOfAWin) {
    tagOneResultData row;
    row.nDianGangCount = 2;
    row.nDianPaoCount = 1;
    row.nGenCount = 2;
    row.cbHuaZhu = row.cbDaJiao = true;
    EXPECT_EQ(TermsOf(row, XZMJ::kResultStyle), "点杠,点杠,点炮,查花猪");
    // The provider is the row's own chair, which makes the win self-drawn. Its terms and roots now
    // stand between the kongs and the shot, and the penalty is gone although its flags are still
    // set.
    win(row, row.wChairID, "1t", CHIHU_PINGHU, 0, 0);
    EXPECT_EQ(TermsOf(row, XZMJ::kResultStyle), "点杠,点杠,自摸,平胡,根×2,点炮");

    // Starts from an empty row so that the counts below are the only source of text.
    row = {};
    row.nDianGangCount = -1;
    EXPECT_EQ(TermsOf(row, XZMJ::kResultStyle), "");
    row.nDianGangCount = std::numeric_limits<i32>::max();
    // A list of n terms has n - 1 commas, so this expects exactly kMaxKongsFed entries. Without
    // that cap the largest i32 would ask for over two billion of them.
    EXPECT_EQ(std::ranges::count(TermsOf(row, XZMJ::kResultStyle), ','), CMD_S_GameEnd::kMaxKongsFed - 1);
}

TEST_F(Results, AHandShowsWhoWonWithWhatAndWhoPaid) {
    const auto& dialog = showHand(XZMJ::kResultStyle, fullestHand());
    screenshot("mahjong-hand-result");
    const auto rows = childrenOf<ResultRow>(dialog);

    EXPECT_EQ(textOf("Text_RoomInfo"), "房间号：123456  第3/8局");
    EXPECT_EQ(textOf("Text_xuezhan"), "血战到底");
    EXPECT_THAT(column(dialog, "Text_ScoreNum"), ElementsAre("1024", "-1056", "32", "0"));
    // Losers get an empty text, not a zero, so 番 appears for the two winners alone.
    EXPECT_THAT(column(dialog, "Text_BeiShuNum"), ElementsAre("12番", "", "1番", ""));
    // Chair 0 wins with every right set, so its long text is left open here. Chair 1 was given no
    // shot count: its 点炮 follows from chair 0's win naming provider 1.
    EXPECT_THAT(column(dialog, "Text_type"),
                ElementsAre(testing::_, "点杠,点杠,点炮", "自摸,平胡,门清", "查大叫"));
    EXPECT_THAT(chairsShowing(dialog, "Z_zhuang_1"), ElementsAre(2));
    EXPECT_THAT(chairsShowing(dialog, "Sprite_HuCard"), ElementsAre(0, 2));
    // This mark belongs to the DDH style, which has it in place of the numbered pictures.
    EXPECT_THAT(chairsShowing(dialog, "Img_Hu"), IsEmpty());
    // The picture's name joins the way of winning and the order plus one: order 0 on a discard
    // gives chihu1, order 1 by an own draw gives zimo2.
    EXPECT_EQ(rows[0]->find<engine::Sprite>("Sprite_HuMark")->pictureName(), "chihu1.png");
    EXPECT_EQ(rows[2]->find<engine::Sprite>("Sprite_HuMark")->pictureName(), "zimo2.png");
    EXPECT_EQ(handIn(*rows[1]), tiles("9b 123w 4468t 15b"));
    EXPECT_EQ(handIn(*rows[2]), tiles("123456789w 3599b"));
    EXPECT_TRUE(shown("Z_you_win_2"));
}

// Fills one dialog twice, the second time with almost nothing. Whatever SetScoreInfo() does not
// clear, such as the four kongs of chair 0 or a win mark, would show up here.
TEST_F(Results, NothingStaysFromTheHandBefore) {
    auto& dialog = showHand(XZMJ::kResultStyle, fullestHand());
    tagGameScoreInfo next;
    // The viewer moves from the winning chair 0 to chair 1, which lost a point, so the banner has
    // to change from winning to losing.
    next.wMeChairID = 1;
    next.seats[1].llGameScore = -1;
    next.seats[1].WeaveItemArray = {{ACTION_PENG, tile("5w"), true, 0}};
    dialog.SetScoreInfo(next);

    const auto rows = childrenOf<ResultRow>(dialog);
    EXPECT_EQ(meldsIn(*rows[0]), 0U);
    EXPECT_EQ(meldsIn(*rows[1]), 1U);
    EXPECT_THAT(handIn(*rows[2]), IsEmpty());
    EXPECT_THAT(chairsShowing(dialog, "Sprite_HuCard"), IsEmpty());
    EXPECT_THAT(chairsShowing(dialog, "Sprite_HuMark"), IsEmpty());
    EXPECT_THAT(slots("Text_Rules"), IsEmpty());
    EXPECT_TRUE(shown("Z_nishul_1"));
    EXPECT_FALSE(shown("Z_you_win_2"));
}

// Each button is tapped while it is the one on offer, so the two recorded commands belong to Start
// and Look in that order.
TEST_F(Results, TheLastHandLeadsToTheTotalsInsteadOfTheNextHand) {
    tagGameScoreInfo info = fullestHand();
    auto& dialog = showHand(XZMJ::kResultStyle, info);
    EXPECT_FALSE(shown("Btn_LittleResult_Look"));
    tap("Btn_LittleResult_Start");
    info.cbLastHand = true;
    dialog.SetScoreInfo(info);
    EXPECT_FALSE(shown("Btn_LittleResult_Start"));
    tap("Btn_LittleResult_Look");
    // Lets a frame pass after the last tap before the recorded commands are compared.
    step();
    EXPECT_THAT(m_commands, ElementsAre(335, 336));
}

TEST_F(Results, SharingTakesAPictureOfTheScreen) {
    showHand(XZMJ::kResultStyle, fullestHand());
    // The expected log line is registered before the tap. The picture may take several frames,
    // hence the wait for the count rather than a check straight after.
    const test::ExpectedLog shot("strFullFileName = ");
    tap("Btn_LittleResult_Share");
    EXPECT_TRUE(advanceUntil([&] { return shot.count() > 0; }));
}

// The number of gaps also checks the number of rows: four for the first two games, three for the
// others.
TEST_F(Results, EachGameSpacesItsRowsAndNamesItself) {
    struct Case {
        std::string_view game;
        const ResultStyle& style;
        std::vector<float> handGaps; ///< Beyond the heights of the rows above.
        std::vector<float> roomGaps;
        float meldsY;                   ///< In a hand's row.
        std::string_view title;         ///< Empty for the name that the layout holds.
        std::vector<std::string> rules; ///< Of a room that plays every rule.
    };
    // Both three-seat games list these rules in the same order, which differs from the order of
    // BloodBattle.
    const std::vector<std::string> threeSeatRules{"天地胡",     "门清中张", "一条龙",
                                                  "点炮可平胡", "幺九将对", "夹心五"};
    for (const auto& [game, style, handGaps, roomGaps, meldsY, title, rules] : {
             Case{"BloodBattle",
                  XZMJ::kResultStyle,
                  {0, 10, 15, 20},
                  {0, 20, 35, 50},
                  10,
                  "",
                  {"换三张", "天地胡", "门清中张", "幺九将对", "呼叫转移", "呼叫转移(含根)"}},
             Case{"DDH", DDH::kResultStyle, {0, 10, 15, 20}, {0, 20, 35, 50}, 14, "", {}},
             Case{"ThreeSuit", TPSR::kResultStyle, {0, 40, 80}, {0, 40, 80}, 14, "三人三房", threeSeatRules},
             Case{"TwoSuit", TPTR::kResultStyle, {0, 40, 80}, {0, 40, 80}, 14, "三人两房", threeSeatRules},
         }) {
        SCOPED_TRACE(game);
        const auto gapsOf = [](const Node& dialog) {
            const std::vector<ResultRow*> rows = childrenOf<ResultRow>(dialog);
            std::vector<float> gaps;
            for (std::size_t row = 0; row < rows.size(); ++row) {
                // Gives the space added to plain stacking. With a height of 100 and rows at 500
                // and 390, the second gap is 500 - 390 - 100 = 10; the first is 0 by definition.
                gaps.push_back(rows[0]->position().y - rows[row]->position().y -
                               static_cast<float>(row) * rows[0]->size().height);
            }
            return gaps;
        };
        const auto& hand = showHand(style, fullestHand());
        EXPECT_EQ(gapsOf(hand), handGaps);
        EXPECT_FLOAT_EQ(childrenOf<WeaveCardControl>(*childrenOf<ResultRow>(hand).at(0)).at(0)->position().y,
                        meldsY);
        if (!title.empty()) {
            EXPECT_EQ(textOf("Text_xuezhan"), title);
        }
        // shown() returns a pointer, so it is compared with nullptr to get a bool that can be
        // matched with the game's name.
        EXPECT_EQ(shown("Text_daodao") != nullptr, game == "DDH");
        // DDH expects an empty list here although the heading has every rule bit set.
        EXPECT_EQ(slots("Text_Rules"), rules);

        tagBigResultInfo info;
        seatPlayers(info);
        auto* const room = show(engine::create<CBigResultLayer>(style));
        room->SetBigResultData(info);
        EXPECT_EQ(gapsOf(*room), roomGaps);
    }
}

TEST_F(Results, ThreeSeatsHaveTheirOwnNameAndRules) {
    tagGameScoreInfo info = fullestHand();
    info.wMeChairID = 1;
    // Replaces the word with every bit set that fullestHand() put in. The one-of-several choices
    // now give 3番封顶 and 点杠花(自摸), while the six numbered rules stay complete.
    info.dwCustomRule = 0x7729;
    const auto& dialog = showHand(TPTR::kResultStyle, info);
    screenshot("mahjong-hand-result-three");
    // The score still holds four seats; the fourth is left out because this style has three rows.
    EXPECT_EQ(childrenOf<ResultRow>(dialog).size(), 3U);
    EXPECT_EQ(textOf("Text_xuezhan"), "三人两房");
    EXPECT_EQ(textOf("Text_Rule2"), "自摸加底");
    EXPECT_EQ(textOf("Text_Rule4"), "3番封顶");
    EXPECT_EQ(textOf("Text_Rule7"), "点杠花(自摸)");
    EXPECT_THAT(slots("Text_Rules"),
                ElementsAre("天地胡", "门清中张", "一条龙", "点炮可平胡", "幺九将对", "夹心五"));
}

// The data has fans, kongs fed and a shot, so the missing 番 and 点 show that this style leaves them
// out, not that there was nothing to tell.
TEST_F(Results, DDHOnlyMarksItsWinners) {
    const auto& dialog = showHand(DDH::kResultStyle, fullestHand());
    screenshot("mahjong-hand-result-ddh");
    EXPECT_THAT(chairsShowing(dialog, "Img_Hu"), ElementsAre(0, 2));
    EXPECT_THAT(chairsShowing(dialog, "Sprite_HuMark"), IsEmpty());
    EXPECT_FALSE(showsText("番"));
    EXPECT_FALSE(showsText("点"));
    EXPECT_TRUE(shown("Text_daodao"));
    EXPECT_FALSE(shown("Text_xuezhan"));
}

TEST_F(Results, ARoomHasOneBigWinnerAndAtMostOneOwner) {
    struct Case {
        const ResultStyle& style;
        std::array<i32, 4> totals;
        u16 owner;
        int bigWinner;
        std::vector<int> owners;
    };
    // A tie goes to the lower chair: 1200 on chairs 1 and 2 marks chair 1, and four zeros mark
    // chair 0. In the three-seat game chair 3's 0 is not compared, so -1 on chair 2 is the best
    // total. kNoChair marks no owner.
    for (const auto& [style, totals, owner, bigWinner, owners] : {
             Case{XZMJ::kResultStyle, {-5, 1200, 1200, -2395}, 3, 1, {3}},
             Case{DDH::kResultStyle, {}, protocol::kNoChair, 0, {}},
             Case{TPSR::kResultStyle, {-5, -9, -1, 0}, 0, 2, {0}},
         }) {
        tagBigResultInfo info;
        seatPlayers(info);
        info.dwOwnerChair = owner;
        for (std::size_t chair = 0; chair < totals.size(); ++chair) {
            info.seats[chair].lTotalScore = totals[chair];
            info.seats[chair].dwGameID = 100001;
        }
        auto* const dialog = show(engine::create<CBigResultLayer>(style));
        dialog->SetBigResultData(info);
        screenshot(fmt::format("mahjong-room-result-{}", bigWinner));
        EXPECT_THAT(chairsShowing(*dialog, "Sprite_BigWinPic"), ElementsAre(bigWinner));
        EXPECT_EQ(chairsShowing(*dialog, "fangzhu"), owners);
        EXPECT_EQ(column(*dialog, "Text_TotallNum")[2], std::to_string(totals[2]));
    }
    // Closes the room result that the last case left on screen; 337 is the only command this test
    // expects.
    tap("Btn_Close");
    step();
    EXPECT_THAT(m_commands, ElementsAre(337));
}

TEST_F(Results, TheHelpCardListsTheRulesAndClosesOnATouchOutside) {
    auto* const table = show(engine::create<QDBasicLayer>());
    auto* const help = table->pushDialog(engine::create<TPTR::helpLayerTPTR>(kEveryBit));
    screenshot("mahjong-help");
    // With every cap bit set the card names the cap of 2.
    EXPECT_EQ(textOf("Text_fanshu"), "2番封顶");
    EXPECT_THAT(slots("Text_"),
                ElementsAre("一条龙", "幺九将对", "天地胡", "门清中张", "夹心五", "点炮可平胡"));
    // The new word replaces the old one. 点炮可平胡 moves from the sixth label to the first, and with
    // no bit for the self-draw bonus the text becomes 自摸加番.
    help->SetdwCustomRule(RULE_DIANPAO_KE_PINGHU);
    EXPECT_EQ(textOf("Text_zimojadi"), "自摸加番");
    EXPECT_EQ(textOf("Text_1"), "点炮可平胡");
    EXPECT_FALSE(shown("Text_2"));

    // A touch on the card itself must not close it; the one at 100, 100 lands outside and does.
    tap("Img_HelpBg");
    EXPECT_EQ(table->getDialogCount(), 1);
    tapAt({100, 100});
    EXPECT_EQ(table->getDialogCount(), 0);
}

TEST_F(Results, TheShortHelpCardLeavesNoGaps) {
    auto* const table = show(engine::create<QDBasicLayer>());
    table->pushDialog(
        engine::create<TPTR::TPTRhelpLayer>(RULE_TIAN_DI_HU | RULE_YAOJIU_JIANGDUI | RULE_JIAXINWU));
    screenshot("mahjong-help-short");
    EXPECT_EQ(textOf("Text_yaojiang"), "幺九将对");
    // The 门清 rule is off, so the next entry moves up into its place. find() is used for the hidden
    // label because shown() would not return it.
    EXPECT_EQ(shown("Text_yaojiang")->position(), table->find("Text_menqing")->position());
    EXPECT_FALSE(showsText("夹心五"));
    EXPECT_FALSE(shown("Text_fanshu"));
    // Kept by value, since the card it was read from is closed on the next line.
    const engine::Vec2 firstPlace = shown("Text_tiandi")->position();
    pressKey(engine::Key::Back);

    // A word with nothing but RULE_JIAXINWU has to look like an empty one: this card has no entry
    // for that rule, so 点杠 moves up to the first place in both cases.
    for (const u32 rules : {0U, RULE_JIAXINWU}) {
        table->pushDialog(engine::create<TPTR::TPTRhelpLayer>(rules));
        EXPECT_EQ(table->getDialogCount(), 1);
        EXPECT_FALSE(shown("Text_yaojiang")) << rules;
        EXPECT_EQ(shown("Text_diangang")->position(), firstPlace) << "the card knows no other rule";
        pressKey(engine::Key::Back);
    }
}

} // namespace
