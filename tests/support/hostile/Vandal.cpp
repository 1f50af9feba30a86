/*
 * Turns a recording into a stream of packets, some of them changed. begin() sets the traffic,
 * which must not be empty, and draws one rate of damage for the whole run; next() then hands out
 * one packet a call. The choices are drawn from m_random, so the same seed and the same calls give
 * the same stream.
 */
#include "tests/support/hostile/Vandal.h"

#include "core/net/codec/QDFrame.h"

namespace test {

void Vandal::begin(Traffic traffic, std::size_t start) {
    m_traffic = std::move(traffic);
    m_next = start;
    m_percentDamaged = oneOf(std::array{15, 50, 80, 100});
}

Vandal::Copy Vandal::next() {
    const Packet& original = m_traffic[m_next % m_traffic.size()];
    Packet packet = original;
    if (below(100) >= m_percentDamaged) {
        ++m_next;
        return {packet, false};
    }
    switch (below(10)) {
    case 0:
        packet = m_traffic[(m_next + m_traffic.size() - 1) % m_traffic.size()];
        break;
    case 1:
        packet = m_traffic[(m_next + 1 + below(4)) % m_traffic.size()];
        break;
    case 2:
        packet = oneOf(m_traffic);
        break;
    case 3:
        // Shifts by -8 to 8, wrapping in 16 bits: a draw of 3 takes 5 off.
        packet.command.wSubCmdID += static_cast<u16>(below(17) - 8);
        break;
    default:
        damage(packet.data);
        m_next += below(2); // Else the whole one may still follow.
    }
    // A shift of 0 or a byte overwritten with its own value changes nothing, so the packets are
    // compared.
    return {packet, packet != original};
}

void Vandal::damage(Bytes& data) {
    // Empty data can only grow: the other branches draw below its size, which must not be 0.
    if (data.empty() || oneIn(8)) {
        const std::size_t extra =
            1 + below(oneOf(std::array<std::size_t, 4>{2, 8, 300, QDFrame::kMaxPayload}));
        // In front of a text's terminator as well as behind it.
        const auto place = data.end() - std::min<std::ptrdiff_t>(below(3), std::ssize(data));
        data.insert(place, extra, static_cast<u8>(m_random()));
        data.resize(std::min(data.size(), QDFrame::kMaxPayload));
    } else if (oneIn(8)) {
        data.resize(below(data.size()));
    } else {
        do {
            overwrite(data);
        } while (oneIn(2));
    }
}

/// Prefers values that get past a range check: chairs, counts, tiles, cards and the ends of the integers.
void Vandal::overwrite(Bytes& data) {
    const std::span<u8> rest = std::span(data).subspan(below(data.size()));
    switch (below(7)) {
    case 0:
    case 1:
        rest[0] = static_cast<u8>(below(5));
        break;
    case 2:
        // High half 0 to 3, low half 1 to 9: draws of 2 and 4 make 0x25.
        rest[0] = static_cast<u8>(below(4) << 4 | (1 + below(9)));
        break;
    case 3:
        rest[0] = oneOf(data);
        break;
    case 4:
        rest[0] ^= static_cast<u8>(1 << below(8));
        break;
    case 5:
        rest[0] = static_cast<u8>(m_random());
        break;
    default:
        const u32 edge = oneOf(std::array<u32, 5>{0, 0xFFFF, 0x7FFF'FFFF, 0x8000'0000, 0xFFFF'FFFF});
        std::memcpy(rest.data(), &edge, std::min(rest.size(), sizeof edge));
    }
}

} // namespace test
