/*
 * Picks the play for a computer-controlled seat and holds the landlord's own strategy. The entry
 * point sorts the hand, then dispatches by seat and by whether there is a turn to beat; the
 * farmers' strategies are reached from here too. Afterwards it may replace a reply that does not
 * beat the turn, counts the landlord's plays and clears the play-out memo. The landlord's
 * functions try finishing moves first and fall back to cheaper, less decisive ones.
 */
#include "rules/GameDDZ/Strategy.h"

namespace DDZ {

using namespace Strategy;

namespace {

constexpr std::size_t kFarmerFewCards = 3;
constexpr u8 kLandlordReplyMargin = 2;

/// Whether a four of this value risks a farmer's higher one. The farmer before the landlord is not feared
/// alone.
bool FarmersOutbomb(const Seat& seat, u8 four) {
    const auto holdsHigherFour = [&](const CardList& farmer) {
        return TopOf(CGameLogic::AnalysebCardData(farmer).fours) > four;
    };
    // The farmer who plays after the landlord must hold a bomb, a rocket included, before any
    // higher four counts. A higher four held only by the other farmer is therefore ignored while
    // the next one has no bomb.
    return !CGameLogic::GetAllBomCard(seat.opponents.First()).empty() &&
           std::ranges::any_of(seat.opponents, holdsHigherFour);
}

/// Whatever beats the turn most cheaply. A triple is not answered in kind.
CardList LastResort(const CardList& hand, const CardList& turn) {
    const CardType type = CGameLogic::GetCardType(turn);
    const CandidateLists replies = CGameLogic::AnalyseOutCardType(hand, turn);
    // The last candidate is the lowest. If there is no bomb either, the result is empty and the
    // seat passes.
    return replies[replies[type].empty() || type == TYPE_DDZ_TRIPLE ? TYPE_DDZ_BOMB : type].Last();
}

} // namespace

tagOutCardResult CGameLogic::SearchOutCard(const CardList& hand, const CardList& turn, u16 turnChair,
                                           u16 meChair) {
    // An empty turn means a free lead, and `turnChair` is then neither checked nor used.
    const bool leads = turn.empty();
    QD_CHECK(m_wLandlordChair < kSeatCount && meChair < kSeatCount && (leads || turnChair < kSeatCount), {});
    QD_CHECK(!hand.empty(), {});
    const CardList cards = Sorted(hand);

    CardList play;
    if (meChair == m_wLandlordChair) {
        play = leads ? BankerOutCard(cards) : BankerOutCard(cards, turnChair, turn);
    } else if (meChair == nextChair(m_wLandlordChair)) {
        play = leads ? UndersideOfBankerOutCard(cards, meChair)
                     : UndersideOfBankerOutCard(cards, turnChair, turn);
    } else {
        play = leads ? UpsideOfBankerOutCard(cards, meChair) : UpsideOfBankerOutCard(cards, turnChair, turn);
    }

    // A pass does not beat the turn either, so under a spring threat a seat that chose to pass
    // still plays whatever it can.
    if (!leads && !CompareCard(turn, play) && (ThreatensAntiSpring(turnChair) || ThreatensSpring())) {
        play = LastResort(cards, turn);
    }
    // Passes are not counted, and the count rises only after the play has been chosen.
    if (meChair == m_wLandlordChair && !play.empty()) {
        ++m_dwLandlordPlays;
    }
    m_PlayOutMemo.Forget();
    return play;
}

tagOutCardResult CGameLogic::BankerOutCard(const CardList& hand) {
    const Seat seat(*this, m_wLandlordChair, hand);
    const auto combinationSuits = [&](const Lead& lead) {
        const auto helps = [&](u16 farmer) {
            // Rejects a combination if either farmer's answer would leave that farmer one card at
            // most: a five-card answer from a hand of six rules it out.
            return NearlyEmpties(lead.answers[farmer], seat.HandOf(farmer));
        };
        return !IsPairToKeep(seat, lead) && !helps(nextChair(seat.chair)) &&
               !helps(previousChair(seat.chair));
    };
    const auto lowCardsSuit = [&](const CardList& play, CardType) { return !OpponentGoesOutOn(seat, play); };
    if (const Choice choice =
            FirstOf([&] { return FinishingLead(seat); },
                    [&] { return LeadCombination(seat, kFarmerFewCards, combinationSuits); },
                    [&] { return LeadLowCards(seat, lowCardsSuit); })) {
        return *choice;
    }
    // Against a last card the lowest single is kept for the very end.
    const bool facesLastCard = seat.opponents.First().size() == 1 || seat.opponents.Last().size() == 1;
    // With lone cards K, 9 and 4 this leads the 9 and keeps the 4.
    return facesLastCard && seat.singles.size() >= 2 ? seat.singles.last(2).first(1) : LowestSingle(seat);
}

tagOutCardResult CGameLogic::BankerOutCard(const CardList& hand, u16 turnChair, const CardList& turnCards) {
    const Seat seat(*this, m_wLandlordChair, hand);
    const Turn turn(seat, turnChair, turnCards);
    if (const Choice choice = FirstOf(
            [&] { return BombOut(seat, turn); },
            [&] { return BombToFinish(seat, turn, [&](u8 four) { return FarmersOutbomb(seat, four); }); },
            [&] { return FinishSearch(seat, turn.replies, false); })) {
        return *choice;
    }
    // Once a reply in kind is on offer the landlord plays one, taking the best-scoring if none is
    // economical; bombing or passing is weighed only without one.
    if (const Slots slots(seat, turn.InKind()); !slots.empty()) {
        return EconomicalReply(seat, turn, slots, kLandlordReplyMargin).value_or(slots.Best().play);
    }
    // The farmer after the landlord is at index 0, so this picks the one who did not make the
    // play.
    const CardList& otherFarmer = seat.opponents[turnChair == nextChair(seat.chair) ? 1 : 0];
    return BombOrPass(seat, turn, TopOf(otherFarmer), ThreatensAntiSpring(turnChair));
}

} // namespace DDZ
