#pragma once

#include "QDCore/QDFixedList.h"

namespace DDZ {

/// The suit in the high four bits and the face (1 ace to 13 king) in the low four. The jokers are suit 4.
using Card = u8;

/// An empty slot, or a card whose face the viewer may not see.
inline constexpr Card kNoCard = 0;
inline constexpr Card kSmallJoker = 0x4E;
inline constexpr Card kBigJoker = 0x4F;

inline constexpr u8 kSuitCount = 4;
inline constexpr u8 kFaceCount = 13;

inline constexpr u16 kSeatCount = 3;
inline constexpr std::size_t kDeckSize = 54;
inline constexpr std::size_t kDealtCards = 17;
inline constexpr std::size_t kBackCards = 3;
inline constexpr std::size_t kMaxCards = kDealtCards + kBackCards;

template <typename T>
using PerChair = std::array<T, kSeatCount>;

constexpr u8 suitOf(Card card) {
    return card >> 4;
}

constexpr u8 faceOf(Card card) {
    return card & 0x0F;
}

constexpr bool isJoker(Card card) {
    return card == kSmallJoker || card == kBigJoker;
}

constexpr bool isCard(Card card) {
    return isJoker(card) || (suitOf(card) < kSuitCount && faceOf(card) >= 1 && faceOf(card) <= kFaceCount);
}

constexpr u16 nextChair(u16 chair) {
    return (chair + 1) % kSeatCount;
}

constexpr u16 previousChair(u16 chair) {
    return (chair + kSeatCount - 1) % kSeatCount;
}

/// A hand or a play.
class CardList : public QDFixedList<Card, kMaxCards> {
public:
    using QDFixedList::QDFixedList;

    /// A hand of which only the size is known.
    static CardList faceDown(std::size_t count) {
        CardList list;
        list.resize(std::min(count, kMaxCards));
        return list;
    }

    /// Whether every slot holds a real card.
    bool isFaceUp() const { return std::all_of(begin(), end(), isCard); }

    /// The `count` cards from `index` on, or as many of them as there are.
    CardList slice(std::size_t index, std::size_t count = kMaxCards) const {
        index = std::min(index, size());
        return CardList(std::span(begin() + index, std::min(count, size() - index)));
    }
    CardList first(std::size_t count) const { return slice(0, count); }
    CardList last(std::size_t count) const { return slice(size() - std::min(count, size())); }

    friend CardList operator+(CardList left, const CardList& right) {
        left.append(right);
        return left;
    }
};

} // namespace DDZ
