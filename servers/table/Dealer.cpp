/*
 * Picks numbers and orders decks from one random source, which every call moves on, so with a
 * fixed seed the order of calls matters.
 */
#include "servers/table/Dealer.h"

#include "QDCore/QDAssert.h"

#include <algorithm>

namespace servers {

u32 Dealer::below(u32 count) {
    return with([count](auto& random) { return std::uniform_int_distribution<u32>(0, count - 1)(random); });
}

Bytes Dealer::shuffle(Bytes deck) {
    with([&deck](auto& random) { std::ranges::shuffle(deck, random); });
    if (m_stacked.empty()) {
        return deck;
    }
    const Bytes top = std::move(m_stacked.front());
    m_stacked.pop_front();
    auto place = deck.begin();
    // Each search starts past the places already filled, so a top of 5, 5 takes two different
    // fives.
    for (const u8 wanted : top) {
        const auto found = std::find(place, deck.end(), wanted);
        QD_CHECK(found != deck.end(), deck);
        std::iter_swap(place++, found);
    }
    return deck;
}

} // namespace servers
