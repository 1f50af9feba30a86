/*
 * Checks the order of cards in a hand, the type of a play, which of two plays beats the other, the
 * removal of cards and the shuffled deck. The hint tests then ask SearchOutCard for a single play,
 * which is a lead when the turn is empty and an answer otherwise. The tests of types and
 * comparison pass their plays through Sorted first, since GetCardType depends on the order of the
 * cards.
 */
#include "rules/GameDDZ/DDZGameLogic.h"
#include "tests/support/LandlordCards.h"

#include <gtest/gtest.h>

#include <random>

namespace DDZ {
namespace {

using test::cards;
using test::values;

TEST(LandlordRules, SortsByValueThenSuitOrByCount) {
    CardList hand{0x03, 0x4E, 0x21, 0x02, 0x33, 0x4F, 0x0D, 0x1D, 0x2D};
    CGameLogic::SortCardList(hand);
    // The low digit is the face and the high one the suit. The 2 and the ace rank above the king
    // although their digits are the lowest, and among equal faces the higher suit comes first.
    EXPECT_EQ(hand, (CardList{0x4F, 0x4E, 0x02, 0x21, 0x2D, 0x1D, 0x0D, 0x33, 0x03}));
    CGameLogic::SortCardList(hand, SortMode::ByCount);
    // Larger groups come first, and groups of the same size keep the order by value.
    EXPECT_EQ(values(hand), "KKK33Bb2A");
}

TEST(LandlordRules, RecognisesEveryType) {
    // Wings are counted against triples: 333444 55 has two single wings that happen to be equal,
    // while 333bB has one too many. A sequence cannot reach the 2, which rules out JQKA2, KKAA22
    // and AAA222.
    const std::vector<std::pair<CardType, std::vector<const char*>>> table{
        {TYPE_DDZ_SINGLE, {"3", "B"}},
        {TYPE_DDZ_PAIR, {"22"}},
        {TYPE_DDZ_TRIPLE, {"222"}},
        {TYPE_DDZ_STRAIGHT, {"TJQKA", "3456789TJQKA"}},
        {TYPE_DDZ_PAIR_STRAIGHT, {"QQKKAA"}},
        {TYPE_DDZ_PLANE, {"KKKAAA", "333444555666"}},
        {TYPE_DDZ_TRIPLE_WITH_ONE, {"333B", "333444 55", "333444 bB"}},
        {TYPE_DDZ_TRIPLE_WITH_PAIR, {"222 33", "333444 5566"}},
        {TYPE_DDZ_FOUR_WITH_TWO, {"4444 55", "4444 3A"}},
        {TYPE_DDZ_FOUR_WITH_TWO_PAIRS, {"4444 5566"}},
        {TYPE_DDZ_BOMB, {"2222"}},
        {TYPE_DDZ_ROCKET, {"bB"}},
        {TYPE_DDZ_INVALID,
         {"",       "34",        "3456",     "JQKA2",      "34568",   "334567", "3344",         "334466",
          "KKAA22", "3344556",   "AAA222",   "333555",     "33356",   "333bB",  "333444555777", "333444 5567",
          "44445",  "4444 5567", "44445555", "3333 444 9", "333 44 5"}},
    };
    for (const auto& [type, plays] : table) {
        for (const char* play : plays) {
            EXPECT_EQ(CGameLogic::GetCardType(Sorted(cards(play))), type) << play;
        }
    }
    // The same two cards are a rocket in the table above, where they are sorted. In ascending
    // order they are not recognised.
    EXPECT_EQ(CGameLogic::GetCardType(cards("bB")), TYPE_DDZ_INVALID);
}

TEST(LandlordRules, ComparesPlays) {
    // CompareCard takes the play on the table first and the one meant to beat it second.
    const auto beats = [](const char* next, const char* first) {
        return CGameLogic::CompareCard(Sorted(cards(first)), Sorted(cards(next)));
    };
    for (const auto& [low, high] : {std::pair{"A", "2"},
                                    {"b", "B"},
                                    {"34567", "45678"},
                                    {"333A", "4443"},
                                    {"3333 AA", "4444 56"},
                                    {"3456789TJ", "3333"},
                                    {"3333", "4444"},
                                    {"2222 AA", "3333"},
                                    {"2222", "bB"}}) {
        EXPECT_TRUE(beats(high, low)) << high;
        EXPECT_FALSE(beats(low, high)) << low;
    }
    // None of these beats the other's play: equal value, another length, another type at the same
    // 12 cards, or no valid play at all.
    for (const auto& [next, first] : {std::pair{"5", "5"},
                                      {"456789", "34567"},
                                      {"44", "3"},
                                      {"555666777888", "333444555 679"},
                                      {"45", "3"}}) {
        EXPECT_FALSE(beats(next, first)) << next;
    }
}

TEST(LandlordRules, RemovesAllOrNothing) {
    CardList hand{0x05, 0x04, 0x03};
    EXPECT_FALSE(CGameLogic::RemoveCard({0x04, 0x04}, hand));
    // The 0x05 is in the hand but the 0x14 is not. That the 0x05 is still there at the end shows
    // that a failed removal takes nothing.
    EXPECT_FALSE(CGameLogic::RemoveCard({0x05, 0x14}, hand));
    EXPECT_TRUE(CGameLogic::RemoveCard({0x04}, hand));
    EXPECT_EQ(hand, (CardList{0x05, 0x03}));
}

TEST(LandlordRules, AShuffledDeckHoldsEveryCardOnce) {
    std::mt19937 random(1);
    std::vector<Card> deck = CGameLogic::RandCardList(kDeckSize, random);
    EXPECT_FALSE(std::ranges::is_sorted(deck));
    std::ranges::sort(deck);
    // Compares place by place, which works because m_cbCardData is itself in ascending order.
    EXPECT_TRUE(std::ranges::equal(deck, CGameLogic::m_cbCardData));
    EXPECT_EQ(std::ranges::adjacent_find(deck), deck.end());
    EXPECT_TRUE(std::ranges::all_of(deck, CGameLogic::IsValidCard));
}

// An empty `turn` asks for a lead, and an empty `proposal` means that there is nothing to play.
struct HintCase {
    const char* hand;
    const char* turn;
    const char* proposal;
};

void expectHints(std::initializer_list<HintCase> table) {
    for (const auto& [hand, turn, proposal] : table) {
        // The order of the cards counts too: both jokers read bB as a lead and Bb as an answer.
        EXPECT_EQ(values(CGameLogic::SearchOutCard(cards(hand), cards(turn))), proposal)
            << hand << " against " << turn;
    }
}

TEST(LandlordHint, LeadsFromTheLowestCards) {
    // 3333 K leads the K and keeps the four, while 4444 7777 bB has nothing but bombs and leads
    // the lowest. 3334448JJ splits its JJ, as two triples need two single wings.
    expectHints({{"3456799", "", "34567"},
                 {"345688", "", "3"},
                 {"3344556", "", "334455"},
                 {"33344488JJ", "", "33344488JJ"},
                 {"3334448JJ", "", "3334448J"},
                 {"333 5 99", "", "33399"},
                 {"333 777", "", "333"},
                 {"3333 K", "", "K"},
                 {"4444 7777 bB", "", "4444"},
                 {"bB", "", "bB"},
                 {"B", "", "B"},
                 {"", "", ""}});
}

TEST(LandlordHint, AnswersWithTheSmallestPlayThenBombs) {
    // 55 K answers a 4 with the K and keeps the pair. 5555 3 has no loose card high enough, so the
    // whole four is played instead of one 5. The rocket comes last: 9999 is preferred to it
    // against 5555.
    expectHints({{"55 K", "4", "K"},
                 {"b AA", "2", "b"},
                 {"AAA", "22", ""},
                 {"555 99", "44", "99"},
                 {"5555 3", "4", "5555"},
                 {"45 789TJQ", "34567", "JT987"},
                 {"JQKA2", "9TJQK", ""},
                 {"556667788", "334455", "776655"},
                 {"222 4 55", "AAA3", "2224"},
                 {"AAA222", "333444", ""},
                 {"777888 333 9999", "444555 66TT", "8887773399"},
                 {"4444 9999 bB", "5555", "9999"},
                 {"4444 bB", "5555", "Bb"},
                 {"3333", "4444 bB", "3333"},
                 {"2222", "bB", ""}});
}

TEST(LandlordHint, NeverTakesWingsThatSpoilThePlay) {
    // 6667777 9 could fill its second wing just with the 7 left of the four, so the bomb is
    // proposed instead. Splitting a triple is allowed where wings run short: three triples take JJ
    // and one T of TTT.
    expectHints({{"3333444 9", "", "4449"},
                 {"3334444 9", "", "333444"},
                 {"333444555777", "", "333444555"},
                 {"6667777 9", "333444 58", "7777"},
                 {"5555 9", "4443", "5559"},
                 {"666777888 TTT JJ", "333444555 9QK", "888777666JJT"}});
}

} // namespace
} // namespace DDZ
