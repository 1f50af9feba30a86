/*
 * Checks the automatic player's choices on small positions written as card text. Most tests seat
 * three hands in a Table, ask it for one move and compare the printed cards with the expected
 * text, where an empty text means a pass. The play-out tests instead compare TestOutAllCard with a
 * slow stack search over the same leads, on seeded deals and on a few long landlord hands. Tables
 * are built anew for each case, because SearchOutCard can answer the same question differently
 * after earlier calls on one object; the last test relies on that.
 */
#include "rules/GameDDZ/Strategy.h"

#include "tests/support/LandlordCards.h"
#include "tests/support/LogWatch.h"
#include "tests/support/Seeds.h"

#include <gtest/gtest.h>

#include <random>

namespace DDZ {
namespace {

using test::cards;
using test::values;

// The turn goes 1, 2, 0, so a lead from kAfter reaches its partner first, while a lead from
// kBefore reaches the landlord first. The expected moves of the two farmers rest on this.
constexpr u16 kLandlord = 1;
constexpr u16 kAfter = 2;
constexpr u16 kBefore = 0;

// The order is landlord, after, before, which is not the order of the chair numbers 1, 2, 0.
struct Hands {
    const char* landlord;
    const char* after;
    const char* before;
};

struct Table : CGameLogic {
    explicit Table(const Hands& hands) {
        SetBanker(kLandlord);
        SetUserCard(kLandlord, cards(hands.landlord));
        SetUserCard(kAfter, cards(hands.after));
        SetUserCard(kBefore, cards(hands.before));
    }

    // With the defaults the chair leads; otherwise `turn` is the play to beat and `turnChair` its
    // owner, who may be the partner. Nothing is taken from the hand here, so a second call sees
    // the same cards.
    std::string move(u16 chair, const char* turn = "", u16 turnChair = kNoChair) {
        return values(SearchOutCard(GetUserCards()[chair], Sorted(cards(turn)), turnChair, chair));
    }
};

// The fields are unpacked by position in expectMoves, so their order matters. `move` must be
// spelled as values() prints it, high cards first within a straight: "76543", not "34567".
struct Case {
    const char* rule;
    Hands hands;
    const char* move;
    const char* turn = "";
    u16 turnChair = kNoChair;
};

// A fresh Table for each row keeps the rows independent of their order.
void expectMoves(u16 chair, std::initializer_list<Case> table) {
    for (const auto& [rule, hands, move, turn, turnChair] : table) {
        EXPECT_EQ(Table(hands).move(chair, turn, turnChair), move) << rule;
    }
}

// The 3 is held and the 9 is not. The removal is refused as a whole, so even the 3 must stay.
TEST(LandlordStrategy, TheSeatRecordIgnoresAPlayThatIsNotHeld) {
    Table table({"345", "6", "7"});
    const auto missing = test::expectAssertion("RemoveUserCardData");
    table.RemoveUserCardData(kLandlord, cards("39"));
    EXPECT_EQ(values(table.GetUserCards()[kLandlord]), "543");
}

// In the first row AA and then 22 cannot be answered, and the 3 goes out last, so it no longer
// matters who could beat it. One more low card spoils this, as 3 and 4 cannot both be last; so
// does a bomb in a farmer's hand. In the fourth row the 22 belongs to the farmer's partner and
// does not count against him.
TEST(LandlordStrategy, PlaysOutWhenOnlyTheLastPlayCanBeBeaten) {
    struct Line {
        Hands hands;
        u16 chair;
        const char* play;
        bool playsOut;
    };
    for (const auto& [hands, chair, play, playsOut] : {
             Line{{"22 AA 3", "KK 5", "QQ 6"}, kLandlord, "AA", true},
             {{"22 AA 3 4", "KK 5 b", "QQ 6"}, kLandlord, "AA", false},
             {{"22 AA 3", "KK 5", "6666 7"}, kLandlord, "AA", false},
             {{"KK 5", "22 3 4", "AA 6"}, kBefore, "AA", true},
             {{"2222 3 4 5", "KK 6", "QQ 7"}, kLandlord, "22", false},
         }) {
        Table table(hands);
        EXPECT_EQ(table.TestOutAllCard(chair, cards(play), true), playsOut) << hands.landlord;
        // This form takes the hands as an argument. Given the table's own hands it must agree with
        // the call above.
        EXPECT_EQ(table._TestOutAllCard(chair, cards(play), table.GetUserCards(), true), playsOut)
            << hands.landlord;
    }
}

/// The play-out search as the stack takes it, a step for each lead tried and each hand given up, remembering
/// nothing: what TestOutAllCard must find, however it gets there.
bool playsOutStepByStep(const CGameLogic& table, u16 chair, const CardList& play, bool leading) {
    // The limit is part of the answer: a search cut short counts as a failure even if a longer one
    // would succeed, so both searches must give up at the same point.
    constexpr int kSteps = 499; // after which the search gives up
    const CardList& hand = table.GetUserCards()[chair];
    // The opening play is checked before its size is looked at. Further down the order is
    // reversed, and a lead that empties the hand wins unchecked.
    if (!table.VerifyOutCard(chair, play, hand, leading)) {
        return false;
    }
    if (play.size() == hand.size()) {
        return true;
    }
    // One hand on the way, with its leads. `next` is the first lead not yet tried, so that after a
    // dead end the search resumes where it stopped.
    struct State {
        CardList hand;
        std::vector<CardList> leads;
        std::size_t next = 0;
    };
    std::vector<State> stack;
    const auto push = [&](const CardList& cards) {
        State& state = stack.emplace_back(State{cards});
        // The leads keep the order of the analysis. Another order could reach the step limit at a
        // different place and change the result.
        for (const tagOutCardTypeResult& list : CGameLogic::AnalyseOutCardType(cards)) {
            state.leads.insert(state.leads.end(), list.begin(), list.end());
        }
    };
    push(Without(hand, play));
    // A step either goes one hand deeper or gives one hand up. Leads that VerifyOutCard refuses
    // cost no step of their own, since the inner loop skips them.
    for (int step = 0; step < kSteps && !stack.empty(); ++step) {
        State& state = stack.back();
        std::optional<CardList> lead;
        while (!lead && state.next < state.leads.size()) {
            const CardList& next = state.leads[state.next++];
            if (next.size() == state.hand.size()) {
                return true;
            }
            if (table.VerifyOutCard(chair, next, state.hand, leading)) {
                lead = next;
            }
        }
        if (lead) {
            // The new hand is built before push grows the vector. That growth may move the states,
            // so `state` must not be used after this call.
            push(Without(state.hand, *lead));
        } else {
            stack.pop_back();
        }
    }
    // Reached when all leads are exhausted and also when the steps run out.
    return false;
}

/// Every lead and reply of a position, for the landlord and a farmer, leading and not.
void expectStepwisePlayOut(CGameLogic& table, const std::string& name) {
    for (const u16 chair : {kLandlord, kAfter}) {
        const CardList& hand = table.GetUserCards()[chair];
        // A single card from the end of an opponent's hand serves as the turn, so that replies are
        // tried as well as leads.
        const CardList& turn = table.GetUserCards()[chair == kLandlord ? kAfter : kLandlord].last(1);
        for (const CandidateLists& lists :
             {CGameLogic::AnalyseOutCardType(hand), CGameLogic::AnalyseOutCardType(hand, turn)}) {
            for (const tagOutCardTypeResult& list : lists) {
                for (const CardList& play : list) {
                    for (const bool leading : {true, false}) {
                        // A mismatch leaves only this function; the calling test goes on to its
                        // next position.
                        ASSERT_EQ(table.TestOutAllCard(chair, play, leading),
                                  playsOutStepByStep(table, chair, play, leading))
                            << name << ": " << values(hand) << " plays " << values(play);
                    }
                }
            }
        }
    }
}

/// Random positions, with farmers so short that many plays cannot be answered; and landlords with many
/// plays that nobody answers and two low cards that keep them from going out, whose searches run to their
/// end and are cut short, and meet hands that they have tried before at other steps.
TEST(LandlordStrategy, PlaysOutAsTheStepwiseSearchDoes) {
    for (const u32 seed : test::seeds(40)) {
        std::mt19937 random(seed);
        const Bytes deck = CGameLogic::RandCardList(kDeckSize, random);
        CGameLogic table;
        std::size_t dealt = 0;
        for (u16 chair = 0; chair < kSeatCount; ++chair) {
            // The landlord gets 1 to kMaxCards cards and each farmer 1 to 8. Each slice starts
            // where the last one ended, so no card is dealt twice.
            const std::size_t size = 1 + random() % (chair == kLandlord ? kMaxCards : 8);
            table.SetUserCard(chair, CardList(ByteView(deck).subspan(dealt, size)));
            dealt += size;
        }
        table.SetBanker(kLandlord);
        expectStepwisePlayOut(table, std::to_string(seed));
    }
    for (const Hands& hands : {Hands{"AAA KKK QQQ JJ TT 99 3 5", "4", "6"},
                               {"222 AAA KKK QQ JJ 88 3 5", "4 7", "6"},
                               {"AAA KKK QQQ JJJ 99 88 3 5", "4", "6 7"},
                               {"AKQJT 99 88 77 666 3 5", "4", "6"}}) {
        Table table(hands);
        expectStepwisePlayOut(table, hands.landlord);
    }
}

// Both filters look beyond the rank of the play. The same straight is high beside 643 but not
// beside a 2 or a 333; a 2 carried by 555 counts as spending a big card, while the ace on top of a
// straight does not.
TEST(LandlordStrategy, FiltersKeepHighCardsBack) {
    using namespace Strategy;
    EXPECT_TRUE(IsHighCombination(cards("QJT98 643"), cards("QJT98"), TYPE_DDZ_STRAIGHT));
    EXPECT_FALSE(IsHighCombination(cards("2 QJT98 43"), cards("QJT98"), TYPE_DDZ_STRAIGHT));
    EXPECT_FALSE(IsHighCombination(cards("QJT98 333"), cards("QJT98"), TYPE_DDZ_STRAIGHT));
    EXPECT_TRUE(SpendsBigCards(cards("2 555 3"), cards("555 2"), TYPE_DDZ_TRIPLE_WITH_ONE));
    EXPECT_TRUE(SpendsBigCards(cards("AA 3"), cards("AA"), TYPE_DDZ_PAIR));
    EXPECT_FALSE(SpendsBigCards(cards("AKQJT 3"), cards("AKQJT"), TYPE_DDZ_STRAIGHT));
}

// A farmer's last card shapes the lead. Against T, the hand 4 9 J K leads J, the lowest single
// that T cannot beat. Against K, no single of 4 6 9 J holds, so the 6 goes and the 4 stays.
TEST(LandlordStrategy, TheLandlordLeads) {
    expectMoves(kLandlord,
                {{"an unbeatable triple before the rocket", {"bB 999", "345", "678"}, "999"},
                 {"the rocket before a triple that can be beaten", {"bB 999", "KKK 3", "678"}, "Bb"},
                 {"a straight with one card over", {"34567 9", "6789T 22", "KK 3"}, "76543"},
                 {"the top card when the rest is one play", {"A 44", "KK 3", "QQ 5"}, "A"},
                 {"the rest when the top card can be beaten", {"J 44", "KK 3 6", "QQ 5 7"}, "44"},
                 {"a four with wings against a last card", {"8888 3 4", "9", "QQ 5"}, "888843"},
                 {"the lowest combination", {"44 77 9 J", "22 3568", "KK 3568"}, "44"},
                 {"no pair on which a farmer nearly goes out", {"44 77 9 J", "22 3", "KK 3568"}, "9"},
                 {"the lowest single that a last card cannot beat", {"4 9 J K", "T", "2 3568"}, "J"},
                 {"the second lowest single when all would lose", {"4 6 9 J", "K", "2 3578"}, "6"}});
}

// A bomb must pay for itself. On KK, 5555 is played from 5555 33, since 33 then goes out, but not
// from 5555 379J, which leaves four singles. When the owner of the KK has one card left, the bomb
// falls anyway.
TEST(LandlordStrategy, TheLandlordReplies) {
    expectMoves(
        kLandlord,
        {{"with a lone card, not from a pair", {"3 55 9 JJ K", "2 4678", "A 4678"}, "9", "4", kBefore},
         {"with a bomb when one play is left", {"5555 33", "2 4678", "A 4678"}, "5555", "KK", kBefore},
         {"with a pass when a bomb gains nothing", {"5555 379J", "2 4678", "A 4678"}, "", "KK", kBefore},
         {"with a bomb against a last card", {"5555 33 77 9", "22 468", "A"}, "5555", "KK", kBefore},
         {"with a two before a joker", {"B 2 3579J", "A 4678", "A 4678"}, "2", "K", kBefore}});
}

// The partner plays next, so a low lead can let him out: 3 for his 4, 77 for his 88. A bomb on KK
// is worth it only if such a lead follows; with 3 9 J left there is no pair for his 44, hence the
// pass.
TEST(LandlordStrategy, TheFarmerAfterTheLandlord) {
    expectMoves(kAfter,
                {{"leads a single that lets the partner out", {"22 AA 5", "3 77 9 J", "4"}, "3"},
                 {"leads a pair that lets the partner out", {"22 AA 5", "3 77 9 J", "88"}, "77"},
                 {"has no pair to lead to the partner", {"22 AA 5", "3 7 9 J", "88"}, "3"},
                 {"bombs to feed the partner", {"22 A 5", "3 6666 9 J", "4"}, "6666", "KK", kLandlord},
                 {"has no bomb that beats the turn", {"22 A 5", "3 6666 9 J", "4"}, "", "KKKK", kLandlord},
                 {"has no pair to feed after a bomb", {"22 A 5", "3 6666 9 J", "44"}, "", "KK", kLandlord},
                 {"lets the partner go out on the turn", {"22 A 5", "3 7 9 J", "K"}, "", "6", kLandlord}});
}

// The landlord plays next here. If he holds one card, singles are led from the top; if his low
// singles are 5 and 8, a 9 is enough to hold them down. On a partner's play this seat passes, tops
// it or rides along with a low pair.
TEST(LandlordStrategy, TheFarmerBeforeTheLandlord) {
    expectMoves(
        kBefore,
        {{"leads from the top against a last card", {"8", "345", "4 6 9 K"}, "K"},
         {"leads a single that holds the landlord down", {"22 5 8", "346", "4 6 9 J"}, "9"},
         {"feeds a partner who has pairs", {"2", "99 TT 3", "55 7 J K"}, "55"},
         {"tops the partner's single before a last card", {"8", "3 J", "4 6 9 K"}, "K", "5", kAfter},
         {"leaves the partner's pair before a last card", {"8", "99 3", "4 6 J K"}, "", "55", kAfter},
         {"does not bomb the partner's bomb", {"22 8", "3 5 7", "9999 4 6 J"}, "", "8888", kAfter},
         {"blocks a short landlord", {"3 J", "456", "7 9 Q KK A"}, "Q", "5", kLandlord},
         {"holds down the landlord's singles", {"22 AA 5 8", "346", "4 6 9 J"}, "9", "3", kLandlord},
         {"rides on the partner with a low pair", {"22 AA 5 8", "346", "66 3 9 J K"}, "66", "44", kAfter},
         {"does not ride with a high one", {"22 AA 5 8", "346", "KK 3 7 9 J"}, "", "44", kAfter}});
}

// Both farmers hold 17 cards, a full deal, so neither has played yet. With 22 left the landlord
// needs one more play and the bomb must fall; with 2 8 left he needs two, and the farmer still
// passes.
TEST(LandlordStrategy, AThreatenedSpringIsStoppedAtAnyCost) {
    const char* before = "33 44 66 77 99 TT QQ KK A";
    const char* after = "5555 34 67 9T JJ QQ KK A";
    EXPECT_EQ(Table({"22", after, before}).move(kAfter, "888", kLandlord), "5555");
    EXPECT_EQ(Table({"2 8", after, before}).move(kAfter, "888", kLandlord), "");

    // These four calls must stay on one table and in this order. The same AA gets a pass, then the
    // bomb once the landlord has led, then a pass again, because the logic remembers earlier
    // moves.
    Table table({"3 5555 79J", "22", "468"});
    EXPECT_EQ(table.move(kLandlord, "AA", kAfter), "");
    EXPECT_NE(table.move(kLandlord), "");
    EXPECT_EQ(table.move(kLandlord, "AA", kAfter), "5555");
    EXPECT_EQ(table.move(kLandlord, "AA", kAfter), "");
}

} // namespace
} // namespace DDZ
