#include "rules/GameDDZ/DDZGameLogic.h"
#include "tests/support/LandlordCards.h"
#include "tests/support/LogWatch.h"

#include <gtest/gtest.h>

namespace DDZ {
namespace {

using test::cards;
using test::values;

std::string listed(const auto& list) {
    std::string text;
    for (const CardList& entry : list) {
        text += (text.empty() ? "" : " ") + values(entry);
    }
    return text;
}

TEST(LandlordAnalysis, EnumeratesGroupsHighestFirst) {
    const CardList hand = cards("33 4 5555 666 77 9 T J Q K bB");
    EXPECT_EQ(values(CGameLogic::GetAllBomCard(hand)), "Bb5555");
    EXPECT_EQ(values(CGameLogic::GetAllLineCard(hand)), "KQJT976543");
    EXPECT_EQ(values(CGameLogic::GetAllThreeCard(hand)), "666555");
    EXPECT_EQ(values(CGameLogic::GetAllDoubleCard(hand)), "77665533");
    EXPECT_EQ(values(CGameLogic::GetAllSingleCard(hand)), "BbKQJT94");

    const tagDistributing counted = CGameLogic::AnalysebDistributing({0x05, 0x35, kNoCard, kBigJoker});
    EXPECT_EQ(counted.cbTotal, 3);
    EXPECT_EQ(counted.cbCounts[4], (std::array<u8, 6>{1, 0, 0, 1, 0, 2}));
    EXPECT_EQ(counted.cbCounts[14], (std::array<u8, 6>{0, 0, 0, 0, 1, 1}));
}

TEST(LandlordAnalysis, CombinesAndPermutesInAFixedOrder) {
    EXPECT_EQ(listed(CGameLogic::Combination(cards("3456"), 2)), "34 35 36 45 46 56");
    EXPECT_EQ(listed(CGameLogic::Permutation(cards("3456"), 1)), "3456 3465 3546 3564 3654 3645");

    const auto overflow = test::expectAssertion("Combination");
    EXPECT_EQ(CGameLogic::Combination(cards("3456789TJQKA2"), 3).size(), 255);
}

TEST(LandlordAnalysis, ListsLeads) {
    struct Case {
        const char* hand;
        CardType type;
        const char* leads;
    };
    for (const auto& [hand, type, leads] : {
             Case{"3456789", TYPE_DDZ_STRAIGHT, "98765 987654 76543 876543 9876543"},
             {"33445566 8", TYPE_DDZ_PAIR_STRAIGHT, "665544 554433 66554433"},
             {"333444555 AAA222", TYPE_DDZ_PLANE, "555444333"},
             {"5555 9999 bB", TYPE_DDZ_BOMB, "Bb 9999 5555"},
             {"5555 9999 bB", TYPE_DDZ_FOUR_WITH_TWO, ""},
             {"5555 777 9 bB", TYPE_DDZ_TRIPLE_WITH_ONE, "7779"},
             {"5555 99", TYPE_DDZ_TRIPLE_WITH_PAIR, "55599"},
             {"333444555 8 9", TYPE_DDZ_TRIPLE_WITH_ONE, "5559 5558 4449 4448 3339 3338 44433398"},
             {"333444 88 99", TYPE_DDZ_TRIPLE_WITH_PAIR, "44499 44488 33399 33388 4443339988"},
         }) {
        EXPECT_EQ(listed(CGameLogic::AnalyseOutCardType(cards(hand))[type]), leads) << hand;
    }
}

TEST(LandlordAnalysis, ListsRepliesInKindAndBombs) {
    struct Case {
        const char* hand;
        const char* turn;
        const char* replies;
    };
    for (const auto& [hand, turn, replies] : {
             Case{"3 99 2", "8", "2 9 9"},
             {"3333 999 bB", "88", "99 Bb 3333"},
             {"456789T", "45678", "T9876 98765"},
             {"5566778899", "445566", "998877 887766 776655"},
             {"777888 3333", "444555", "3333"},
             {"222 4 5", "AAA3", "2225 2224"},
             {"AAA222 4 5", "333444 67", ""},
             {"6666 33", "555 AA", "66633 6666"},
             {"6666 33 9", "5555 AK", "666693 666693 6666"},
             {"6666 33 99", "5555 AAKK", "66669933 6666"},
             {"4444 9999 bB", "5555", "Bb 9999"},
             {"2222", "bB", ""},
             {"QQQJJJTTT 666", "333444555 789", ""},
         }) {
        std::vector<CardList> all;
        for (const auto& list : CGameLogic::AnalyseOutCardType(cards(hand), Sorted(cards(turn)))) {
            all.insert(all.end(), list.begin(), list.end());
        }
        EXPECT_EQ(listed(all), replies) << hand << " on " << turn;
    }
}

TEST(LandlordAnalysis, ScoresTheSinglesLeftAndWhatAPlayBreaks) {
    struct Case {
        const char* hand;
        const char* play;
        int score;
    };
    for (const auto& [hand, play, score] : {
             Case{"34567 9 JJ", "", 1},
             {"34567 9 JJ", "5", 5},
             {"33 44 55 66 7", "", 1},
             {"555 99", "55", 1 + 2},
             {"34 555 67", "55", 0},
             {"555 AA", "555AA", 3 + 3},
             {"5555 99", "55", kWorstScore},
             {"2222 99", "22", 2},
             {"3344 5555", "554433", 2 + 2},
             {"3333 4444 567", "76543", kBadScore},
             {"333 444 567 bB", "76543", kWorstScore},
         }) {
        EXPECT_EQ(CGameLogic::AnalyseSinleCardCount(cards(hand), cards(play)), score)
            << hand << " - " << play;
    }
}

TEST(LandlordAnalysis, CarriesLowSinglesOffWithAFour) {
    const auto four = [](const char* hand, const char* turn) {
        return values(CGameLogic::AnalyseFourCardType(Sorted(cards(hand)), cards(turn)).value_or(CardList{}));
    };
    EXPECT_EQ(four("8888 9999 JJ 345", "6"), "888843");
    EXPECT_EQ(four("8888 34 bB", "6"), "888843");
    EXPECT_EQ(four("8888 36", "6"), "");
    EXPECT_EQ(four("8888 3456", "7"), "");
    EXPECT_EQ(four("8888 JJJ 34", "6"), "");
}

TEST(LandlordAnalysis, CallsWithHighCardsABombOrFewSingles) {
    for (const auto& [hand, action] : {std::pair("22b 3579J", CallAction::Call),
                                       {"2 3333 579JK", CallAction::Call},
                                       {"2 35 77", CallAction::Call},
                                       {"2 357", CallAction::Pass},
                                       {"AAAA KKKK", CallAction::Pass}}) {
        CGameLogic logic;
        logic.SetLandScoreCardData({{{}, cards(hand), {}}});
        EXPECT_EQ(logic.LandScore(1), action) << hand;
    }
}

TEST(LandlordAnalysis, ClassifiesBackCards) {
    using enum BackCardType;
    for (const auto& [back, type] : {std::pair(CardList{0x05, 0x4E, 0x4F}, BothJokers),
                                     {{0x05, 0x16, 0x4E}, OneJoker},
                                     {{0x05, 0x15, 0x4E}, Plain},
                                     {{0x05, 0x15, 0x25}, Triple},
                                     {{0x0C, 0x0D, 0x01}, StraightFlush},
                                     {{0x03, 0x14, 0x05}, Straight},
                                     {{0x01, 0x02, 0x03}, Flush},
                                     {{0x0D, 0x11, 0x02}, Plain}}) {
        EXPECT_EQ(CGameLogic::GetBackCardType(back), type) << values(back);
    }
}

TEST(LandlordAnalysis, ConvertsBetweenCardsAndDeckPlaces) {
    EXPECT_EQ(CGameLogic::SwitchToIndex(0x3D), 51);
    EXPECT_EQ(CGameLogic::SwitchToIndex(0x3E), 0);
    const DeckHistogram histogram = CGameLogic::SwitchToIndex(Bytes{0x4F, 0x11, 0x4E, 0x11});
    EXPECT_EQ(CGameLogic::SwitchToData(histogram, 9), (Bytes{0x11, 0x11, 0x4E, 0x4F}));
    EXPECT_EQ(CGameLogic::SwitchToData(histogram, 1), Bytes{0x11});
}

} // namespace
} // namespace DDZ
