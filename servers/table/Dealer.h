#pragma once

#include "QDCore/QDTypes.h"

#include <deque>
#include <memory>
#include <random>
#include <variant>

namespace servers {

/// The one source of chance in the servers: the same seed gives the same games. Without a seed it draws
/// from the system's randomness, so that no player can work out the coming deals from those seen.
class Dealer {
public:
    explicit Dealer(u32 seed) : m_random(std::mt19937(seed)) {}
    /// The kernel's randomness: the library's default may be the processor's seed source, which takes a
    /// millisecond for a shuffle.
    Dealer() : m_random(std::make_unique<std::random_device>("/dev/urandom")) {}

    /// A number from 0 to `count` - 1.
    u32 below(u32 count);

    /// `deck`, tiles or cards, in the order in which it is dealt.
    Bytes shuffle(Bytes deck);

    /// Makes a coming shuffle start with `top`; the rest of its deck follows at random. Each call serves one
    /// shuffle.
    void stack(Bytes top) { m_stacked.push_back(std::move(top)); }

private:
    /// Calls `draw` with the source of chance.
    template <typename Draw>
    auto with(Draw draw) {
        return std::visit(
            [&](auto& random) {
                if constexpr (std::is_same_v<std::decay_t<decltype(random)>, std::mt19937>) {
                    return draw(random);
                } else {
                    return draw(*random);
                }
            },
            m_random);
    }

    std::variant<std::mt19937, std::unique_ptr<std::random_device>> m_random;
    std::deque<Bytes> m_stacked;
};

} // namespace servers
