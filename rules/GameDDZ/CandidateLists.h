#pragma once

#include "QDCore/QDUtil.h"
#include "rules/GameDDZ/CardTypes.h"

#include <bit>
#include <memory>
#include <optional>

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

    /// Drops the entries that `keeps` refuses, and keeps the order of the rest.
    void KeepIf(auto keeps) {
        std::size_t kept = 0;
        for (std::size_t index = 0; index < m_size; ++index) {
            if (keeps(m_entries[index])) {
                m_entries[kept++] = m_entries[index];
            }
        }
        m_size = kept;
    }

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

/// Distinct cards as a set, a bit for each byte below 128, where every real card lies.
struct CardBits {
    std::array<u64, 2> words{};

    static CardBits Of(const CardList& cards) {
        CardBits bits;
        for (const Card card : cards) {
            bits.words[card / 64 % 2] |= u64{1} << (card % 64);
        }
        return bits;
    }

    /// Whether cards are told apart by their bits: each is below 128 and none is there twice.
    static bool Tells(const CardList& cards) {
        const CardBits bits = Of(cards);
        return std::ranges::all_of(cards, [](Card card) { return card < 128; }) &&
               std::popcount(bits.words[0]) + std::popcount(bits.words[1]) == static_cast<int>(cards.size());
    }

    CardBits Without(const CardBits& other) const {
        return {{words[0] & ~other.words[0], words[1] & ~other.words[1]}};
    }

    /// The cards whose bits are among these, in their order.
    CardList Among(const CardList& cards) const {
        CardList among;
        for (const Card card : cards) {
            if ((words[card / 64 % 2] >> (card % 64) & 1) != 0) {
                among.push_back(card);
            }
        }
        return among;
    }

    bool operator==(const CardBits&) const = default;
};

/// A hand in the play-out search, and how far its leads have been tried.
struct tagHandCardInfo {
    CardList cbHandCards;
    CardBits bits;
    ValueCounts cbHandCounts{};
    bool holdsBomb = false; ///< The rocket or a four.
    CandidateLists TypeLists;
    std::size_t nextType = 0;
    std::size_t nextIndex = 0;
    int firstStep = 0; ///< The search's step on which this hand came on top.

    /// The first lead not yet handed out; null after the last.
    const CardList* NextLead();
};

struct ReplyTops;

/// The stack of the play-out search. Its records are large, so a popped one is kept for the next push.
class tagStackHandCardInfo {
public:
    /// Puts `hand` on top, with all its leads untried. Only those that nobody with these answers can answer
    /// are listed, and the whole hand: the search would drop the others anyway.
    void Push(const CardList& hand, const ReplyTops& answers);
    void Pop();
    void Clear();

    /// Null for an empty stack.
    tagHandCardInfo* Top();

private:
    std::vector<std::unique_ptr<tagHandCardInfo>> m_records; ///< Each is in one of the two arrays.
    QDArray<tagHandCardInfo*> m_FreeItems;
    QDArray<tagHandCardInfo*> m_Items;
};

/// The hands from which the play-out search found no way out, having tried every lead, and the steps that
/// took. What it knows holds as long as the seat, the opponents' cards and the way of playing stay the same.
class PlayOutMemo {
public:
    /// Forgets what it knows unless it was learnt for the same seat, opponents and way of playing.
    void Use(u16 chair, const CardLists<2>& opponents, bool leading);
    void Forget() { *this = {}; }

    /// The steps in which the search tried every lead of `hand` in vain; none while that is not known.
    std::optional<int> StepsToFail(const CardBits& hand) const;
    void Failed(const CardBits& hand, int steps);

private:
    struct Slot {
        CardBits hand;
        int steps = 0; ///< 0 for an empty slot.
    };

    /// Where `hand` is, or the empty slot where it would go.
    std::size_t PlaceOf(const CardBits& hand) const;

    struct Context {
        u16 chair = kSeatCount;
        bool leading = false;
        std::size_t opponentCount = 0;
        std::array<CardList, 2> opponents;

        bool operator==(const Context&) const = default;
    };

    Context m_context;
    std::vector<Slot> m_slots; ///< Open addressing: a power of two of them, at most half in use.
    std::size_t m_used = 0;
};

} // namespace DDZ
