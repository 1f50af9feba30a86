/*
 * Moves the raw bytes beneath the field walkers: reading consumes a shrinking view, writing
 * appends to a buffer.
 */
#include "protocol/Wire.h"

#include <algorithm>

namespace protocol {

void Reader::raw(void* value, std::size_t size) {
    auto* const target = static_cast<u8*>(value);
    const ByteView source = take(size);
    // After a failed take the source is empty, so the whole value is zeroed.
    std::fill(std::copy(source.begin(), source.end(), target), target + size, u8{0});
}

ByteView Reader::take(std::size_t size) {
    require(size <= m_rest.size());
    if (!m_ok) {
        return {};
    }
    const ByteView taken = m_rest.first(size);
    m_rest = m_rest.subspan(size);
    return taken;
}

void Writer::raw(const void* value, std::size_t size) {
    const ByteView source = viewBytes(value, size);
    m_bytes.insert(m_bytes.end(), source.begin(), source.end());
}

} // namespace protocol
