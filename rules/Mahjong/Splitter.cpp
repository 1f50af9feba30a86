/*
 * Finds the ways to read a hand as melds and an eye by backtracking. The constructor rejects
 * impossible tile counts, copies the declared melds into the first rows and lists candidate melds.
 * Search then pairs Take with PutBack row by row and calls FindEye once the rows are full. m_rest
 * holds the tiles not yet assigned, and m_split the current reading.
 */
#include "rules/Mahjong/Splitter.h"

namespace Mahjong::detail {

CSplitter::CSplitter(const TileCounts& hand, Melds melds) : m_rest(hand), m_firstRow(melds.size()) {
    const SuitSizes sizes = SuitSizesOf(hand);
    const int total = sizes[0] + sizes[1] + sizes[2];
    QD_CHECK(total <= kFullHand && total % kMeldSize == kEyeSize);
    m_endRow = m_firstRow + static_cast<std::size_t>(total / kMeldSize);
    QD_ASSERT(m_endRow == kMaxMelds);

    // Melds and the eye each lie within one suit, so no suit may have one tile over.
    m_isPlausible =
        m_endRow <= kMaxMelds && std::ranges::none_of(sizes, [](int size) { return size % kMeldSize == 1; });
    if (!m_isPlausible) {
        return;
    }
    for (std::size_t row = 0; row < melds.size(); ++row) {
        m_split.kinds[row] = melds[row].kind;
        m_split.centres[row] = melds[row].centre;
    }
    for (Suit suit = 0; suit < kSuits; ++suit) {
        // A suit with fewer than three tiles can hold only the eye.
        if (sizes[suit] >= kMeldSize) {
            ListCandidates(suit);
        }
    }
}

void CSplitter::ListCandidates(Suit suit) {
    for (u8 value = 1; value <= kValues; ++value) {
        const u8 index = indexOf(tileOf(suit, value));
        if (m_rest[index] >= kMeldSize) {
            m_candidates.push_back({index, 0});
        }
        if (value + kMeldSize - 1 <= kValues) {
            // Candidates with the same lowest tile must stay together, as StrandsTiles compares
            // neighbours. Counts of 2, 3 and 2 list the run twice, so Search can take it twice.
            for (u8 runs = std::min({m_rest[index], m_rest[index + 1], m_rest[index + 2]}); runs > 0;
                 --runs) {
                m_candidates.push_back({index, 1});
            }
        }
    }
}

bool CSplitter::Take(Candidate meld, std::size_t row) {
    const bool isRun = meld.step != 0;
    const bool isHeld =
        isRun ? m_rest[meld.first] > 0 && m_rest[meld.first + 1] > 0 && m_rest[meld.first + 2] > 0
              : m_rest[meld.first] >= kMeldSize;
    if (!isHeld) {
        return false;
    }
    const Tile lowest = tileAt(meld.first);
    m_split.kinds[row] = isRun ? ACTION_LEFT_CHI : ACTION_PENG;
    m_split.centres[row] = lowest;
    for (u8 at = 0; at < kMeldSize; ++at) {
        // A step of 0 takes one index three times; a step of 1 takes three neighbours.
        --m_rest[meld.first + at * meld.step];
        m_split.tiles[row][at] = static_cast<Tile>(lowest + at * meld.step);
    }
    return true;
}

void CSplitter::PutBack(Candidate meld) {
    for (u8 at = 0; at < kMeldSize; ++at) {
        ++m_rest[meld.first + at * meld.step];
    }
}

bool CSplitter::FindEye() {
    // With the rows full, two tiles remain: either a pair, or two singles and no eye.
    const auto pair = std::ranges::find(m_rest, kEyeSize);
    m_split.eye = tileAt(static_cast<std::size_t>(pair - m_rest.begin()));
    return pair != m_rest.end();
}

} // namespace Mahjong::detail
