/*
 * Packs and unpacks blocks that are each a head of size and kind, then the data. The writer moves
 * m_position and the reader shrinks m_rest only once a whole block has passed, so a failed call
 * leaves the position as it was.
 */
#include "protocol/Packet.h"

#include "protocol/Wire.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

template <typename Unit>
bool addText(CSendPacketHelper& helper, std::basic_string_view<Unit> text, u16 kind) {
    // A view need not end in a zero, so the copy supplies one: two UTF-16 units make a block of 6
    // bytes.
    const std::basic_string<Unit> terminated(text);
    return text.empty() ||
           helper.AddPacket(viewBytes(terminated.c_str(), (text.size() + 1) * sizeof(Unit)), kind);
}

} // namespace

bool CSendPacketHelper::AddPacket(ByteView data, u16 kind) {
    // The cast may wrap for data above 65535 bytes; the next check refuses those before anything
    // is copied.
    const Bytes head = protocol::encode(tagDataDescribe{static_cast<u16>(data.size()), kind});
    const std::span<u8> room = m_buffer.subspan(m_position);
    if (!std::in_range<u16>(data.size()) || head.size() + data.size() > room.size()) {
        return false;
    }
    std::ranges::copy(data, std::ranges::copy(head, room.begin()).out);
    m_position += head.size() + data.size();
    return true;
}

bool CSendPacketHelper::AddPacket(std::u16string_view text, u16 kind) {
    return addText(*this, text, kind);
}

bool CSendPacketHelper::AddPacket(std::string_view text, u16 kind) {
    return addText(*this, text, kind);
}

ByteView CRecvPacketHelper::GetData(tagDataDescribe& describe) {
    protocol::Reader reader(m_rest);
    reader(describe);
    const ByteView data = reader.take(describe.wDataSize);
    if (!reader.ok()) {
        describe = {};
        return {};
    }
    m_rest = m_rest.last(reader.remaining());
    return data;
}
