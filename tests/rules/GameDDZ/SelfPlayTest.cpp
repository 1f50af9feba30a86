#include "rules/GameDDZ/DDZGameLogic.h"
#include "tests/support/LandlordCards.h"
#include "tests/support/Seeds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace DDZ {
namespace {

using test::values;

/// Every turn plays a card, or passes with the other two after it, so a hand that goes on longer has stopped
/// taking cards: a fault of the rules, which must fail the test rather than hang it.
constexpr int kMostTurns = 3 * kDeckSize;

bool isLegal(const CardList& play, const CardList& hand, const CardList& turn) {
    const CardList sorted = Sorted(play);
    return Without(hand, play).size() + play.size() == hand.size() &&
           (turn.empty() ? IsOnePlay(sorted) : CGameLogic::CompareCard(turn, sorted));
}

/// Every legal play, whatever its suits, found by trying all parts of the hand and not by the code under
/// test.
std::vector<CardList> allLegalPlays(const CardList& hand, const CardList& turn) {
    std::vector<CardList> parts(1);
    ForEachGroup(hand, [&](std::span<const Card> group) {
        for (std::size_t part = parts.size(); part-- > 0;) {
            for (std::size_t count = 1; count <= group.size(); ++count) {
                if (turn.empty() || parts[part].size() + count <= std::max<std::size_t>(turn.size(), 4)) {
                    parts.push_back(parts[part] + CardList(group.first(count)));
                }
            }
        }
    });
    std::erase_if(parts, [&](const CardList& part) {
        return turn.empty() ? !IsOnePlay(part) : !CGameLogic::CompareCard(turn, part);
    });
    return parts;
}

/// One seeded deal. The seed names the landlord too, however poor its cards.
class Hand {
public:
    explicit Hand(u32 seed) : m_random(seed) {
        const Bytes deck = CGameLogic::RandCardList(kDeckSize, m_random);
        const CardList backCards(ByteView(deck).last(kBackCards));
        for (u16 chair = 0; chair < kSeatCount; ++chair) {
            m_logic.SetUserCard(chair, CardList(ByteView(deck).subspan(chair * kDealtCards, kDealtCards)));
        }
        m_logic.SetBanker(seed % kSeatCount);
        m_logic.SetBackCard(m_logic.GetBanker(), backCards);
    }

    /// Plays to the end with `choose(chair, hand, turn)` and tells whether the landlord won.
    bool play(auto choose) {
        CardList turn;
        u16 chair = m_logic.GetBanker();
        for (int turns = 0; turns < kMostTurns; ++turns, chair = nextChair(chair)) {
            if (chair == m_turnChair) {
                turn.clear();
            }
            const CardList& hand = m_logic.GetUserCards()[chair];
            const CardList play = choose(chair, hand, turn);
            if (play.empty() && !turn.empty()) {
                continue;
            }
            if (!isLegal(play, hand, turn)) {
                ADD_FAILURE() << values(hand) << " plays '" << values(play) << "' on '" << values(turn)
                              << "'";
                return false;
            }
            m_logic.RemoveUserCardData(chair, play);
            if (hand.empty()) {
                return isLandlord(chair);
            }
            turn = Sorted(play);
            m_turnChair = chair;
        }
        ADD_FAILURE() << "the hand did not end in " << kMostTurns << " turns";
        return false;
    }

    bool isLandlord(u16 chair) const { return chair == m_logic.GetBanker(); }

    CardList automatic(u16 chair, const CardList& hand, const CardList& turn) {
        return m_logic.SearchOutCard(hand, turn, m_turnChair, chair);
    }

    /// Any legal play, or a pass where one is allowed, with equal chance.
    CardList atRandom(const CardList& hand, const CardList& turn) {
        std::vector<CardList> moves = allLegalPlays(hand, turn);
        if (!turn.empty()) {
            moves.emplace_back();
        }
        return moves[m_random() % moves.size()];
    }

private:
    std::mt19937 m_random;
    CGameLogic m_logic;
    u16 m_turnChair = kNoChair;
};

/// Presses the hint until it runs out of proposals.
void expectSoundHints(const CardList& hand, const CardList& turn) {
    CardList hint = CGameLogic::SearchOutCard(hand, turn);
    EXPECT_FALSE(hint.empty() && turn.empty()) << values(hand);
    // Each proposal beats the last, so the hint runs out within as many presses as the hand has plays.
    constexpr int kMostHints = 1000;
    int hints = 0;
    for (; !hint.empty(); hint = CGameLogic::SearchOutCard(hand, hint)) {
        ASSERT_TRUE(isLegal(hint, hand, turn))
            << values(hand) << ": " << values(hint) << " on " << values(turn);
        ASSERT_LT(++hints, kMostHints) << values(hand) << ": the hint goes round on " << values(turn);
    }
}

void expectLegalCandidates(const CardList& hand, const CardList& turn) {
    const CandidateLists lists =
        turn.empty() ? CGameLogic::AnalyseOutCardType(hand) : CGameLogic::AnalyseOutCardType(hand, turn);
    for (const tagOutCardTypeResult& list : lists) {
        for (const CardList& play : list) {
            ASSERT_TRUE(isLegal(play, hand, turn))
                << values(hand) << ": " << values(play) << " on " << values(turn);
        }
    }
}

/// With FELLMOORE_DECISIONS=FILE set, every move of the automatic player goes to FILE, one a line, so that
/// two builds can be compared on many seeds.
std::ofstream decisionLog() {
    const char* const path = std::getenv("FELLMOORE_DECISIONS");
    return path ? std::ofstream(path) : std::ofstream();
}

TEST(LandlordSelfPlay, EveryProposalIsLegalAndEveryHandEnds) {
    std::ofstream log = decisionLog();
    for (const u32 seed : test::seeds(100)) {
        SCOPED_TRACE(seed);
        Hand deal(seed);
        deal.play([&](u16 chair, const CardList& hand, const CardList& turn) {
            expectSoundHints(hand, turn);
            expectLegalCandidates(hand, turn);
            const CardList play = deal.automatic(chair, hand, turn);
            if (log.is_open()) {
                log << seed << ' ' << chair << ' ' << values(hand) << " | " << values(turn) << " | "
                    << values(play) << '\n';
            }
            return play;
        });
    }
}

/// The share of hands that the automatic player wins against random play.
double winRate(bool asLandlord) {
    const std::vector<u32> seeds = test::seeds(20);
    const auto wins = std::ranges::count_if(seeds, [&](u32 seed) {
        SCOPED_TRACE(seed);
        Hand deal(seed);
        return asLandlord == deal.play([&](u16 chair, const CardList& hand, const CardList& turn) {
            return deal.isLandlord(chair) == asLandlord ? deal.automatic(chair, hand, turn)
                                                        : deal.atRandom(hand, turn);
        });
    });
    const double rate = static_cast<double>(wins) / static_cast<double>(seeds.size());
    testing::Test::RecordProperty("winRate", std::to_string(rate));
    return rate;
}

TEST(LandlordSelfPlay, BeatsRandomPlayAsTheLandlord) {
    EXPECT_GT(winRate(true), 0.8);
}

TEST(LandlordSelfPlay, BeatsRandomPlayAsTheFarmers) {
    EXPECT_GT(winRate(false), 0.8);
}

} // namespace
} // namespace DDZ
