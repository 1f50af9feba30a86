/*
 * Supplies the parts from which a strategy picks its play: the seat, the turn to answer, two ways
 * to choose among listed candidates, and shortcuts for hands that are nearly out. A lower score is
 * better, and kBadScore or more rules a play out. Hands must come sorted from high to low, since
 * cards are taken from their ends by position.
 */
#include "rules/GameDDZ/Strategy.h"

namespace DDZ::Strategy {
namespace {

/// What it costs to open a winning line with a strong play that might not be needed.
u8 OpeningPenalty(const CardList& play, bool leading) {
    constexpr u8 kForTwo = 2;
    constexpr u8 kForJoker = 3;
    constexpr u8 kForBomb = 4;
    constexpr u8 kForRocket = 5;

    // A bomb or the rocket costs extra in a reply too; other plays do so only when led with a two
    // or a joker on top.
    if (const CardType type = CGameLogic::GetCardType(play); IsBombOrRocket(type)) {
        return type == TYPE_DDZ_BOMB ? kForBomb : kForRocket;
    }
    if (!leading || TopOf(play) < kTwoValue) {
        return 0;
    }
    return TopOf(play) == kTwoValue ? kForTwo : kForJoker;
}

} // namespace

Seat::Seat(CGameLogic& owner, u16 ownChair, const CardList& sortedHand)
    : logic(owner),
      chair(ownChair),
      hand(sortedHand),
      opponents(owner.OpponentsOf(ownChair, owner.GetUserCards())),
      singles(LoneCards(sortedHand)) {}

u16 Seat::PartnerChair() const {
    return nextChair(chair) == logic.GetBanker() ? previousChair(chair) : nextChair(chair);
}

u8 Seat::OpponentsTop() const {
    return std::max(TopOf(opponents.First()), TopOf(opponents.Last()));
}

// The initializers of type, top and replies read the member cards, and that of player reads chair,
// so those two members must be declared before them.
Turn::Turn(const Seat& seat, u16 playedBy, const CardList& sortedCards)
    : chair(playedBy),
      cards(sortedCards),
      type(CGameLogic::GetCardType(cards)),
      top(TopOf(cards)),
      player(seat.HandOf(chair)),
      replies(CGameLogic::AnalyseOutCardType(seat.hand, cards)) {}

Choice FinishSearch(const Seat& seat, const CandidateLists& candidates, bool leading) {
    Choice best;
    int bestCost = 0;
    for (const tagOutCardTypeResult& list : candidates) {
        for (const CardList& play : list) {
            if (!seat.logic.TestOutAllCard(seat.chair, play, leading)) {
                continue;
            }
            const u8 score = seat.ScoreOf(play);
            const int cost = score + OpeningPenalty(play, leading);
            // The limit applies to the bare score, the contest to the cost: a bomb scoring 1 costs
            // 5 and loses to a plain play scoring 3. Ties go to the later play, the lower one in a
            // list that runs from high to low.
            if (score < kBadScore && (!best || cost <= bestCost)) {
                best = play;
                bestCost = cost;
            }
        }
    }
    return best;
}

Slots::Slots(const Seat& seat, const tagOutCardTypeResult& candidates) {
    for (const CardList& play : candidates) {
        Offer(play, seat.ScoreOf(play));
    }
}

void Slots::Offer(const CardList& play, u8 score) {
    for (std::size_t slot = 0; slot < m_entries.size() && score < kBadScore; ++slot) {
        // Overwriting the first entry that is no better keeps the scores ascending without moving
        // the others. On a tie the later play takes the slot.
        if (score <= m_entries[slot].score) {
            m_entries[slot] = {play, score};
            m_size = std::max(m_size, slot + 1);
            return;
        }
    }
}

const CardList& Slots::TieBreak() const {
    const Entry* chosen = &Best();
    const CardType type = CGameLogic::GetCardType(Best().play);
    for (const Entry& entry : *this) {
        if (entry.score <= Best().score && CGameLogic::GetCardType(entry.play) == type &&
            TopOf(entry.play) < TopOf(chosen->play)) {
            chosen = &entry;
        }
    }
    return chosen->play;
}

bool Slots::IsNearBest(const Entry& entry, CardType type) const {
    // With a best score of 3, a triple with wings may still score 4, while other types must match
    // the 3.
    return entry.score <= Best().score + (IsTripleWithWings(type) ? 1 : 0);
}

bool IsHighCombination(const CardList& hand, const CardList& play, CardType type) {
    const bool standsHigh = BottomOf(Sorted(play)) > BottomOf(hand, 1) || TopOf(play) > kTenValue;
    // The limits bound length and height: as a straight, 8 to queen fits with five cards, but 7 to
    // king has seven and is refused. A play that leaves nothing, or just one more play, does not
    // count either.
    const auto outranksLowCards = [&](std::size_t longest, u8 lowestTop, u8 value) {
        return standsHigh && play.size() <= longest && TopOf(play) >= lowestTop &&
               BottomOf(hand, 2) < value && play.size() != hand.size() && !IsOnePlay(Without(hand, play));
    };
    switch (type) {
    case TYPE_DDZ_STRAIGHT:
        return outranksLowCards(6, kQueenValue, BottomOf(play));
    case TYPE_DDZ_PAIR_STRAIGHT:
    case TYPE_DDZ_PLANE:
        return outranksLowCards(8, kQueenValue, BottomOf(play));
    case TYPE_DDZ_TRIPLE_WITH_ONE:
    case TYPE_DDZ_TRIPLE_WITH_PAIR:
        return outranksLowCards(5, kJackValue, TopOf(play));
    default:
        return false;
    }
}

bool SpendsBigCards(const CardList& hand, const CardList& play, CardType type) {
    const bool isStraight = type == TYPE_DDZ_STRAIGHT || type == TYPE_DDZ_PAIR_STRAIGHT;
    // Wings follow their triple, so only sorting shows a high one: 5-5-5 with a two counts as big
    // because of the two. An ace may top a straight without counting.
    return play.size() != hand.size() &&
           (TopOf(Sorted(play)) > kAceValue || (!isStraight && TopOf(play) == kAceValue));
}

Choice TwoPieceFinish(const CardList& hand) {
    for (const auto& [run, type] : {std::pair(CGameLogic::GetAllLineCard(hand), TYPE_DDZ_STRAIGHT),
                                    std::pair(CGameLogic::GetAllThreeCard(hand), TYPE_DDZ_PLANE),
                                    std::pair(CGameLogic::GetAllDoubleCard(hand), TYPE_DDZ_PAIR_STRAIGHT)}) {
        // The size test alone is not enough: 9-9-9-3-3-3 and a king leave one card over, but the
        // triples are not consecutive and so form no plane.
        if (run.size() + 1 == hand.size() && CGameLogic::GetCardType(run) == type) {
            return run;
        }
    }
    if (HasRocket(hand) && IsOneCleanPlay(hand.slice(2))) {
        return hand.first(2);
    }
    return IsOneCleanPlay(hand) ? hand : Choice();
}

Choice SplitFinish(const Seat& seat) {
    const CardList& hand = seat.hand;
    const CardList upper = hand.first(hand.size() - 1);
    const CardList lower = hand.slice(1);
    const CardList bombs = CGameLogic::GetAllBomCard(hand);
    // This branch returns either way, so the splits below deal only with hands without bombs.
    if (!bombs.empty() || IsTripleWithWings(CGameLogic::GetCardType(upper))) {
        const CardList rest = Without(hand, bombs);
        return IsOnePlay(rest) ? rest : Choice();
    }

    for (const CardList& piece : {upper, lower}) {
        if (IsOneCleanPlay(piece) && seat.logic.IsLargestCard(seat.chair, piece)) {
            return piece;
        }
    }
    const auto holdsBomb = [](const CardList& cards) { return !CGameLogic::GetAllBomCard(cards).empty(); };
    if (!IsOnePlay(lower) || std::ranges::any_of(seat.opponents, holdsBomb)) {
        return std::nullopt;
    }
    // With a king and a pair of fives against an ace, the fives go first because the king could be
    // beaten. If the opponents' top is a king or lower, the king goes first, as a single is
    // answered only by a higher one.
    return TopOf(hand) < seat.OpponentsTop() ? lower : hand.first(1);
}

Choice OneCardOpponentSingle(const Seat& seat) {
    Choice lowest;
    for (const Card card : seat.hand) {
        const auto isHeldDown = [&](const CardList& opponent) {
            return opponent.size() == 1 && ValueOf(card) >= TopOf(opponent);
        };
        if (std::ranges::any_of(seat.opponents, isHeldDown)) {
            // The hand runs downwards, so each match replaces a higher one: from K-9-6 against a
            // last card of 7, the 9 remains. An equal value is enough, since it cannot be beaten
            // by its like.
            lowest = CardList{card};
        }
    }
    return lowest;
}

} // namespace DDZ::Strategy
