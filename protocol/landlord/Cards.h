#pragma once

#include "QDCore/QDAssert.h"
#include "QDCore/QDTypes.h"

#include <algorithm>
#include <array>
#include <initializer_list>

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

/// A hand or a play: up to 20 cards, held by value. Cards that would not fit are refused with an assertion
/// line.
class CardList {
public:
    using value_type = Card;
    using iterator = Card*;
    using const_iterator = const Card*;

    CardList() = default;
    CardList(std::initializer_list<Card> cards) { append(cards); }
    explicit CardList(std::span<const Card> cards) { append(cards); }

    /// A hand of which only the size is known.
    static CardList faceDown(std::size_t count) {
        CardList list;
        list.m_size = static_cast<u8>(std::min(count, kMaxCards));
        return list;
    }

    /// Whether every slot holds a real card.
    bool isFaceUp() const { return std::all_of(begin(), end(), isCard); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    Card* begin() { return m_cards.data(); }
    Card* end() { return begin() + m_size; }
    const Card* begin() const { return m_cards.data(); }
    const Card* end() const { return begin() + m_size; }

    Card operator[](std::size_t index) const { return m_cards[index]; }
    Card front() const { return m_cards[0]; }
    Card back() const { return m_cards[m_size - 1]; }

    /// The `count` cards from `index` on, or as many of them as there are.
    CardList slice(std::size_t index, std::size_t count = kMaxCards) const {
        index = std::min(index, size());
        return CardList(std::span(begin() + index, std::min(count, size() - index)));
    }
    CardList first(std::size_t count) const { return slice(0, count); }
    CardList last(std::size_t count) const { return slice(size() - std::min(count, size())); }

    void push_back(Card card) {
        QD_CHECK(m_size < kMaxCards);
        m_cards[m_size++] = card;
    }

    void append(std::span<const Card> cards) {
        QD_CHECK(m_size + cards.size() <= kMaxCards);
        for (const Card card : cards) {
            m_cards[m_size++] = card;
        }
    }

    void erase(Card* position) {
        std::copy(position + 1, end(), position);
        --m_size;
    }

    void clear() { m_size = 0; }

    friend CardList operator+(CardList left, const CardList& right) {
        left.append(right);
        return left;
    }

    friend bool operator==(const CardList& left, const CardList& right) {
        return std::ranges::equal(left, right);
    }

private:
    std::array<Card, kMaxCards> m_cards{};
    u8 m_size = 0;
};

} // namespace DDZ
