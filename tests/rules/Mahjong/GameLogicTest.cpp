/*
 * Tests the hand logic and the fan count of several mahjong games, both what they share and where
 * they differ. Hands are written as text, with w, t and b for the suits, and turned into counts
 * per tile kind or into lists. The shared checks go through family(), which is the blood battle
 * object seen as its base class. The fan tests send a waiting hand, its melds and a winning tile
 * through AnalyseChiHuCard and then GetChiHuFan, while the splitting of hands is compared with a
 * short recursive definition.
 */
#include "rules/GameDD/GameLogic.h"

#include "rules/GameXZ/GameLogic.h"
#include "rules/GameXZTPSR/GameLogic.h"
#include "rules/GameXZTPTR/GameLogic.h"
#include "tests/support/LogWatch.h"
#include "tests/support/Tiles.h"

#include <gtest/gtest.h>

#include <random>

namespace Mahjong {
namespace {

using test::tile;
using test::tiles;

const XZMJ::CGameLogic& bloodBattle() {
    return *XZMJ::CGameLogic::GetInstance();
}
const TPSR::CGameLogic& threeSuit() {
    return *TPSR::CGameLogic::GetInstance();
}
const TPTR::CGameLogic& twoSuit() {
    return *TPTR::CGameLogic::GetInstance();
}
const DDH::CGameLogic& ddh() {
    return *DDH::CGameLogic::GetInstance();
}
// Where the blood battle game overrides a virtual method, the shared checks see its version and
// not that of the base.
const CGameLogic& family() {
    return bloodBattle();
}
// Passed to the analysis as the suit the player has given up; a win may then hold none of it, in
// hand or in melds.
constexpr Suit kWan = 0;

TileCounts hand(std::string_view text) {
    return family().SwitchToCardIndex(tiles(text));
}

TileList list(std::string_view text) {
    return TileList(tiles(text));
}

// Each tile of the text makes a whole meld, so "234t 5b" means four pengs and not a run. Pengs
// come first, then the concealed kongs.
MeldList melds(std::string_view pengs, std::string_view concealedKongs = "") {
    MeldList result;
    for (const Tile centre : tiles(pengs)) {
        result.push_back({ACTION_PENG, centre, true, 1});
    }
    for (const Tile centre : tiles(concealedKongs)) {
        result.push_back({ACTION_GANG, centre, false, 0});
    }
    return result;
}

// A tile holds its suit in the high four bits and its value, 1 to 9, in the low four. The index is
// suit * 9 + value - 1, so 0x29 gives 2 * 9 + 9 - 1 = 26. When a suit is named in the conversion
// back to a list, its tiles move to the end.
TEST(MahjongLogic, ConvertsBetweenTheFormsOfAHand) {
    EXPECT_EQ(family().SwitchToCardIndex(0x29), 26);
    EXPECT_EQ(family().SwitchToCardData(9), 0x11);
    EXPECT_EQ(family().SwitchToCardData(hand("1b 33t 5w")), list("5w 33t 1b"));
    EXPECT_EQ(family().SwitchToCardData(hand("1b 33t 5w"), kWan), list("33t 1b 5w"));
}

// Bad input is reported by an assertion and then dropped, cut or answered with an empty result. Of
// the three bytes only 0x05 is a tile in this game; sixteen tiles are cut to kFullHand; thirteen
// tiles cannot be melds and a pair.
TEST(MahjongLogic, StaysWithinItsArrays) {
    const auto assertions = test::expectAssertion();
    EXPECT_EQ(family().SwitchToCardIndex(Bytes{0x37, 0x00, 0x05}), hand("5w"));
    EXPECT_EQ(family().SwitchToCardData(hand("1111222233334444w")).size(), kFullHand);
    EXPECT_TRUE(family().GetWeaveCard(0x03, 0x15).empty());
    EXPECT_TRUE(family().AnalyseCard(hand("123456789w 1122t"), {}).empty());
    EXPECT_TRUE(family().AnalyseCard(hand("12355w"), melds("1234t")).empty()) << "a fifth meld";
    // The total covers all the calls above, so a change to any bad input here changes this number
    // too.
    EXPECT_EQ(assertions.count(), 7);
}

TEST(MahjongLogic, AFailedRemovalChangesNothing) {
    const auto assertions = test::expectAssertion("RemoveCard");
    TileCounts counts = hand("12t");
    // One 1t is there and the second is not. Nothing may be taken before the whole request is
    // known to be met.
    EXPECT_FALSE(family().RemoveCard(counts, tiles("11t")));
    EXPECT_FALSE(family().RemoveCard(counts, 0x31));
    EXPECT_EQ(counts, hand("12t"));
    EXPECT_TRUE(family().RemoveCard(counts, tile("2t")));
    EXPECT_EQ(counts, hand("1t"));

    TileList row = list("5w 2t 5w 1b");
    EXPECT_FALSE(family().RemoveCard(row, tiles("56w")));
    // Needs both 5w, so it also shows that the refused call above left the row whole. The
    // remaining tiles keep their order.
    EXPECT_TRUE(family().RemoveCard(row, tiles("55w")));
    EXPECT_EQ(row, list("2t 1b"));
}

// A kong comes from four tiles in the hand, 7777w, or from a peng whose fourth tile is in the
// hand, 3b. The peng of 5t has no fourth tile and is not listed. A claimed 3w fits 1245w as the
// left, centre or right tile of a run, while 9w can only be the right end.
TEST(MahjongLogic, ListsKongsAndClaims) {
    EXPECT_EQ(family().AnalyseGangCard(hand("3b 7777w"), melds("3b 5t")), (tagGangCardResult{0x07, 0x23}));
    EXPECT_EQ(family().EstimateEatCard(hand("1245w"), tile("3w")), kAnyChi);
    EXPECT_EQ(family().EstimateEatCard(hand("78w 12t"), tile("9w")), ACTION_RIGHT_CHI);
    EXPECT_EQ(family().EstimatePengCard(hand("33w"), tile("3w")), ACTION_PENG);
    EXPECT_EQ(family().EstimateGangCard(hand("33w"), tile("3w")), ACTION_NONE);
    EXPECT_EQ(family().GetUserActionRank(ACTION_PENG | ACTION_GANG), 3);
}

// On equal lengths the lower suit number wins: 4, 4, 5 gives 0 and 5, 4, 4 gives 1.
TEST(MahjongLogic, ProposesTheShortestSuit) {
    EXPECT_EQ(family().SelectDingQue(hand("1234w 1234t 12345b")), 0);
    EXPECT_EQ(family().SelectDingQue(hand("12345w 1234t 1234b")), 1);
    EXPECT_EQ(family().SelectDingQue(hand("12345w 12345t 123b")), 2);
    // Two w are too few to give three tiles away, so the choice falls on b, the shorter of the
    // other two, and its run 789 is kept. In the next hand w and t both have three tiles, and the
    // loose 159w goes before the finished 123t.
    EXPECT_EQ(family().SelectDispathThreeCard(hand("12w 123456t 22789b")), list("227b"));
    EXPECT_EQ(family().SelectDispathThreeCard(hand("159w 123t 1234567b")), list("159w"));
}

TEST(MahjongLogic, EachGameKeepsItsDifferences) {
    EXPECT_TRUE(threeSuit().IsValidCard(0x37));
    EXPECT_FALSE(threeSuit().IsValidCard(0x38));
    EXPECT_FALSE(twoSuit().IsValidCard(0x31));
    EXPECT_FALSE(ddh().IsValidCard(0x31));

    // The family puts the claimed tile first in the list and DDH does not, so the position of a
    // tile in it cannot be read the same way in both games.
    EXPECT_EQ(family().GetWeaveCard(ACTION_CENTER_CHI, 0x15), list("546t"));
    EXPECT_EQ(ddh().GetWeaveCard(ACTION_CENTER_CHI, 0x15), list("456t"));
    EXPECT_EQ(ddh().GetWeaveCard(ACTION_LEFT_CHI, 0x13), list("453t"));
    EXPECT_EQ(family().GetUserActionRank(ACTION_LEFT_CHI), 1);
    EXPECT_EQ(ddh().GetUserActionRank(ACTION_LEFT_CHI), 0);
    // DDH takes no given-up suit: a win may hold all three suits. The seven pairs on the next line
    // are no win there.
    EXPECT_EQ(ddh().AnalyseChiHuCard(hand("123w 456t 789b 1155w"), {}, tile("5w")).action, ACTION_CHI_HU);
    EXPECT_EQ(ddh().AnalyseChiHuCard(hand("1133557799w 11t 2b"), {}, tile("2b")).action, ACTION_NONE);

    // The first kValues indices, suit w, stay at zero. The other 18 kinds with 4 copies each make
    // the 72 tiles.
    TileCounts twoSuits{};
    std::fill(twoSuits.begin() + kValues, twoSuits.end(), kCopies);
    EXPECT_EQ(family().SwitchToCardIndex(twoSuit().RandCardData(72)), twoSuits);
    // The hand is full of suit 1, the very suit passed as given up, and still wins: the two-suit
    // game does not apply that condition.
    EXPECT_NE(twoSuit().AnalyseChiHuCard(hand("123456789t 1112b"), {}, tile("2b"), 1), 0U);
}

// The exposed meld comes first in each split, followed by the parts found in the hand. 111222333w
// can be three triplets or three times 123, and the split with triplets is listed first.
TEST(MahjongLogic, ListsEverySplitInOrder) {
    const auto splits = family().AnalyseCard(hand("111222333w 99b"), melds("5t"));
    ASSERT_EQ(splits.size(), 2U);
    EXPECT_EQ(splits[0].centres, (std::array<Tile, 4>{0x15, 0x01, 0x02, 0x03}));
    EXPECT_EQ(splits[1].kinds,
              (std::array<u8, 4>{ACTION_PENG, ACTION_LEFT_CHI, ACTION_LEFT_CHI, ACTION_LEFT_CHI}));
    EXPECT_EQ(splits[1].tiles[3], (std::array<Tile, 3>{0x01, 0x02, 0x03}));
    EXPECT_EQ(splits[1].eye, 0x29);
}

/// The plain recursive definition of four melds and a pair.
bool isComplete(TileCounts rest, bool needsEye) {
    // The lowest tile left must belong to the pair, to a triplet or to a run that starts with it,
    // since no lower tile remains to start one. Trying these three uses is therefore complete.
    const auto first =
        static_cast<std::size_t>(std::ranges::find_if(rest, [](u8 n) { return n > 0; }) - rest.begin());
    const auto without = [&](std::initializer_list<std::size_t> indices, bool stillNeedsEye) {
        TileCounts less = rest;
        // Repeated indices ask for that many copies. A count of zero wraps around when
        // decremented, but all_of stops there and the copy is thrown away.
        return std::ranges::all_of(indices, [&](std::size_t at) { return less[at]-- > 0; }) &&
               isComplete(less, stillNeedsEye);
    };
    // The end test comes first, so `rest` is not read beyond its last kind. It ignores needsEye,
    // which is sound only for 3n + 2 tiles: these cannot run out before a pair is taken.
    return first == kTileKinds || (needsEye && without({first, first}, false)) ||
           without({first, first, first}, needsEye) ||
           (first % kValues < 7 && without({first, first + 1, first + 2}, needsEye));
}

TEST(MahjongLogic, AgreesWithThePlainDefinitionOnDenseHands) {
    std::mt19937 random(1);
    // All 36 tiles of one suit and four of another. Nearly pure hands split in many ways and are
    // often complete, which random hands from a full set seldom are.
    Bytes pool = tiles("1111222233334444555566667777888899 99w 1112t");
    int complete = 0;
    for (int round = 0; round < 5000; ++round) {
        std::ranges::shuffle(pool, random);
        const TileCounts counts = family().SwitchToCardIndex(Tiles(pool).first(kFullHand));
        const bool expected = isComplete(counts, true);
        ASSERT_EQ(!family().AnalyseCard(counts, {}).empty(), expected) << round;
        complete += expected ? 1 : 0;
    }
    // Guards against an empty comparison: if hardly any hand were complete, agreement would prove
    // little.
    EXPECT_GT(complete, 50);
}

// `waiting` lacks the winning tile and the melds. `rights` is the exact set of flags expected,
// with 0 for no win, and `fan` the total including gens.
struct FanCase {
    std::string_view waiting;
    MeldList melds;
    std::string_view winning;
    u32 rights;
    u16 fan;
};

void expectFans(const CFanLogic& logic, std::initializer_list<FanCase> cases) {
    for (const FanCase& each : cases) {
        SCOPED_TRACE(each.waiting);
        const u32 rights = logic.AnalyseChiHuCard(hand(each.waiting), each.melds, tile(each.winning), kWan);
        // Gens are counted with the winning tile in the hand, as it may be the fourth copy. With a
        // peng of 7b, 56b completed by 7b is a plain win worth 0 and one gen, so 1 fan.
        const TileCounts complete = hand(std::string(each.waiting).append(each.winning));
        EXPECT_EQ(rights, each.rights);
        EXPECT_EQ(logic.GetChiHuFan(rights, logic.GetGenCount(complete, each.melds)), each.fan);
    }
}

// Special patterns are reported together with the simpler ones they contain, and PINGHU stands
// alone. The rows without rights still hold a w tile or meld, or wait for another tile.
TEST(MahjongFans, BloodBattle) {
    expectFans(
        bloodBattle(),
        {
            {"123456t 99b 23b", melds("7b"), "4b", CHIHU_PINGHU, 0},
            {"123456t 99b 56b", melds("7b"), "7b", CHIHU_PINGHU, 1},
            {"123456t 789b 7b", melds("7b"), "7b", CHIHU_PINGHU, 1},
            {"123456t 99b 23b", melds("7b"), "5b", 0, 0},
            {"123456t 99w 23b", melds("7b"), "4b", 0, 0},
            {"123456t 99b 23b", melds("7w"), "4b", 0, 0},
            {"111333t 99b 22b", melds("7b"), "2b", CHIHU_DUIDUIHU, 1},
            {"222555t 88b 22b", melds("5b"), "2b", CHIHU_DUIDUIHU | CHIHU_JIANGDUI | CHIHU_ZHONGZHANG, 4},
            {"123789t 99b 12b", melds("1b"), "3b", CHIHU_YAOJIU, 3},
            {"123789t 55b 12b", melds("9b"), "3b", CHIHU_PINGHU, 0},
            {"222555t 33b 88b", melds("5b"), "8b", CHIHU_DUIDUIHU | CHIHU_ZHONGZHANG, 2},
            {"234567t 88b 23b", melds("9b"), "4b", CHIHU_ZHONGZHANG, 1},
            {"234567t 99b 23b", melds("", "7b"), "4b", CHIHU_PINGHU, 1},
            {"111333t 99t 22t", melds("7t"), "2t", CHIHU_DUIDUIHU | CHIHU_QINGYISE | CHIHU_QINGDUI, 3},
            {"111123789t 789t 9t",
             {},
             "9t",
             CHIHU_YAOJIU | CHIHU_QINGYISE | CHIHU_QINGYAOJIU | CHIHU_MENQING,
             7},
            {"1t", melds("234t 5b"), "1t", CHIHU_JINGOUDIAO, 2},
            {"1t", melds("2345t"), "1t", CHIHU_JINGOUDIAO | CHIHU_QINGYISE | CHIHU_QINGJINGOUDIAO, 4},
            {"11113355t 22446b", {}, "6b", CHIHU_QIDUI | CHIHU_LONGQIDUI | CHIHU_MENQING, 4},
            {"1111335577889t", {}, "9t", CHIHU_QIDUI | CHIHU_QINGYISE | 0x610 | CHIHU_MENQING, 6},
        });
}

// Some hands of the blood battle table score differently here: with the concealed kong of 7b the
// hand counts as MENQING for 2 fans and not as PINGHU with 1. JIAXINWU needs the 5 between 4 and
// 6; 24b with 3b or a lone 5b does not give it.
TEST(MahjongFans, ThreeSeats) {
    expectFans(
        threeSuit(),
        {
            {"1122334455667t", {}, "7t", CHIHU_QIDUI | CHIHU_QINGYISE | CHIHU_QINGQIDUI | CHIHU_MENQING, 5},
            {"234567t 88b 23b", melds("9b"), "4b", CHIHU_PINGHU, 0},
            {"234567t 99b 23b", melds("", "7b"), "4b", CHIHU_MENQING, 2},
            {"1t", melds("2345t"), "1t", CHIHU_JINGOUDIAO | CHIHU_QINGYISE, 2},
            {"123t 789t 46b 99b", melds("1b"), "5b", CHIHU_JIAXINWU, 0},
            {"123t 789t 24b 99b", melds("1b"), "3b", CHIHU_PINGHU, 0},
            {"123t 789t 234b 5b", melds("1b"), "5b", CHIHU_PINGHU, 0},
            {"123t 345t 46b 99b", melds("1b"), "5b", CHIHU_PINGHU, 0},
            {"123t 789t 46b 99b", melds("5b"), "5b", CHIHU_PINGHU, 1},
            {"123456t 789b 7b", melds("7b"), "7b", CHIHU_PINGHU, 0},
            {"123t 678t 45t 22b", melds("9t"), "3t", CHIHU_YITIAOLONG, 0},
        });
}

// The result is a mask of patterns that do not count, so each rule of the room removes bits from
// it. Without rules all optional patterns are barred; QINGYAOJIU goes with YAOJIU, and only the
// three-suit game adds JIAXINWU and YITIAOLONG.
TEST(MahjongFans, EachRuleOfTheRoomAllowsItsPatterns) {
    constexpr u32 kFamily = CHIHU_YAOJIU | CHIHU_JIANGDUI | CHIHU_MENQING | CHIHU_ZHONGZHANG;
    EXPECT_EQ(bloodBattle().GetBarredRights(0), kFamily | CHIHU_QINGYAOJIU);
    EXPECT_EQ(bloodBattle().GetBarredRights(RULE_YAOJIU_JIANGDUI), CHIHU_MENQING | CHIHU_ZHONGZHANG);
    EXPECT_EQ(bloodBattle().GetBarredRights(RULE_MENQING_ZHONGZHANG),
              CHIHU_YAOJIU | CHIHU_JIANGDUI | CHIHU_QINGYAOJIU);
    EXPECT_EQ(threeSuit().GetBarredRights(0), kFamily | CHIHU_JIAXINWU | CHIHU_YITIAOLONG);
    EXPECT_EQ(threeSuit().GetBarredRights(RULE_YAOJIU_JIANGDUI | RULE_MENQING_ZHONGZHANG | RULE_JIAXINWU |
                                          RULE_YITIAOLONG),
              0U);
}

// A mask may offer several actions at once. Its rank is that of the strongest, so a peng with a
// chi ranks 2, as a peng alone.
TEST(MahjongLogic, AWinOutranksAKongAPengAndAChi) {
    const std::vector<std::pair<u16, u8>> ranks{
        {ACTION_CHI_HU | ACTION_PENG, 4},
        {ACTION_GANG | ACTION_PENG, 3},
        {ACTION_PENG | ACTION_LEFT_CHI, 2},
        {ACTION_CENTER_CHI, 1},
        {ACTION_NONE, 0},
    };
    for (const auto& [mask, rank] : ranks) {
        EXPECT_EQ(family().GetUserActionRank(mask), rank) << mask;
    }
    EXPECT_EQ(ddh().GetUserActionRank(ACTION_CENTER_CHI), 0) << "no chi in DDH";
}

// Two timing flags on a plain win bring one fan, not two. CHIHU_TIANHU has its high value only as
// the sole flag; beside PINGHU it adds nothing, and the 1 left is the gen.
TEST(MahjongFans, TimingCountsOnceAndTheFirstTurnOnlyAlone) {
    EXPECT_EQ(bloodBattle().GetChiHuFan(CHIHU_PINGHU | CHIHU_GANGSHANGHUA | CHIHU_HAIDILAOYUE, 0), 1);
    EXPECT_EQ(bloodBattle().GetChiHuFan(CHIHU_TIANHU, 1), 6);
    EXPECT_EQ(bloodBattle().GetChiHuFan(CHIHU_TIANHU | CHIHU_PINGHU, 1), 1);
}

// Both 1b and 4b complete the hand, and the best result counts. Only 1b leaves a 1 or 9 in each
// group, as 123b 123b. With suit 1 given up the hand does not wait at all, because it holds t
// tiles.
TEST(MahjongFans, AWaitingHandsBestFanHonoursCapAndRules) {
    const TileCounts waiting = hand("123789t 123b 99b 23b");
    EXPECT_TRUE(threeSuit().IsTingCard(waiting, {}, kWan));
    EXPECT_FALSE(threeSuit().IsTingCard(waiting, {}, 1));
    EXPECT_EQ(bloodBattle().AnalyseChiHuMaxFan(waiting, {}, kWan, 4), 3);
    // The cap cuts the 3 fans to 2. On the next line the room allows only MENQING and ZHONGZHANG,
    // so barred patterns stay out of the maximum.
    EXPECT_EQ(bloodBattle().AnalyseChiHuMaxFan(waiting, {}, kWan, 2), 2);
    EXPECT_EQ(threeSuit().AnalyseChiHuMaxFan(waiting, {}, kWan, 4, RULE_MENQING_ZHONGZHANG), 1);
}

} // namespace
} // namespace Mahjong
