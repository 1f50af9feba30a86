#include "rules/GameDDZ/Strategy.h"

namespace DDZ {

using namespace Strategy;

namespace {

constexpr std::size_t kLandlordFewCards = 4;

/// A low pair for a partner who can go out in groups, which the landlord's last card cannot answer.
Choice FeedPartner(const Seat& seat) {
    const CardList pair = CGameLogic::AnalysebCardData(seat.hand).pairs.last(2);
    const bool feeds = seat.Landlord().size() == 1 && IsOfGroups(seat.Partner()) &&
                       TopOf(pair) <= kKingValue &&
                       TopOf(pair) < TopOf(CGameLogic::AnalysebCardData(seat.Partner()).pairs);
    return feeds ? IfAny(pair) : Choice();
}

/// A single or a pair on which the partner, who plays next, goes out.
Choice LetPartnerOut(const Seat& seat) {
    for (const CardList& play : {seat.hand.last(1), CGameLogic::GetAllDoubleCard(seat.hand).last(2)}) {
        if (CGameLogic::GetCardType(play) == CGameLogic::GetCardType(seat.Partner()) &&
            CGameLogic::CompareCard(play, seat.Partner())) {
            return play;
        }
    }
    return std::nullopt;
}

/// Whether a pair would let the landlord shed its lowest pair, although the hand has a pair to hold that
/// down.
bool FreesLandlordPair(const Seat& seat, const CardList& play, CardType type) {
    if (type != TYPE_DDZ_PAIR) {
        return false;
    }
    const u8 landlordsLowest = BottomOf(CGameLogic::GetAllDoubleCard(seat.Landlord()));
    const u8 ownHighest = TopOf(CGameLogic::GetAllDoubleCard(seat.hand));
    return TopOf(play) < landlordsLowest && landlordsLowest < kTenValue && ownHighest >= kTenValue &&
           ownHighest <= kKingValue;
}

/// Whether the farmers can live with the landlord's answer: the partner tops it, or it is no higher than
/// `tolerated` and leaves the landlord cards to play.
bool IsSafeLead(const Seat& seat, const Lead& lead, u8 tolerated) {
    const CardList& landlord = seat.Landlord();
    if (lead.play.size() == landlord.size() && lead.type == CGameLogic::GetCardType(landlord) &&
        TopOf(lead.play) < TopOf(landlord)) {
        return false;
    }
    const CardList& answer = lead.answers[seat.logic.GetBanker()];
    return TopOf(lead.answers[seat.PartnerChair()]) > TopOf(answer) ||
           (!NearlyEmpties(answer, landlord) && TopOf(answer) <= tolerated);
}

} // namespace

bool Strategy::IsOfGroups(const CardList& hand) {
    return CGameLogic::GetAllSingleCard(hand).size() <= 1;
}

CardList Strategy::LoneCards(const CardList& hand) {
    CardList singles;
    CGameLogic::AnalyseSinleCardCount(hand, {}, &singles);
    return singles;
}

u8 Strategy::SinglesThreshold(const CardList& landlordSingles) {
    for (const u8 value : {BottomOf(landlordSingles, 1), BottomOf(landlordSingles)}) {
        if (value != 0 && value <= kTenValue) {
            return value;
        }
    }
    return 0;
}

tagOutCardResult CGameLogic::UpsideOfBankerOutCard(const CardList& hand, u16 meChair) {
    const Seat seat(*this, meChair, hand);
    const bool facesLastCard = seat.Landlord().size() == 1;
    if (facesLastCard && seat.IsWholeHand(seat.singles)) {
        return hand.first(1);
    }
    const auto combinationSuits = [&](const Lead& lead) {
        return !FreesLandlordPair(seat, lead.play, lead.type) && IsSafeLead(seat, lead, lead.highestOfType);
    };
    const u8 threshold = SinglesThreshold(LoneCards(seat.Landlord()));
    const auto lowCardsSuit = [&](const CardList& play, CardType type) {
        return type == TYPE_DDZ_SINGLE ? TopOf(play) >= threshold : !FreesLandlordPair(seat, play, type);
    };
    return FirstOf([&] { return FinishingLead(seat); }, //
                   [&] { return FeedPartner(seat); },
                   [&] { return LeadCombination(seat, kLandlordFewCards, combinationSuits); },
                   [&] { return LeadLowCards(seat, lowCardsSuit); })
        .value_or(facesLastCard && !seat.singles.empty() ? seat.singles.first(1) : LowestSingle(seat));
}

tagOutCardResult CGameLogic::UndersideOfBankerOutCard(const CardList& hand, u16 meChair) {
    const Seat seat(*this, meChair, hand);
    const auto combinationSuits = [&](const Lead& lead) {
        return !IsPairToKeep(seat, lead) && IsSafeLead(seat, lead, kBigJokerValue);
    };
    const auto lowCardsSuit = [&](const CardList& play, CardType) { return !OpponentGoesOutOn(seat, play); };
    return FirstOf([&] { return FinishingLead(seat); }, //
                   [&] { return LetPartnerOut(seat); }, //
                   [&] { return FeedPartner(seat); },
                   [&] { return LeadCombination(seat, kLandlordFewCards, combinationSuits); },
                   [&] { return LeadLowCards(seat, lowCardsSuit); })
        .value_or(LowestSingle(seat));
}

} // namespace DDZ
