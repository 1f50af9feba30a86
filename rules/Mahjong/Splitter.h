#pragma once

#include "rules/Mahjong/GameLogic.h"

namespace Mahjong {

using SuitSizes = std::array<int, kSuits>;

inline SuitSizes SuitSizesOf(const TileCounts& hand) {
    SuitSizes sizes{};
    for (Suit suit = 0; suit < kSuits; ++suit) {
        int size = 0;
#pragma GCC unroll 9
        for (u8 at = 0; at < kValues; ++at) {
            size += hand[suit * kValues + at];
        }
        sizes[suit] = size;
    }
    return sizes;
}

namespace detail {

/// Searches the ways of splitting one hand, without allocating.
class CSplitter {
public:
    CSplitter(const TileCounts& hand, Melds melds);

    bool Run(auto& visit) { return m_isPlausible && Search(0, m_firstRow, visit); }

private:
    static constexpr int kEyeSize = 2;

    /// A peng or a run that the hand could hold. A run that it holds twice is listed twice.
    struct Candidate {
        u8 first; ///< The index of its lowest tile.
        u8 step;  ///< 0 for a peng, 1 for a run.
    };

    bool Search(std::size_t from, std::size_t row, auto& visit) {
        if (row == m_endRow) {
            const bool hasEye = FindEye();
            if (hasEye) {
                visit(m_split);
            }
            return hasEye;
        }
        bool found = false;
        for (std::size_t at = from; at + (m_endRow - row) <= m_candidates.size(); ++at) {
            if (Take(m_candidates[at], row)) {
                found |= Search(at + 1, row + 1, visit);
                PutBack(m_candidates[at]);
            }
            if (StrandsTiles(at)) {
                break;
            }
        }
        return found;
    }

    /// Whether going on without this candidate would leave tiles that no later one takes and that are no eye.
    bool StrandsTiles(std::size_t at) const {
        const u8 first = m_candidates[at].first;
        return m_rest[first] != 0 && m_rest[first] != kEyeSize && at + 1 < m_candidates.size() &&
               m_candidates[at + 1].first != first;
    }

    void ListCandidates(Suit suit);
    bool Take(Candidate meld, std::size_t row);
    void PutBack(Candidate meld);
    bool FindEye();

    TileCounts m_rest;
    QDFixedList<Candidate, kFullHand - 2> m_candidates;
    tagAnalyseItem m_split;
    std::size_t m_firstRow; ///< The rows of m_split that the hand must fill.
    std::size_t m_endRow = 0;
    bool m_isPlausible = false;
};

} // namespace detail

/// Calls `visit` with each split of a hand that includes its winning tile; false when there is none.
bool ForEachSplit(const TileCounts& hand, Melds melds, auto visit) {
    return detail::CSplitter(hand, melds).Run(visit);
}

} // namespace Mahjong
