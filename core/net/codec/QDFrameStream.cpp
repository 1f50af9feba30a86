/*
 * Builds outgoing frames in one buffer and gathers incoming bytes in another until a frame is
 * whole and can be decrypted. unpack fills up to the head, reads the size there, then fills up to
 * that size; m_incomingSize keeps the progress between calls. A bad frame sets m_broken, which
 * lasts until restart.
 */
#include "core/net/codec/QDFrameStream.h"

#include <algorithm>

using namespace QDFrame;

void QDFrameStream::restart(i64 now) {
    InitEncrypt(now);
    m_incomingSize = 0;
    m_broken = false;
}

ByteView QDFrameStream::pack(TCP_Command command, ByteView payload, i64 now, u8 flags) {
    if (payload.size() > kMaxPayload) {
        return {};
    }
    m_outgoing[kFlagsAt] = flags;
    store(m_outgoing, kCommandAt, command);
    std::copy_n(payload.data(), payload.size(), m_outgoing.begin() + kHeadSize);
    return {m_outgoing.data(), EncryptBuffer(m_outgoing, static_cast<u16>(kHeadSize + payload.size()), now)};
}

std::optional<QDFrameStream::Message> QDFrameStream::unpack(ByteView& input, i64 now) {
    if (m_broken || !fillTo(kHeadSize, input)) {
        return std::nullopt;
    }
    const auto size = load<u16>(m_incoming, kSizeAt);
    // The size counts the head too, and is checked before fillTo copies that many bytes into the
    // fixed m_incoming.
    m_broken = m_incoming[kMarkerAt] != kMarker || size < kHeadSize || size > kMaxSize;
    if (m_broken || !fillTo(size, input)) {
        return std::nullopt;
    }
    m_incomingSize = 0;
    const u16 plainSize = CrevasseBuffer(m_incoming, size, now);
    m_broken = plainSize == kBadFrame;
    if (m_broken) {
        return std::nullopt;
    }
    const ByteView frame(m_incoming.data(), plainSize);
    return Message{load<TCP_Command>(frame, kCommandAt), frame.subspan(kHeadSize)};
}

bool QDFrameStream::fillTo(std::size_t size, ByteView& input) {
    // Asked for 20 bytes with 12 held and 5 in input, this takes the 5 and returns false; 3 are
    // still to come.
    if (m_incomingSize < size) {
        const std::size_t count = std::min(size - m_incomingSize, input.size());
        std::copy_n(input.data(), count, m_incoming.begin() + m_incomingSize);
        m_incomingSize += count;
        input = input.subspan(count);
    }
    return m_incomingSize >= size;
}
