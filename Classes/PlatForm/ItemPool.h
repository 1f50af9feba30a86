#pragma once

#include "QDCore/QDUtil.h"

#include <deque>

/// Owns items and lends them out, so that an item's address stays valid for as long as the pool lives.
template <typename Item>
class ItemPool {
public:
    /// The item that came back last, as it was then, or a new one.
    Item* Take() {
        if (m_free.GetCount() == 0) {
            return &m_items.emplace_back();
        }
        const int last = m_free.GetCount() - 1;
        Item* const item = m_free.ElementAt(last);
        m_free.RemoveAt(last);
        return item;
    }

    void Return(Item* item) { m_free.Add(item); }

    const QDArray<Item*>& GetFreeItems() const { return m_free; }

private:
    std::deque<Item> m_items;
    QDArray<Item*> m_free;
};
