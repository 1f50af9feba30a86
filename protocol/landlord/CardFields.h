#pragma once

#include "protocol/Fields.h"
#include "protocol/landlord/Cards.h"

/// How card lists travel. Every byte in use must be a card or kNoCard; slots beyond a list's count are not
/// read.
namespace DDZ {

/// Every landlord message, snapshot and recorded item is encoded and decoded with these.
inline constexpr protocol::Limits kLimits{kSeatCount};

/// The count of a list, as a `Count`. The cards follow later in the message, through `cardsIn`.
template <typename Count = u8>
auto countOf(CardList& cards) {
    return protocol::Adaptor{[&cards]<typename Io>(Io& io) {
        auto count = static_cast<Count>(cards.size());
        io(protocol::atMost(count, kMaxCards));
        if constexpr (Io::kReading) {
            cards = CardList::faceDown(count);
        }
    }};
}

inline auto countsOf(PerChair<CardList>& hands) {
    return protocol::each(hands, [](CardList& hand) { return countOf(hand); });
}

/// A counted list in a field of `slots` bytes, or of just its count.
inline auto cardsIn(CardList& cards, std::size_t slots = 0) {
    return protocol::Adaptor{[&cards, slots](auto& io) {
        for (Card& card : cards) {
            io(card);
            io.require(isCard(card) || card == kNoCard);
        }
        io.skip(slots - std::min(slots, cards.size()));
    }};
}

/// A list that always has `count` cards.
inline auto fixedCards(CardList& cards, std::size_t count) {
    return protocol::Adaptor{[&cards, count]<typename Io>(Io& io) {
        if constexpr (Io::kReading) {
            cards = CardList::faceDown(count);
        }
        io(cardsIn(cards, count));
    }};
}

inline auto dealtHands(PerChair<CardList>& hands) {
    return protocol::each(hands, [](CardList& hand) { return fixedCards(hand, kDealtCards); });
}

inline auto countedHands(PerChair<CardList>& hands) {
    return protocol::Adaptor{[&hands](auto& io) {
        io(countsOf(hands), protocol::each(hands, [](CardList& hand) { return cardsIn(hand, kMaxCards); }));
    }};
}

} // namespace DDZ
