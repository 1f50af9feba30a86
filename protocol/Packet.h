#pragma once

#include "QDCore/QDTypes.h"

#include <string_view>

/// The head of one of the self-describing extension blocks that follow some messages.
struct tagDataDescribe {
    u16 wDataSize = 0;
    u16 kind = 0; ///< 0 ends the blocks.

    void fields(auto& io) { io(wDataSize, kind); }
};

/// Writes extension blocks into the caller's buffer.
class CSendPacketHelper {
public:
    explicit CSendPacketHelper(std::span<u8> buffer) : m_buffer(buffer) {}

    /// False, and nothing is written, when the block does not fit.
    bool AddPacket(ByteView data, u16 kind);

    /// A text with its terminator. An empty one adds no block.
    bool AddPacket(std::u16string_view text, u16 kind);
    bool AddPacket(std::string_view text, u16 kind);

    ByteView written() const { return m_buffer.first(m_position); }

private:
    std::span<u8> m_buffer;
    std::size_t m_position = 0;
};

/// Reads extension blocks, one after the other.
class CRecvPacketHelper {
public:
    explicit CRecvPacketHelper(ByteView data) : m_rest(data) {}

    /// The next block's data. At the end, and at a block that is cut short, it is empty and `describe` is
    /// zeroed.
    ByteView GetData(tagDataDescribe& describe);

private:
    ByteView m_rest;
};
