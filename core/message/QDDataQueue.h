#pragma once

#include "QDCore/QDTypes.h"

struct tagDataHead {
    u16 size = 0; ///< Of the payload.
    u16 kind = 0;
};

/// One piece of a payload.
using tagDataBuffer = ByteView;

struct tagBurthenInfo {
    u32 dataSize = 0; ///< Item heads included.
    u32 bufferSize = 0;
    u32 itemCount = 0;
};

/// A growing ring of items, each a head and a payload in one piece. Items leave once, in the order in which
/// they came. It is not locked.
class QDDataQueue {
public:
    /// False when the payload is too large for its head, or memory has run out.
    bool InsertData(u16 kind, ByteView payload) { return InsertData(kind, std::span(&payload, 1)); }
    bool InsertData(u16 kind, std::span<const tagDataBuffer> pieces);

    /// Takes the oldest item out; false when there is none. A payload too large for `out` is dropped and
    /// reported with size 0.
    bool DistillData(tagDataHead& head, std::span<u8> out);

    void RemoveData(bool freeBuffer);
    tagBurthenInfo GetBurthenInfo() const;

    /// Makes room for `need` bytes in one piece.
    bool RectifyBuffer(std::size_t need);

private:
    bool isWrapped() const { return m_insert < m_terminal; }
    bool grow(std::size_t need);

    // The items lie in [query, terminal) and then, when the writer has wrapped, in [0, insert). The reader
    // never rests at the terminal position, so a wrapped writer cannot reach it and look unwrapped.
    Bytes m_buffer;
    std::size_t m_insert = 0;
    std::size_t m_terminal = 0;
    std::size_t m_query = 0;
    std::size_t m_dataSize = 0;
    u32 m_itemCount = 0;
};
