#pragma once

#include "QDCore/QDTypes.h"

#include <deque>
#include <random>

namespace servers {

/// The one source of chance in the servers: the same seed gives the same games.
class Dealer {
public:
    explicit Dealer(u32 seed) : m_random(seed) {}

    /// A number from 0 to `count` - 1.
    u32 below(u32 count);

    /// `deck`, tiles or cards, in the order in which it is dealt.
    Bytes shuffle(Bytes deck);

    /// Makes a coming shuffle start with `top`; the rest of its deck follows at random. Each call serves one
    /// shuffle.
    void stack(Bytes top) { m_stacked.push_back(std::move(top)); }

private:
    std::mt19937 m_random;
    std::deque<Bytes> m_stacked;
};

} // namespace servers
