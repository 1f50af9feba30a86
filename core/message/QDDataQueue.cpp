/*
 * Keeps items of varying length back to back in one buffer. InsertData asks RectifyBuffer for one
 * unbroken stretch, found at the write position, at the start of the buffer, or by growing it.
 * DistillData copies the oldest item out and frees its space just by moving the query position on.
 */
#include "core/message/QDDataQueue.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

bool QDDataQueue::InsertData(u16 kind, std::span<const tagDataBuffer> pieces) {
    std::size_t size = 0;
    for (const tagDataBuffer& piece : pieces) {
        size += piece.size();
    }
    const tagDataHead head{static_cast<u16>(size), kind};
    const std::size_t itemSize = sizeof head + size;
    if (!std::in_range<u16>(size) || !RectifyBuffer(itemSize)) {
        return false;
    }
    auto out = std::ranges::copy(viewBytes(&head, sizeof head), m_buffer.begin() + m_insert).out;
    for (const tagDataBuffer& piece : pieces) {
        out = std::copy_n(piece.data(), piece.size(), out);
    }
    ++m_itemCount;
    m_dataSize += itemSize;
    m_insert += itemSize;
    m_terminal = std::max(m_terminal, m_insert);
    return true;
}

bool QDDataQueue::DistillData(tagDataHead& head, std::span<u8> out) {
    if (m_itemCount == 0) {
        return false;
    }
    std::memcpy(&head, &m_buffer[m_query], sizeof head);
    // Taken before the size may be zeroed, so that a dropped item is still skipped whole.
    const std::size_t itemSize = sizeof head + head.size;
    if (head.size > out.size()) {
        head.size = 0;
    }
    std::copy_n(m_buffer.begin() + m_query + sizeof head, head.size, out.begin());
    --m_itemCount;
    m_dataSize -= itemSize;
    m_query += itemSize;
    // What is left, if anything, lies in [0, insert), so its length is also the new end.
    if (m_query == m_terminal) {
        m_query = 0;
        m_insert = m_terminal = m_dataSize;
    }
    return true;
}

void QDDataQueue::RemoveData(bool freeBuffer) {
    m_insert = m_terminal = m_query = m_dataSize = 0;
    m_itemCount = 0;
    if (freeBuffer) {
        m_buffer = Bytes();
    }
}

tagBurthenInfo QDDataQueue::GetBurthenInfo() const {
    return {static_cast<u32>(m_dataSize), static_cast<u32>(m_buffer.size()), m_itemCount};
}

bool QDDataQueue::RectifyBuffer(std::size_t need) {
    if (m_insert + need <= (isWrapped() ? m_query : m_buffer.size())) {
        return true;
    }
    if (!isWrapped() && need <= m_query) {
        m_insert = 0;
        return true;
    }
    return grow(need);
}

bool QDDataQueue::grow(std::size_t need) {
    constexpr std::size_t kItemsAhead = 10;
    Bytes grown;
    try {
        // For a 12-byte item, an empty buffer grows to 120 bytes, and one of 120 bytes to 240.
        grown.resize(m_buffer.size() + std::max(need * kItemsAhead, m_buffer.size() / 2));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Joins the two parts in reading order, so the grown buffer starts out unwrapped.
    const auto end = std::copy(m_buffer.begin() + m_query, m_buffer.begin() + m_terminal, grown.begin());
    std::copy_n(m_buffer.begin(), isWrapped() ? m_insert : 0, end);
    m_buffer = std::move(grown);
    m_query = 0;
    m_insert = m_terminal = m_dataSize;
    return true;
}
