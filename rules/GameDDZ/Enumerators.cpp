/*
 * Builds plain card lists out of a hand: groups of equal value, runs, suit counts, combinations
 * and orderings. The group and run helpers walk a hand sorted from high to low, so "first" means
 * highest throughout. Nothing here keeps state between calls, and each result is a new list. Most
 * group queries sort their own copy of the hand, while `HighestRun` relies on the caller having
 * sorted it.
 */
#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {
namespace {

/// The first `width` cards of every value that is held `width` to `most` times.
CardList GroupsOf(const CardList& hand, std::size_t width, std::size_t most = kSuitCount) {
    CardList groups;
    ForEachGroup(Sorted(hand), [&](std::span<const Card> group) {
        if (group.size() >= width && group.size() <= most) {
            groups.append(group.first(width));
        }
    });
    return groups;
}

void AddCombinations(CardLists<255>& rows, const CardList& chosen, std::span<const Card> rest,
                     std::size_t choose) {
    if (choose == 0) {
        rows.Add(chosen);
        return;
    }
    // Stops once fewer cards are left than are still needed, so `choose` above the source size
    // yields no rows. Four cards taken two at a time give 6 rows, each in source order.
    for (; rest.size() >= choose && !rows.Overflowed(); rest = rest.subspan(1)) {
        AddCombinations(rows, chosen + CardList{rest.front()}, rest.subspan(1), choose - 1);
    }
}

} // namespace

CardList HighestRun(const CardList& hand, std::size_t width, std::size_t shortest) {
    CardList run;
    const auto isLongEnough = [&] { return run.size() >= shortest * width; };
    ForEachGroup(hand, [&](std::span<const Card> group) {
        const u8 value = ValueOf(group.front());
        if (value > kAceValue || group.size() < width) {
            return;
        }
        // Values only fall from group to group, so after a gap a finished run can never grow
        // again, and one that is too short is dropped. With width 1 and shortest 5, K Q J 9 8 7 6
        // 5 drops K Q J and returns 9 to 5.
        if (value + 1 != BottomOf(run)) {
            if (isLongEnough()) {
                return;
            }
            run.clear();
        }
        run.append(group.first(width));
    });
    return isLongEnough() ? run : CardList{};
}

CardList CGameLogic::GetAllBomCard(const CardList& hand) {
    const CardList cards = Sorted(hand);
    // Sorting puts the jokers in front, so the rocket is the first two cards and the fours follow
    // from high to low.
    return cards.first(HasRocket(cards) ? 2 : 0) + GroupsOf(cards, 4);
}

CardList CGameLogic::GetAllLineCard(const CardList& hand) {
    CardList straights;
    ForEachRun(Sorted(hand), 1, ShortestRun(1), [&](const CardList& run) { straights.append(run); });
    return straights;
}

CardList CGameLogic::GetAllThreeCard(const CardList& hand) {
    return GroupsOf(hand, 3);
}

CardList CGameLogic::GetAllDoubleCard(const CardList& hand) {
    return GroupsOf(hand, 2);
}

CardList CGameLogic::GetAllSingleCard(const CardList& hand) {
    // Both limits are 1, so a card from a pair is left out, whereas the pair and triple queries
    // also draw on larger groups.
    return GroupsOf(hand, 1, 1);
}

tagDistributing CGameLogic::AnalysebDistributing(const CardList& hand) {
    tagDistributing distributing;
    for (const Card card : hand) {
        if (isCard(card)) {
            auto& counts = distributing.cbCounts[faceOf(card) - 1];
            ++counts[suitOf(card)];
            ++counts[tagDistributing::kAllSuits];
            ++distributing.cbTotal;
        }
    }
    return distributing;
}

CardLists<255> CGameLogic::Combination(const CardList& source, std::size_t choose) {
    CardLists<255> rows;
    AddCombinations(rows, {}, source, choose);
    // Ten cards taken five at a time make 252 rows and fit; eleven make 462 and do not.
    QD_ASSERT(!rows.Overflowed());
    return rows;
}

// Cards before `start` stay in place. Up to four movable cards fit, since 4 x 3 x 2 x 1 is 24, and
// equal cards yield repeated rows.
CardLists<24> CGameLogic::Permutation(CardList list, std::size_t start) {
    CardLists<24> rows;
    if (start >= list.size()) {
        rows.Add(list);
        return rows;
    }
    Card* const first = list.begin() + start;
    for (Card* other = first; other != list.end(); ++other) {
        std::iter_swap(first, other);
        for (const CardList& row : Permutation(list, start + 1)) {
            rows.Add(row);
        }
        // Undoes the swap so that the next pass again starts from the original order.
        std::iter_swap(first, other);
    }
    return rows;
}

} // namespace DDZ
