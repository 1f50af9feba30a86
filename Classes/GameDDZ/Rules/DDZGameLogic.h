#pragma once

#include "Classes/GameDDZ/Rules/CardTypes.h"

#include <optional>

namespace DDZ {

/// The rules of landlord poker and the hint. "Sorted" means high to low, as SortCardList leaves cards.
class CGameLogic {
public:
    // Cards and plays: DDZGameLogic.cpp

    static const std::array<Card, kDeckSize> m_cbCardData;

    static constexpr u8 GetCardLogicValue(Card card) {
        const u8 face = faceOf(card);
        return suitOf(card) == kSuitCount ? face + 2 : face <= 2 ? face + kFaceCount : face;
    }

    static bool IsValidCard(Card card) { return isCard(card); }
    static constexpr Card MakeCardData(u8 valueIndex, u8 suit) { return Card(suit << 4 | (valueIndex + 1)); }

    static void SortCardList(CardList& cards, SortMode mode = SortMode::ByValue);

    /// Equal values must lie together.
    static tagAnalyseResult AnalysebCardData(const CardList& cards);

    /// The cards must be sorted, but for wings, which may follow their triples or four.
    static CardType GetCardType(const CardList& cards);

    /// Whether `next` beats `first`, the play on the table. Both are ordered as for GetCardType.
    static bool CompareCard(const CardList& first, const CardList& next);

    /// Takes all of `remove` out of `cards`, or nothing when one of them is missing.
    static bool RemoveCard(const CardList& remove, CardList& cards);

    /// Shuffles in place; `random()` gives an unsigned number.
    static void RandCardListNew(std::span<Card> cards, auto& random) {
        std::vector<Card> left(cards.begin(), cards.end());
        for (Card& card : cards) {
            Card& drawn = left[random() % left.size()];
            card = drawn;
            drawn = left.back();
            left.pop_back();
        }
    }

    /// The first `count` cards of the deck, shuffled.
    static std::vector<Card> RandCardList(std::size_t count, auto& random) {
        std::vector<Card> cards(m_cbCardData.begin(), m_cbCardData.begin() + std::min(count, kDeckSize));
        RandCardListNew(cards, random);
        return cards;
    }

    // The hint: Hint.cpp

    /// The smallest play of `hand` that beats `turn`, or a lead when `turn` is no play. Neither needs to be
    /// sorted, and the proposal is not: sort it before judging or sending it.
    static tagOutCardResult SearchOutCard(const CardList& hand, const CardList& turn);

    /// A lead built on the lowest cards of a sorted hand; empty only for an empty hand.
    static tagOutCardResult GetBasisCard(const CardList& hand);

    static u8 GetOneCardIndex(Card card);
    static CardHistogram ConversionIndex(const CardList& cards);

    /// The first card that has this card index.
    static std::optional<Card> GetOneCardIndex(const CardList& cards, u8 index);

    /// The run upward from `start` whose values are held as often as that one, if it is long enough to play.
    static std::optional<JoinedRecord> FindAssignJoinedCard(const CardHistogram& histogram, u8 start);

    /// Up to `perIndex` cards of each index of the run, lowest first; none for a run shorter than 2.
    static tagCardShape ConversionJoinedCard(const CardList& cards, const JoinedRecord& run, u8 perIndex);
};

/// Short forms of the rules, for use in expressions.
constexpr u8 ValueOf(Card card) {
    return CGameLogic::GetCardLogicValue(card);
}

/// The value of the first card; 0 without one.
inline u8 TopOf(const CardList& cards) {
    return cards.empty() ? 0 : ValueOf(cards.front());
}

/// The value of the card that stands `above` places before the last one; 0 without one.
inline u8 BottomOf(const CardList& cards, std::size_t above = 0) {
    return above < cards.size() ? ValueOf(cards[cards.size() - 1 - above]) : 0;
}

inline CardList Sorted(CardList cards) {
    CGameLogic::SortCardList(cards);
    return cards;
}

inline CardList Without(CardList cards, const CardList& remove) {
    CGameLogic::RemoveCard(remove, cards);
    return cards;
}

/// The cards of one value, in their order.
CardList CardsOfValue(const CardList& cards, u8 value);

/// Whether sorted cards begin with both jokers.
inline bool HasRocket(const CardList& cards) {
    return cards.size() >= 2 && cards[0] == kBigJoker && cards[1] == kSmallJoker;
}

/// Whether sorted cards can be played all at once.
inline bool IsOnePlay(const CardList& cards) {
    return CGameLogic::GetCardType(cards) != TYPE_DDZ_INVALID;
}

/// Calls `visit` with every stretch of adjacent cards of one value, as a span.
void ForEachGroup(const CardList& cards, auto visit) {
    for (const Card* first = cards.begin(); first != cards.end();) {
        const Card* last = first + 1;
        while (last != cards.end() && ValueOf(*last) == ValueOf(*first)) {
            ++last;
        }
        visit(std::span(first, last));
        first = last;
    }
}

} // namespace DDZ
