/*
 * Builds the deck, orders hands, names the type of a play, decides whether one play beats another
 * and takes cards out of a hand. Sorting brings equal values together, which AnalysebCardData
 * needs to split cards into fours, triples, pairs and singles. GetCardType reads the type from
 * those groups and does not sort, so its callers must. CompareCard builds on it and on RankOf. The
 * deck and the rank table are constant, so each function works on its arguments alone.
 */
#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {
namespace {

// The cards lie suit by suit, so a suited card stands at suit * kFaceCount + valueIndex, and the
// jokers take the last two places. RandCardList takes its cards from the front, so a short count
// leaves the jokers out first.
constexpr std::array<Card, kDeckSize> MakeDeck() {
    std::array<Card, kDeckSize> deck{};
    auto next = deck.begin();
    for (u8 suit = 0; suit < kSuitCount; ++suit) {
        for (u8 valueIndex = 0; valueIndex < kFaceCount; ++valueIndex) {
            *next++ = CGameLogic::MakeCardData(valueIndex, suit);
        }
    }
    *next++ = kSmallJoker;
    *next = kBigJoker;
    return deck;
}

/// Whether groups of `width` cards are enough for a run and descend one value at a time from an ace at most.
bool IsRun(const CardList& groups, std::size_t width) {
    const u8 top = TopOf(groups);
    if (groups.size() < ShortestRun(width) * width || top > kAceValue) {
        return false;
    }
    // The first card of each group stands for the group. In 9 8 7 6 5, step 4 reads the 5, and 5 +
    // 4 gives the top again; a gap makes the sum fall short.
    for (std::size_t step = 1; step * width < groups.size(); ++step) {
        if (ValueOf(groups[step * width]) + step != top) {
            return false;
        }
    }
    return true;
}

CardType TypeWithFour(const tagAnalyseResult& groups, std::size_t count) {
    if (groups.FourCount() > 1) {
        return TYPE_DDZ_INVALID;
    }
    // Only the number of wings counts when there are two, so 7777 with 5 5 passes as well as with
    // 5 6. Four wings must be two pairs: a triple and a single give no pair and are refused.
    switch (count - groups.fours.size()) {
    case 0:
        return TYPE_DDZ_BOMB;
    case 2:
        return TYPE_DDZ_FOUR_WITH_TWO;
    case 4:
        return groups.PairCount() == 2 ? TYPE_DDZ_FOUR_WITH_TWO_PAIRS : TYPE_DDZ_INVALID;
    default:
        return TYPE_DDZ_INVALID;
    }
}

CardType TypeWithTriples(const tagAnalyseResult& groups, std::size_t count) {
    const std::size_t triples = groups.TripleCount();
    const std::size_t wings = count - groups.triples.size();
    // Every triple has to belong to the run. 777 555 444 333 is refused, because a triple cannot
    // serve as three wings, while 666 555 444 333 has no wings and is a plane.
    if (triples > 1 && !IsRun(groups.triples, 3)) {
        return TYPE_DDZ_INVALID;
    }
    if (wings == 0) {
        return triples == 1 ? TYPE_DDZ_TRIPLE : TYPE_DDZ_PLANE;
    }
    // Two equal wings on two triples, as in 444 333 with 5 5, count as one card for each triple.
    if (wings == triples) {
        return TYPE_DDZ_TRIPLE_WITH_ONE;
    }
    // Matching the pairs alone would let 555 444 with 77 66 3 through, so no single may be left
    // over.
    return groups.PairCount() == triples && groups.singles.empty() ? TYPE_DDZ_TRIPLE_WITH_PAIR
                                                                   : TYPE_DDZ_INVALID;
}

/// The value by which plays of one type rank; wings do not count.
u8 RankOf(const CardList& play, CardType type) {
    // Sorted wings may stand before the triples: K K 5 5 5 ranks as 5, not as 13.
    if (IsTripleWithWings(type)) {
        return TopOf(CGameLogic::AnalysebCardData(play).triples);
    }
    return IsFourWithWings(type) ? TopOf(CGameLogic::AnalysebCardData(play).fours) : TopOf(play);
}

} // namespace

const std::array<Card, kDeckSize> CGameLogic::m_cbCardData = MakeDeck();

CardList CardsOfValue(const CardList& cards, u8 value) {
    CardList found;
    for (const Card card : cards) {
        if (ValueOf(card) == value) {
            found.push_back(card);
        }
    }
    return found;
}

/// By value, then by the byte, which puts the higher suit first: the order of a sorted hand.
constexpr std::array<u16, 256> kRanks = [] {
    std::array<u16, 256> ranks{};
    for (std::size_t card = 0; card < ranks.size(); ++card) {
        // The value fills the high byte and the card the low one, so different cards never tie and
        // the sorted order is unique.
        ranks[card] = static_cast<u16>(ValueOf(static_cast<Card>(card)) << 8 | card);
    }
    return ranks;
}();

void CGameLogic::SortCardList(CardList& cards, SortMode mode) {
    const auto ranksHigher = [](Card left, Card right) { return kRanks[left] > kRanks[right]; };
    if (!std::is_sorted(cards.begin(), cards.end(), ranksHigher)) {
        std::sort(cards.begin(), cards.end(), ranksHigher);
    }
    if (mode == SortMode::ByCount) {
        // The sort above must come first, since the groups are found among neighbours.
        const tagAnalyseResult groups = AnalysebCardData(cards);
        cards = groups.fours + groups.triples + groups.pairs + groups.singles;
    }
}

tagAnalyseResult CGameLogic::AnalysebCardData(const CardList& cards) {
    tagAnalyseResult result;
    const std::array bySize{&result.singles, &result.pairs, &result.triples, &result.fours};
    ForEachGroup(cards, [&](std::span<const Card> group) {
        // A stretch of more than four equal values goes into no group, which keeps the index
        // inside the four lists.
        if (group.size() <= bySize.size()) {
            bySize[group.size() - 1]->append(group);
        }
    });
    return result;
}

CardType CGameLogic::GetCardType(const CardList& cards) {
    const std::size_t count = cards.size();
    if (count < 2) {
        return count == 1 ? TYPE_DDZ_SINGLE : TYPE_DDZ_INVALID;
    }
    if (count == 2) {
        if (HasRocket(cards)) {
            return TYPE_DDZ_ROCKET;
        }
        return TopOf(cards) == BottomOf(cards) ? TYPE_DDZ_PAIR : TYPE_DDZ_INVALID;
    }

    const tagAnalyseResult groups = AnalysebCardData(cards);
    // Fours are looked for before triples, so 4444 333 5 is judged as a four with bad wings, not
    // as a plane.
    if (!groups.fours.empty()) {
        return TypeWithFour(groups, count);
    }
    if (!groups.triples.empty()) {
        return TypeWithTriples(groups, count);
    }
    if (groups.pairs.size() == count && IsRun(groups.pairs, 2)) {
        return TYPE_DDZ_PAIR_STRAIGHT;
    }
    return groups.singles.size() == count && IsRun(groups.singles, 1) ? TYPE_DDZ_STRAIGHT : TYPE_DDZ_INVALID;
}

bool CGameLogic::CompareCard(const CardList& first, const CardList& next) {
    const CardType firstType = GetCardType(first);
    const CardType nextType = GetCardType(next);
    if (nextType == TYPE_DDZ_INVALID) {
        return false;
    }
    if (nextType == TYPE_DDZ_ROCKET) {
        return true;
    }
    // An empty or invalid `first` also ends here, so only a bomb or the rocket beats it; a lead
    // has to be judged by GetCardType instead.
    if (nextType != firstType) {
        return nextType == TYPE_DDZ_BOMB && firstType != TYPE_DDZ_ROCKET;
    }
    // The size separates straights of different lengths, and a triple with wings from a plane with
    // them. Equal ranks do not beat each other.
    return next.size() == first.size() && RankOf(next, nextType) > RankOf(first, firstType);
}

bool CGameLogic::RemoveCard(const CardList& remove, CardList& cards) {
    QD_CHECK(remove.size() <= cards.size(), false);
    // A bit for each byte, 64 to a word.
    std::array<u64, 4> removing{};
    const auto bit = [](Card card) { return u64{1} << (card % 64); };
    for (const Card card : remove) {
        if ((removing[card / 64] & bit(card)) != 0) {
            // The same byte twice goes once for each time.
            CardList rest = cards;
            // One bit cannot count a repeated byte, so the cards are removed one by one from a
            // copy, and `cards` stays untouched if one is missing.
            if (!std::ranges::all_of(remove, [&](Card twice) { return rest.remove(twice); })) {
                return false;
            }
            cards = rest;
            return true;
        }
        removing[card / 64] |= bit(card);
    }
    // Each card of `remove` takes the first equal one out of `cards`, once all are known to be there.
    std::array<u64, 4> missing = removing;
    std::size_t found = 0;
    for (const Card card : cards) {
        if ((missing[card / 64] & bit(card)) != 0) {
            missing[card / 64] &= ~bit(card);
            ++found;
        }
    }
    if (found != remove.size()) {
        return false;
    }
    // The cards kept are moved forward in place. `kept` never passes the card being read, so no
    // unread card is overwritten and a sorted hand stays sorted.
    std::size_t kept = 0;
    for (const Card card : cards) {
        if ((removing[card / 64] & bit(card)) != 0) {
            removing[card / 64] &= ~bit(card);
        } else {
            cards[kept++] = card;
        }
    }
    cards.resize(kept);
    return true;
}

} // namespace DDZ
