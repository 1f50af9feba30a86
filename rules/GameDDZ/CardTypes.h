#pragma once

#include "protocol/landlord/Cards.h"

namespace DDZ {

/// Logic values, by which cards rank.
inline constexpr u8 kThreeValue = 3;
inline constexpr u8 kSevenValue = 7;
inline constexpr u8 kTenValue = 10;
inline constexpr u8 kJackValue = 11;
inline constexpr u8 kQueenValue = 12;
inline constexpr u8 kKingValue = 13;
inline constexpr u8 kAceValue = 14;
inline constexpr u8 kTwoValue = 15;
inline constexpr u8 kSmallJokerValue = 16;
inline constexpr u8 kBigJokerValue = 17;

/// Sounds and animations are chosen by these numbers, and candidate lists are indexed by them.
enum CardType : u8 {
    TYPE_DDZ_INVALID,
    TYPE_DDZ_SINGLE,
    TYPE_DDZ_PAIR,
    TYPE_DDZ_TRIPLE,
    TYPE_DDZ_STRAIGHT,
    TYPE_DDZ_PAIR_STRAIGHT,
    TYPE_DDZ_PLANE,
    TYPE_DDZ_TRIPLE_WITH_ONE,  ///< One triple or a plane, with a card for each triple.
    TYPE_DDZ_TRIPLE_WITH_PAIR, ///< One triple or a plane, with a pair for each triple.
    TYPE_DDZ_FOUR_WITH_TWO,
    TYPE_DDZ_FOUR_WITH_TWO_PAIRS,
    TYPE_DDZ_BOMB,
    TYPE_DDZ_ROCKET,
};

constexpr bool IsBombOrRocket(CardType type) {
    return type == TYPE_DDZ_BOMB || type == TYPE_DDZ_ROCKET;
}

constexpr bool IsTripleWithWings(CardType type) {
    return type == TYPE_DDZ_TRIPLE_WITH_ONE || type == TYPE_DDZ_TRIPLE_WITH_PAIR;
}

constexpr bool IsFourWithWings(CardType type) {
    return type == TYPE_DDZ_FOUR_WITH_TWO || type == TYPE_DDZ_FOUR_WITH_TWO_PAIRS;
}

/// The fewest consecutive values that make a straight (`width` 1), a pair straight (2) or a plane (3).
constexpr std::size_t ShortestRun(std::size_t width) {
    return width == 1 ? 5 : width == 2 ? 3 : 2;
}

enum class SortMode : u8 {
    ByValue = 1, ///< High to low; among equal values the higher suit first.
    ByCount = 2, ///< Fours, triples, pairs, singles; each of them high to low.
};

/// A set of cards broken down by how often each value is held. The groups keep the order of the set.
struct tagAnalyseResult {
    CardList fours;
    CardList triples;
    CardList pairs;
    CardList singles;

    std::size_t FourCount() const { return fours.size() / 4; }
    std::size_t TripleCount() const { return triples.size() / 3; }
    std::size_t PairCount() const { return pairs.size() / 2; }
};

/// A proposed play; empty when there is none, which is a pass.
using tagOutCardResult = CardList;

/// How often cards hold each value, by logic value.
using ValueCounts = std::array<u8, kBigJokerValue + 1>;

/// Cards counted by card index: 0 for the three up to 14 for the big joker.
using CardHistogram = std::array<u8, kBigJokerValue - kThreeValue + 1>;

/// A run of consecutive card indices.
struct JoinedRecord {
    i32 first = 0;
    i32 last = 0;
    i32 length = 0;
};

/// The cards of a run.
using tagCardShape = CardList;

/// Cards counted by their place in the deck.
using DeckHistogram = std::array<u8, kDeckSize>;

enum class BackCardType : u8 { Plain, Straight, Flush, StraightFlush, OneJoker, BothJokers, Triple };

/// Singles scores that are verdicts, not counts.
inline constexpr u8 kBadScore = 20;
inline constexpr u8 kWorstScore = 25;

} // namespace DDZ
