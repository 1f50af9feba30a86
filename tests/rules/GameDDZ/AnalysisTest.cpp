/*
 * Checks how the landlord logic finds the groups in a hand, lists leads and replies, scores the
 * singles a play leaves, and decides on a call. Tables of short hands pin exact results, the order
 * of the lists included. Two further tests take random hands from a seed: one holds HasReply,
 * IsLargestCard and StandingLeads against the full lists of replies, the other holds
 * AnalyseSinleCardCount against SortedScore, which reaches the same score by another way. Cards
 * are written as text and turned back into text for comparison.
 */
#include "rules/GameDDZ/DDZGameLogic.h"
#include "tests/support/LandlordCards.h"
#include "tests/support/LogWatch.h"
#include "tests/support/Seeds.h"

#include <gtest/gtest.h>

#include <random>

namespace DDZ {
namespace {

using test::cards;
using test::values;

// Keeps the order of the list, so comparing the text checks the order as well. An empty list gives
// an empty text.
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
    // Two straights in one list, KQJT9 and 76543, as there is no 8. Each call looks at the whole
    // hand, so the 5s turn up as a bomb, in a line, as a triple and as a pair.
    EXPECT_EQ(values(CGameLogic::GetAllLineCard(hand)), "KQJT976543");
    EXPECT_EQ(values(CGameLogic::GetAllThreeCard(hand)), "666555");
    EXPECT_EQ(values(CGameLogic::GetAllDoubleCard(hand)), "77665533");
    EXPECT_EQ(values(CGameLogic::GetAllSingleCard(hand)), "BbKQJT94");

    // A row is the card's low digit less one; its columns are the five high digits and then the
    // sum. 0x05 and 0x35 thus fill columns 0 and 3 of row 4 and give 2, the joker stands in column
    // 4 of row 14, and kNoCard is not counted.
    const tagDistributing counted = CGameLogic::AnalysebDistributing({0x05, 0x35, kNoCard, kBigJoker});
    EXPECT_EQ(counted.cbTotal, 3);
    EXPECT_EQ(counted.cbCounts[4], (std::array<u8, 6>{1, 0, 0, 1, 0, 2}));
    EXPECT_EQ(counted.cbCounts[14], (std::array<u8, 6>{0, 0, 0, 0, 1, 1}));
}

TEST(LandlordAnalysis, CombinesAndPermutesInAFixedOrder) {
    EXPECT_EQ(listed(CGameLogic::Combination(cards("3456"), 2)), "34 35 36 45 46 56");
    // Permuting starts at place 1, so the 3 stays in front. The order is that of swapping places,
    // not of sorting: 3654 comes before 3645.
    EXPECT_EQ(listed(CGameLogic::Permutation(cards("3456"), 1)), "3456 3465 3546 3564 3654 3645");

    // Three out of 13 cards can be taken in 286 ways. The list ends at 255, and the assertion is
    // expected along with it.
    const auto overflow = test::expectAssertion("Combination");
    EXPECT_EQ(CGameLogic::Combination(cards("3456789TJQKA2"), 3).size(), 255);
}

TEST(LandlordAnalysis, ListsLeads) {
    struct Case {
        const char* hand;
        CardType type;
        const char* leads;
    };
    // The lists do not hold every legal play. Of 3456789 the middle straight 87654 is left out,
    // since those listed take in the 9 or the 3. The rocket stands among the bombs, and 5555 9999
    // bB offers no four with two.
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
    // Equal cards can give equal entries: 99 answers an 8 twice, and either of two 3s makes
    // 666693. Wings must be complete: 888777 9 is one short against 444333 56, while 666777888
    // finds its three in AA K.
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
             {"777", "3334", ""},
             {"888777 9", "444333 56", ""},
             {"666777888 AAA", "333444555 9TJ", ""},
             {"666777888 AA K", "333444555 9TJ", "888777666AAK"},
         }) {
        std::vector<CardList> all;
        // Joins the lists of all types in the order of the types, which puts bombs behind the
        // replies in kind.
        for (const auto& list : CGameLogic::AnalyseOutCardType(cards(hand), Sorted(cards(turn)))) {
            all.insert(all.end(), list.begin(), list.end());
        }
        EXPECT_EQ(listed(all), replies) << hand << " on " << turn;
        EXPECT_EQ(CGameLogic::HasReply(cards(hand), Sorted(cards(turn))), !all.empty())
            << hand << " on " << turn;
    }
}

/// The count of replies against their list, for every lead of one random hand and the fours with wings that
/// beat the lowest ones, answered by random hands of every size from the rest of the deck: one at a time, and
/// both of them as the farmers of the seat record. The leads that stand against both farmers are those of the
/// whole list that neither can answer, and the whole hand; each lead is of the type of its list.
TEST(LandlordAnalysis, CountsRepliesAsTheyAreListed) {
    // Brings fours with two singles and with two pairs into the test, both as plays themselves and
    // through the replies they draw from the player's hand.
    const CardList lowFours[] = {cards("3333 45"), cards("3333 4455")};
    const auto listsReply = [](const CardList& hand, const CardList& play) {
        return !std::ranges::all_of(CGameLogic::AnalyseOutCardType(hand, play), &tagOutCardTypeResult::empty);
    };
    for (const u32 seed : test::seeds(200)) {
        std::mt19937 random(seed);
        const Bytes deck = CGameLogic::RandCardList(kDeckSize, random);
        const CardList player(ByteView(deck).first(1 + random() % kMaxCards));
        std::vector<CardList> plays(std::begin(lowFours), std::end(lowFours));
        const CandidateLists leads = CGameLogic::AnalyseOutCardType(player);
        for (const CandidateLists& lists : {leads, CGameLogic::AnalyseOutCardType(player, lowFours[0]),
                                            CGameLogic::AnalyseOutCardType(player, lowFours[1])}) {
            for (const tagOutCardTypeResult& list : lists) {
                plays.insert(plays.end(), list.begin(), list.end());
            }
        }
        for (u8 type = 0; type < leads.size(); ++type) {
            for (const CardList& lead : leads[type]) {
                // The rocket is listed with the bombs but has a type of its own.
                ASSERT_EQ(CGameLogic::GetCardType(lead), type == TYPE_DDZ_BOMB && HasRocket(lead)
                                                             ? TYPE_DDZ_ROCKET
                                                             : static_cast<CardType>(type))
                    << values(lead);
            }
        }
        // The rest of the deck holds 34 cards, enough for two farmers of up to 17.
        const ByteView rest = ByteView(deck).subspan(kMaxCards);
        for (std::size_t size = 0; size <= kDealtCards; ++size) {
            // Any start from which `size` cards still fit: for 17 cards out of 34 that is 0 to 17,
            // for none it may be the very end.
            const std::size_t at = random() % (rest.size() - size + 1);
            const CardList farmer(rest.subspan(at, size));
            CardList other;
            // The second farmer draws from what lies outside the first one's cards. At least 34 -
            // 17 = 17 are left, so `other` always fills up, and it is cut to a random size below.
            for (std::size_t card = 0; card < rest.size() && other.size() < kDealtCards; ++card) {
                if (card < at || card >= at + size) {
                    other.push_back(rest[card]);
                }
            }
            CGameLogic table;
            table.SetUserCard(0, player);
            table.SetUserCard(1, farmer);
            table.SetUserCard(2, other.first(random() % (other.size() + 1)));
            // With seat 0 as the banker, IsLargestCard has to ask both other seats.
            table.SetBanker(0);

            // Takes in both farmers, so that StandingLeads can judge a lead against the two at
            // once.
            ReplyTops answers;
            answers.Add(CountValues(farmer));
            answers.Add(CountValues(table.GetUserCards()[2]));
            const CandidateLists standing = CGameLogic::StandingLeads(player, answers);
            for (std::size_t type = 0; type < leads.size(); ++type) {
                std::vector<CardList> expected;
                std::ranges::copy_if(leads[type], std::back_inserter(expected), [&](const CardList& lead) {
                    // A lead that empties the hand stands whatever the farmers hold, for the play
                    // is over with it.
                    return lead.size() == player.size() || table.IsLargestCard(0, lead);
                });
                ASSERT_EQ(listed(standing[type]), listed(expected))
                    << seed << ": " << values(player) << " against " << values(farmer) << " and "
                    << values(table.GetUserCards()[2]);
            }
            for (const CardList& play : plays) {
                const bool farmerReplies = listsReply(farmer, play);
                ASSERT_EQ(CGameLogic::HasReply(farmer, play), farmerReplies)
                    << seed << ": " << values(farmer) << " on " << values(play);
                ASSERT_EQ(table.IsLargestCard(0, play),
                          !farmerReplies && !listsReply(table.GetUserCards()[2], play))
                    << seed << ": " << values(farmer) << " and " << values(table.GetUserCards()[2]) << " on "
                    << values(play);
            }
        }
    }
}

TEST(LandlordAnalysis, ScoresTheSinglesLeftAndWhatAPlayBreaks) {
    struct Case {
        const char* hand;
        const char* play;
        int score;
    };
    // A score starts from the singles left: 34567 9 JJ has the 9, and without the 5 it has five. A
    // pair out of a triple adds 2, but not in 34 555 67, where the last 5 completes a line. Each
    // wing above the king adds 3, and each card that a pair straight takes from a four adds 2.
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
             {"KKKK TTT JJ 2 A Q 9 8 7 66 44", "J", 2},
         }) {
        EXPECT_EQ(CGameLogic::AnalyseSinleCardCount(cards(hand), cards(play)), score)
            << hand << " - " << play;
    }
}

/// The singles score of a hand and a play as sorting the groups out of the cards finds it, in every order.
u8 SortedScore(const CardList& hand, const CardList& play, CardList& singles) {
    static constexpr std::array kExtractors{CGameLogic::GetAllBomCard, CGameLogic::GetAllLineCard,
                                            CGameLogic::GetAllThreeCard, CGameLogic::GetAllDoubleCard};
    const CardList cards = Sorted(hand);
    std::optional<CardList> fewest;
    // Permutation is given places in kExtractors here instead of cards. The order matters: in 34
    // 5555 67 taking the bomb first leaves four singles, taking the line first leaves 555 and
    // none.
    for (const CardList& order : CGameLogic::Permutation({0, 1, 2, 3})) {
        CardList rest = Without(cards, play);
        for (const u8 extractor : order) {
            // Each group is removed before the next extractor looks, so a card is used once.
            CGameLogic::RemoveCard(kExtractors[extractor](rest), rest);
        }
        if (const CardList lone = CGameLogic::GetAllSingleCard(rest);
            !fewest || lone.size() < fewest->size()) {
            fewest = lone;
        }
    }
    singles = *fewest;
    auto score = static_cast<u8>(singles.size());
    if (play.empty()) {
        return score;
    }
    const auto count = [&](const CardList& of, auto counts) {
        return static_cast<u8>(std::ranges::count_if(of, counts, ValueOf));
    };
    const CardType type = CGameLogic::GetCardType(play);
    const CardList triples = CGameLogic::GetAllThreeCard(cards);
    const CardList bombs = CGameLogic::GetAllBomCard(cards);
    const auto inTriples = [&](u8 value) { return HoldsValue(triples, value); };
    if (IsTripleWithWings(type)) {
        // Skips the top triple and counts the rest. Lower triples of a plane add nothing, because
        // an ace can only be its highest, so just the wings can be above the king.
        score += 3 * count(play.slice(3), [](u8 value) { return value > kKingValue; });
    }
    // Fours are among the triples as well, so 22 out of 2222 costs 2.
    if (type == TYPE_DDZ_PAIR && inTriples(TopOf(play)) &&
        !HoldsValue(CGameLogic::GetAllLineCard(cards), TopOf(play))) {
        score += 2;
    }
    if (bombs.empty() || IsBombOrRocket(type)) {
        return score;
    }
    // `bombs` also holds the rocket. The bound keeps the jokers and the 2s out, so splitting 2222
    // is not punished as breaking a four.
    const u8 fromFours = count(play, [&](u8 value) { return value < kTwoValue && HoldsValue(bombs, value); });
    if (fromFours > 0 && type != TYPE_DDZ_STRAIGHT && type != TYPE_DDZ_PAIR_STRAIGHT) {
        return kWorstScore;
    }
    // Must come before the next test, which two fours would meet too and which would give them the
    // other score.
    if (type == TYPE_DDZ_STRAIGHT && fromFours > 1) {
        return kBadScore;
    }
    // A four counts twice here, once in fromFours and once among the triples, so a single four in
    // a straight is enough, just as two triples are.
    if (type == TYPE_DDZ_STRAIGHT && fromFours + count(play, inTriples) > 1) {
        return kWorstScore;
    }
    // Just a pair straight can still hold cards of a four at this point: 554433 out of 3344 5555
    // has two and adds 4.
    return score + 2 * fromFours;
}

/// The score counted by values against the one that sorting finds, for random hands and all their leads.
TEST(LandlordAnalysis, CountsTheSinglesThatSortingLeaves) {
    for (const u32 seed : test::seeds(300)) {
        std::mt19937 random(seed);
        const Bytes deck = CGameLogic::RandCardList(kDeckSize, random);
        const CardList hand(ByteView(deck).first(1 + random() % kMaxCards));
        // Starts with one empty play, which scores the hand as it is.
        std::vector<CardList> plays(1);
        for (const tagOutCardTypeResult& list : CGameLogic::AnalyseOutCardType(hand)) {
            plays.insert(plays.end(), list.begin(), list.end());
        }
        for (const CardList& play : plays) {
            CardList counted;
            CardList sorted;
            ASSERT_EQ(CGameLogic::AnalyseSinleCardCount(hand, play, &counted),
                      SortedScore(hand, play, sorted))
                << values(hand) << " - " << values(play);
            // Equal scores could hide different singles, so the cards themselves are compared too.
            ASSERT_EQ(values(counted), values(sorted)) << values(hand) << " - " << values(play);
        }
    }
}

TEST(LandlordAnalysis, CarriesLowSinglesOffWithAFour) {
    const auto four = [](const char* hand, const char* turn) {
        return values(CGameLogic::AnalyseFourCardType(Sorted(cards(hand)), cards(turn)).value_or(CardList{}));
    };
    // The lower four is taken, 8888 before 9999, with the two lowest singles. Against a 6 the hand
    // 8888 36 has just the 3 below the turn and gets no proposal, which reads as an empty text.
    EXPECT_EQ(four("8888 9999 JJ 345", "6"), "888843");
    EXPECT_EQ(four("8888 34 bB", "6"), "888843");
    EXPECT_EQ(four("8888 36", "6"), "");
    EXPECT_EQ(four("8888 3456", "7"), "");
    EXPECT_EQ(four("8888 JJJ 34", "6"), "");
}

TEST(LandlordAnalysis, CallsWithHighCardsABombOrFewSingles) {
    // 2 35 77 and 2 357 differ in a second 7, which leaves one single fewer and turns the pass
    // into a call. Two bombs without a 2 or a joker still pass.
    for (const auto& [hand, action] : {std::pair("22b 3579J", CallAction::Call),
                                       {"2 3333 579JK", CallAction::Call},
                                       {"2 35 77", CallAction::Call},
                                       {"2 357", CallAction::Pass},
                                       {"AAAA KKKK", CallAction::Pass}}) {
        CGameLogic logic;
        // The hand lies in seat 1, the seat asked below; the other seats stay empty.
        logic.SetLandScoreCardData({{{}, cards(hand), {}}});
        EXPECT_EQ(logic.LandScore(1), action) << hand;
    }
}

TEST(LandlordAnalysis, ClassifiesBackCards) {
    using enum BackCardType;
    // The ace follows the king but does not precede the 2: Q K A of one suit is a straight flush,
    // A 2 3 merely a flush and K A 2 plain. A pair beside one joker makes the cards plain as well.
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
    // Suit 3 and the 13th face give 3 * 13 + 12 = 51. 0x3E lies past the king and gives 0, so a
    // result of 0 does not prove a card.
    EXPECT_EQ(CGameLogic::SwitchToIndex(0x3D), 51);
    EXPECT_EQ(CGameLogic::SwitchToIndex(0x3E), 0);
    const DeckHistogram histogram = CGameLogic::SwitchToIndex(Bytes{0x4F, 0x11, 0x4E, 0x11});
    // The cards come back in the order of the deck and with their copies, at most as many as the
    // second argument says.
    EXPECT_EQ(CGameLogic::SwitchToData(histogram, 9), (Bytes{0x11, 0x11, 0x4E, 0x4F}));
    EXPECT_EQ(CGameLogic::SwitchToData(histogram, 1), Bytes{0x11});
}

} // namespace
} // namespace DDZ
