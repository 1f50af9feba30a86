#pragma once

#include "Classes/PlatForm/ItemPool.h"
#include "protocol/Room.h"

/// The first of `users`, some of whom may be null, whose `id` is `wanted`.
template <typename Item>
Item* FindUser(const auto& users, u32 (Item::*id)() const, u32 wanted) {
    const auto found =
        std::find_if(users.begin(), users.end(), [&](Item* user) { return user && (user->*id)() == wanted; });
    return found != users.end() ? *found : nullptr;
}

/// The most users that a table keeps looking on. Whoever comes beyond them is not kept, so that a server
/// cannot make the client hold more than a table can show.
inline constexpr std::size_t kMaxLookOns = protocol::kMaxChairs;

/// The users of one table: a slot for each chair, those who look on, and the pool that they come from.
template <typename Item>
class Seating {
public:
    /// An item for a user with that chair and status; null for a chair that does not exist, or when the most
    /// who may look on already do. A user who takes a chair that another holds gets that one's item, so that
    /// a table holds no more items than it has chairs and those who look on.
    Item* Add(u16 chair, u8 status) {
        QD_CHECK(chair < m_chairs.size(), nullptr);
        if (status == protocol::kUserLookingOn) {
            if (m_lookOns.size() >= kMaxLookOns) {
                return nullptr;
            }
            return m_lookOns.emplace_back(m_pool.Take());
        }
        if (!m_chairs[chair]) {
            m_chairs[chair] = m_pool.Take();
        }
        return m_chairs[chair];
    }

    /// Goes by where the item is kept, since its record may name another chair or status by now.
    bool Remove(Item* item) {
        QD_CHECK(item, false);
        if (const auto chair = std::ranges::find(m_chairs, item); chair != m_chairs.end()) {
            *chair = nullptr;
        } else {
            QD_CHECK(std::erase(m_lookOns, item) > 0, false);
        }
        m_pool.Return(item);
        return true;
    }

    void RemoveAll() {
        for (Item* item : m_chairs) {
            if (item) {
                Remove(item);
            }
        }
        while (!m_lookOns.empty()) {
            Remove(m_lookOns.front());
        }
    }

    Item* AtChair(u16 chair) const {
        QD_CHECK(chair < m_chairs.size(), nullptr);
        return m_chairs[chair];
    }

    Item* LookOn(u16 index) const { return index < m_lookOns.size() ? m_lookOns[index] : nullptr; }

    /// The chairs first, then those who look on.
    Item* Find(u32 (Item::*id)() const, u32 wanted) const {
        Item* const seated = FindUser(m_chairs, id, wanted);
        return seated ? seated : FindUser(m_lookOns, id, wanted);
    }

    /// The pool first, then the chairs.
    Item* FindStored(u32 userId) const {
        Item* const pooled = FindUser(m_pool.GetFreeItems(), &Item::GetUserID, userId);
        return pooled ? pooled : FindUser(m_chairs, &Item::GetUserID, userId);
    }

private:
    ItemPool<Item> m_pool;
    std::array<Item*, protocol::kMaxChairs> m_chairs{};
    std::vector<Item*> m_lookOns;
};
