#pragma once

#include "rules/GameDDZ/DDZGameLogic.h"

#include <functional>

/// What the strategies of the landlord and the two farmers are built from.
namespace DDZ::Strategy {

/// Around this size a hand stops saving its cards.
inline constexpr std::size_t kShortHand = 5;

/// A step's decision, which is a pass when it has no cards; without one the next step decides.
using Choice = std::optional<CardList>;

/// The first decision among steps, which are tried in order.
Choice FirstOf(auto... steps) {
    Choice choice;
    ((choice = steps()) || ...);
    return choice;
}

/// `play`, unless it is empty.
inline Choice IfAny(const CardList& play) {
    return play.empty() ? Choice() : play;
}

inline Choice PassIf(bool condition) {
    return condition ? CardList{} : Choice();
}

/// The seat that decides.
struct Seat {
    Seat(CGameLogic& owner, u16 ownChair, const CardList& sortedHand);

    const CardList& HandOf(u16 other) const { return logic.GetUserCards()[other]; }
    const CardList& Landlord() const { return HandOf(logic.GetBanker()); }

    /// Of a farmer: the other one.
    u16 PartnerChair() const;
    const CardList& Partner() const { return HandOf(PartnerChair()); }

    /// The value of the highest card that any opponent holds.
    u8 OpponentsTop() const;

    u8 ScoreOf(const CardList& play) const { return CGameLogic::AnalyseSinleCardCount(hand, play); }
    bool IsWholeHand(const CardList& play) const { return play.size() == hand.size(); }

    CGameLogic& logic;
    u16 chair;
    CardList hand;
    CardLists<2> opponents;
    CardList singles; ///< The lone cards of the hand; their number is its own score.
};

/// The play that a seat must answer.
struct Turn {
    Turn(const Seat& seat, u16 playedBy, const CardList& sortedCards);

    const tagOutCardTypeResult& InKind() const { return replies[type]; }
    const tagOutCardTypeResult& Bombs() const { return replies[TYPE_DDZ_BOMB]; }

    u16 chair;
    CardList cards;
    CardType type;
    u8 top;
    CardList player; ///< What its player still holds.
    CandidateLists replies;
};

// The seven building blocks: BuildingBlocks.cpp

/// The cheapest candidate after which the seat can keep the lead to the end.
Choice FinishSearch(const Seat& seat, const CandidateLists& candidates, bool leading);

/// The best few candidates. One that scores as well as an entry replaces it, so the scores rise strictly from
/// the first entry on, and among equals the later, lower candidate stays.
class Slots {
public:
    struct Entry {
        CardList play;
        u8 score = kBadScore;
    };

    Slots() = default;
    Slots(const Seat& seat, const tagOutCardTypeResult& candidates);

    void Offer(const CardList& play, u8 score);

    bool empty() const { return m_size == 0; }
    const Entry* begin() const { return m_entries.data(); }
    const Entry* end() const { return begin() + m_size; }

    /// Without entries: no cards, at kBadScore.
    const Entry& Best() const { return m_entries.front(); }
    /// The best entry, or one of its type that scores as well and starts with a strictly lower card. As the
    /// scores rise strictly, that is the best entry itself.
    const CardList& TieBreak() const;

    /// Whether an entry is the best; among triples with wings, nearly the best will do.
    bool IsNearBest(const Entry& entry, CardType type) const;

private:
    std::array<Entry, 4> m_entries;
    std::size_t m_size = 0;
};

/// The high-combination filter: whether a short, high combination had better wait until lower cards are gone.
bool IsHighCombination(const CardList& hand, const CardList& play, CardType type);

/// The big-card filter: whether a lead spends a two, a joker, or aces outside a straight.
bool SpendsBigCards(const CardList& hand, const CardList& play, CardType type);

/// The lead of a hand that is one play, a run and one more card, or the rocket and one play.
Choice TwoPieceFinish(const CardList& hand);

/// The lead of a hand that is one play but for its bombs, its highest or its lowest card.
Choice SplitFinish(const Seat& seat);

/// The lowest single that is not below the last card of an opponent who has only that one.
Choice OneCardOpponentSingle(const Seat& seat);

// Steps of every lead: LeadSteps.cpp

/// A lead under consideration.
struct Lead {
    const CardList& play;
    CardType type;
    u8 highestOfType; ///< The top of the hand's first candidate of this type.

    /// By chair, the highest reply of this type, or no cards. It is worked out for the first of a row of
    /// equally long candidates and taken to hold for the others, which are lower.
    const PerChair<CardList>& answers;
};

/// The first of the leads that end the hand: by the finish search, with a four against an opponent's last
/// card, in two pieces or split.
Choice FinishingLead(const Seat& seat);

/// Stage one: the best combination that passes both filters and `suits`. When an opponent has at most
/// `fewCards`, it is led even if it leaves the hand much worse.
Choice LeadCombination(const Seat& seat, std::size_t fewCards, const std::function<bool(const Lead&)>& suits);

/// Stage two: a single against a last card, else the best lead below the twos that `suits`.
Choice LeadLowCards(const Seat& seat, const std::function<bool(const CardList&, CardType)>& suits);

/// The lowest lone card, else the lowest card.
CardList LowestSingle(const Seat& seat);

/// Whether a lead is a high pair, which the seat needs to get rid of two low singles later.
bool IsPairToKeep(const Seat& seat, const Lead& lead);

/// Whether an answer leaves `hand` with one card at most.
bool NearlyEmpties(const CardList& answer, const CardList& hand);

bool OpponentGoesOutOn(const Seat& seat, const CardList& play);

// Steps of every reply: ReplySteps.cpp

/// A bomb that is the whole hand, or the rocket when one play is left after it.
Choice BombOut(const Seat& seat, const Turn& turn);

/// The highest bomb, when the cards beside the bombs are as good as gone after it. A four is held back while
/// those cards could answer too and `isOutbombed` holds for its value.
Choice BombToFinish(const Seat& seat, const Turn& turn, const std::function<bool(u8)>& isOutbombed);

/// The lowest of the best replies that worsen the hand's score by `margin` at most and waste no high cards,
/// else a two or a joker on a single.
Choice EconomicalReply(const Seat& seat, const Turn& turn, const Slots& slots, u8 margin);

/// The lowest bomb if it pays or the play is `urgent`, else a pass. `rivalTop` is the highest card of the
/// opponent who is likely to stop the seat afterwards.
CardList BombOrPass(const Seat& seat, const Turn& turn, u8 rivalTop, bool urgent);

// What the farmers look at: FarmerLeads.cpp

/// Whether a sorted hand has at most one card outside fours, triples and pairs.
bool IsOfGroups(const CardList& hand);

CardList LoneCards(const CardList& hand);

/// The value that a single needs in order to hold down the landlord's low singles; 0 when there are none.
u8 SinglesThreshold(const CardList& landlordSingles);

} // namespace DDZ::Strategy
