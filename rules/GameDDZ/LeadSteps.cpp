#include "rules/GameDDZ/Strategy.h"

namespace DDZ::Strategy {
namespace {

/// By how many lone cards a combination may worsen the hand while nobody is close to going out.
constexpr std::size_t kLeadMargin = 2;

/// Gets rid of singles that would lose to an opponent's last card, with a bomb to take the lead back.
Choice LeadAgainstLastCard(const Seat& seat) {
    const CardList& hand = seat.hand;
    for (const CardList& opponent : seat.opponents) {
        if (hand.size() == 4 && HasRocket(hand) && opponent.size() == 1 &&
            TopOf(opponent) > ValueOf(hand[2])) {
            return hand.slice(2, 1);
        }
        if (const Choice four = CGameLogic::AnalyseFourCardType(hand, opponent)) {
            return four;
        }
    }
    return std::nullopt;
}

/// The types that the two stages lead, from `first` on: bombs are kept for replies and finishing lines.
void ForEachPlainType(CardType first, auto visit) {
    for (u8 type = first; type < TYPE_DDZ_BOMB; ++type) {
        visit(static_cast<CardType>(type));
    }
}

PerChair<CardList> AnswersTo(const Seat& seat, const CardList& play, CardType type) {
    PerChair<CardList> answers;
    for (const u16 other : {nextChair(seat.chair), previousChair(seat.chair)}) {
        answers[other] = CGameLogic::AnalyseOutCardType(seat.HandOf(other), play)[type].First();
    }
    return answers;
}

/// What a stage leads once it has found `best`: the rocket from a hand of two or three cards that begins
/// with it. The finishing leads have already led the rocket from such a hand.
Choice StageLead(const Seat& seat, const Slots& slots) {
    if (slots.empty()) {
        return std::nullopt;
    }
    return seat.hand.size() <= 3 && HasRocket(seat.hand) ? seat.hand.first(2) : slots.TieBreak();
}

/// The hand below its twos and jokers, unless next to nothing would be left.
CardList LowCards(const CardList& hand) {
    const CardList low =
        hand.last(std::ranges::count_if(hand, [](Card card) { return ValueOf(card) <= kAceValue; }));
    return low.size() < 2 ? hand : low;
}

} // namespace

Choice FinishingLead(const Seat& seat) {
    return FirstOf([&] { return FinishSearch(seat, CGameLogic::AnalyseOutCardType(seat.hand), true); },
                   [&] { return LeadAgainstLastCard(seat); }, //
                   [&] { return TwoPieceFinish(seat.hand); }, //
                   [&] { return SplitFinish(seat); });
}

Choice LeadCombination(const Seat& seat, std::size_t fewCards,
                       const std::function<bool(const Lead&)>& suits) {
    const CandidateLists leads = CGameLogic::AnalyseOutCardType(seat.hand);
    const tagAnalyseResult groups = CGameLogic::AnalysebCardData(seat.hand);
    const bool pairsAreTriples = groups.pairs.empty() && groups.fours.empty();

    Slots slots;
    ForEachPlainType(pairsAreTriples ? TYPE_DDZ_TRIPLE : TYPE_DDZ_PAIR, [&](CardType type) {
        PerChair<CardList> answers;
        std::size_t answeredSize = 0;
        for (const CardList& play : leads[type]) {
            if (play.size() != answeredSize) {
                answeredSize = play.size();
                answers = AnswersTo(seat, play, type);
            }
            if (!IsHighCombination(seat.hand, play, type) && !SpendsBigCards(seat.hand, play, type) &&
                suits({play, type, TopOf(leads[type].First()), answers})) {
                slots.Offer(play, seat.ScoreOf(play));
            }
        }
    });

    const bool hasTime = std::ranges::all_of(
        seat.opponents, [&](const CardList& opponent) { return opponent.size() > fewCards; });
    if (hasTime && slots.Best().score > seat.singles.size() + kLeadMargin) {
        return std::nullopt;
    }
    return StageLead(seat, slots);
}

Choice LeadLowCards(const Seat& seat, const std::function<bool(const CardList&, CardType)>& suits) {
    if (const Choice single = OneCardOpponentSingle(seat)) {
        return single;
    }
    const CandidateLists leads = CGameLogic::AnalyseOutCardType(LowCards(seat.hand));
    Slots slots;
    ForEachPlainType(TYPE_DDZ_SINGLE, [&](CardType type) {
        for (const CardList& play : leads[type]) {
            if (suits(play, type) && !IsHighCombination(seat.hand, play, type)) {
                slots.Offer(play, seat.ScoreOf(play));
            }
        }
    });
    return StageLead(seat, slots);
}

CardList LowestSingle(const Seat& seat) {
    return (seat.singles.empty() ? seat.hand : seat.singles).last(1);
}

bool IsPairToKeep(const Seat& seat, const Lead& lead) {
    return lead.type == TYPE_DDZ_PAIR && TopOf(lead.play) > kTenValue && seat.singles.size() >= 2 &&
           BottomOf(seat.singles, 1) < kTenValue;
}

bool NearlyEmpties(const CardList& answer, const CardList& hand) {
    return !answer.empty() && answer.size() + 1 >= hand.size();
}

bool OpponentGoesOutOn(const Seat& seat, const CardList& play) {
    return std::ranges::any_of(
        seat.opponents, [&](const CardList& opponent) { return CGameLogic::CompareCard(play, opponent); });
}

} // namespace DDZ::Strategy
