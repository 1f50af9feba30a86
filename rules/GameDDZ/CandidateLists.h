#pragma once

#include "QDCore/QDUtil.h"
#include "rules/GameDDZ/CardTypes.h"

#include <memory>

namespace DDZ {

/// Up to `Capacity` card lists, held by value. Making or copying one costs only the entries in use, which is
/// what lets a search fill thousands of them.
template <std::size_t Capacity>
class CardLists {
public:
    CardLists() {}
    CardLists(const CardLists& other) { *this = other; }

    CardLists& operator=(const CardLists& other) {
        m_size = other.m_size;
        m_overflowed = other.m_overflowed;
        for (std::size_t index = 0; index < m_size; ++index) {
            std::construct_at(m_entries.data() + index, CardList(other[index]));
        }
        return *this;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const CardList* begin() const { return m_entries.data(); }
    const CardList* end() const { return begin() + m_size; }
    const CardList& operator[](std::size_t index) const { return m_entries[index]; }

    /// The first and the last entry; no cards when there is none.
    CardList First() const { return empty() ? CardList{} : m_entries[0]; }
    CardList Last() const { return empty() ? CardList{} : m_entries[m_size - 1]; }

    /// An entry that does not fit is dropped.
    void Add(const CardList& cards) {
        if (m_size == Capacity) {
            m_overflowed = true;
        } else {
            std::construct_at(m_entries.data() + m_size++, cards);
        }
    }

    bool Overflowed() const { return m_overflowed; }

private:
    std::size_t m_size = 0;
    bool m_overflowed = false;
    union {
        std::array<CardList, Capacity> m_entries; // In a union, so that nothing clears it.
    };
};

/// The candidates of one card type, highest first; wings follow their triples or four.
using tagOutCardTypeResult = CardLists<254>;

/// Candidates by card type. The rocket is listed first among the bombs, so its own list stays empty.
using CandidateLists = std::array<tagOutCardTypeResult, TYPE_DDZ_ROCKET + 1>;

/// Cards counted by face (row 0 is the ace) and suit.
struct tagDistributing {
    static constexpr std::size_t kAllSuits = kSuitCount + 1; ///< The column after the jokers'.

    u8 cbTotal = 0;
    std::array<std::array<u8, kAllSuits + 1>, faceOf(kBigJoker)> cbCounts{};
};

/// A hand in the play-out search, and how far its leads have been tried.
struct tagHandCardInfo {
    CardList cbHandCards;
    CandidateLists TypeLists;
    std::size_t nextType = 0;
    std::size_t nextIndex = 0;

    /// The first lead not yet handed out; null after the last.
    const CardList* NextLead();
};

/// The stack of the play-out search. Its records are large, so a popped one is kept for the next push.
class tagStackHandCardInfo {
public:
    /// Puts `hand` on top, with all its leads untried.
    void Push(const CardList& hand);
    void Pop();
    void Clear();

    /// Null for an empty stack.
    tagHandCardInfo* Top();

private:
    std::vector<std::unique_ptr<tagHandCardInfo>> m_records; ///< Each is in one of the two arrays.
    QDArray<tagHandCardInfo*> m_FreeItems;
    QDArray<tagHandCardInfo*> m_Items;
};

} // namespace DDZ
