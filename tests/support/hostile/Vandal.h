#pragma once

#include "tests/support/hostile/Wiretap.h"

#include <random>

namespace test {

/// Makes damaged copies of real traffic.
class Vandal {
public:
    struct Copy {
        Packet packet;
        bool isDamaged = false; ///< Or out of its place.
    };

    void seed(u32 seed) { m_random.seed(seed); }
    u32 below(std::size_t count) { return static_cast<u32>(m_random() % count); }
    bool oneIn(std::size_t count) { return below(count) == 0; }
    const auto& oneOf(const auto& choices) { return choices[below(choices.size())]; }

    /// Starts a copy of `traffic` at `start`; it goes round and round. Some copies are hardly damaged and so
    /// reach deep into a hand, others have nothing whole.
    void begin(Traffic traffic, std::size_t start = 0);

    /// The next packet: as it was, cut, lengthened, with bytes or its command changed, an earlier one again,
    /// or one from elsewhere.
    Copy next();

    /// Cuts, lengthens or changes.
    void damage(Bytes& data);

private:
    void overwrite(Bytes& data);

    std::mt19937 m_random;
    Traffic m_traffic;
    std::size_t m_next = 0;
    u32 m_percentDamaged = 0;
};

} // namespace test
