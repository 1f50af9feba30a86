#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {
namespace {

/// Lists `groups`, `width` cards at a time, as far as their value is above `toBeat`.
void AddGroups(tagOutCardTypeResult& list, const CardList& groups, std::size_t width, u8 toBeat = 0) {
    for (std::size_t at = 0; at < groups.size() && ValueOf(groups[at]) > toBeat; at += width) {
        list.Add(groups.slice(at, width));
    }
}

void AddBombs(tagOutCardTypeResult& list, const CardList& hand, u8 toBeat = 0) {
    if (HasRocket(hand)) {
        list.Add(hand.first(2));
    }
    AddGroups(list, CGameLogic::AnalysebCardData(hand).fours, 4, toBeat);
}

/// Lists the upper ends of every run from short to long, then its lower ends, the whole run last.
void AddRunEnds(tagOutCardTypeResult& list, const CardList& hand, std::size_t width) {
    const std::size_t shortest = ShortestRun(width) * width;
    ForEachRun(hand, width, ShortestRun(width), [&](const CardList& run) {
        for (std::size_t size = shortest; size < run.size(); size += width) {
            list.Add(run.first(size));
        }
        for (std::size_t size = shortest; size <= run.size(); size += width) {
            list.Add(run.last(size));
        }
    });
}

/// Lists every stretch of a run that beats `turn`.
void AddRunWindows(tagOutCardTypeResult& list, const CardList& hand, const CardList& turn,
                   std::size_t width) {
    ForEachRun(hand, width, turn.size() / width, [&](const CardList& run) {
        for (std::size_t at = 0; at + turn.size() <= run.size() && ValueOf(run[at]) > TopOf(turn);
             at += width) {
            list.Add(run.slice(at, turn.size()));
        }
    });
}

std::size_t WingSize(CardType type) {
    return type == TYPE_DDZ_TRIPLE_WITH_ONE || type == TYPE_DDZ_FOUR_WITH_TWO ? 1 : 2;
}

/// Calls `visit` with every choice of `count` wings for a play of `type` out of `pool`.
void ForEachWings(const CardList& pool, CardType type, std::size_t count, auto visit) {
    const std::size_t wingSize = WingSize(type);
    const CardList supply = wingSize == 1 ? pool : CGameLogic::GetAllDoubleCard(pool);
    CardList places;
    for (u8 at = 0; at < supply.size(); at += wingSize) {
        places.push_back(at);
    }
    for (const CardList& choice : CGameLogic::Combination(places, count)) {
        CardList wings;
        for (const u8 at : choice) {
            wings.append(std::span(supply.begin() + at, wingSize));
        }
        visit(wings);
    }
}

/// The cards that triples with wings are made of. A bomb lends three cards only to a triple with a pair.
CardList CardsForTriples(const CardList& hand, CardType type) {
    return type == TYPE_DDZ_TRIPLE_WITH_ONE ? Without(hand, CGameLogic::GetAllBomCard(hand)) : hand;
}

/// Lists each triple, then the lower ends of each plane from long to short, with every choice of wings.
void AddWingedLeads(tagOutCardTypeResult& list, const CardList& hand, CardType type) {
    const CardList cards = CardsForTriples(hand, type);
    const CardList triples = CGameLogic::GetAllThreeCard(cards);
    const CardList pool = Without(cards, triples);
    const auto add = [&](const CardList& body) {
        ForEachWings(pool, type, body.size() / 3, [&](const CardList& wings) { list.Add(body + wings); });
    };
    for (std::size_t at = 0; at < triples.size(); at += 3) {
        add(triples.slice(at, 3));
    }
    ForEachRun(triples, 3, ShortestRun(3), [&](const CardList& plane) {
        for (std::size_t length = plane.size() / 3; length >= ShortestRun(3); --length) {
            add(plane.last(length * 3));
        }
    });
}

void AddTripleReplies(tagOutCardTypeResult& list, const CardList& hand, const CardList& turn, CardType type) {
    const CardList turnTriples = CGameLogic::GetAllThreeCard(turn);
    const std::size_t length = turnTriples.size() / 3;
    const CardList cards = CardsForTriples(hand, type);
    const CardList triples = CGameLogic::GetAllThreeCard(cards);
    for (std::size_t at = 0; at < triples.size(); at += 3) {
        const CardList body = triples.slice(at, turnTriples.size());
        if (!CGameLogic::CompareCard(turnTriples, body)) {
            continue;
        }
        ForEachWings(Without(cards, body), type, length, [&](const CardList& wings) {
            // Three wings of one value are a further triple, and the play is then of another type or of none.
            if (length < 3 || CGameLogic::GetAllThreeCard(wings).empty()) {
                list.Add(body + wings);
            }
        });
    }
}

void AddFourReplies(tagOutCardTypeResult& list, const CardList& hand, const CardList& turn, CardType type) {
    tagOutCardTypeResult higherFours;
    AddGroups(higherFours, CGameLogic::AnalysebCardData(hand).fours, 4,
              TopOf(CGameLogic::AnalysebCardData(turn).fours));
    CardList pool = hand;
    for (const CardList& four : higherFours) {
        pool = Without(pool, four);
    }
    for (const CardList& four : higherFours) {
        ForEachWings(pool, type, 2, [&](const CardList& wings) {
            if (TopOf(wings) != BottomOf(wings)) {
                list.Add(four + wings);
            }
        });
    }
}

void AddRepliesInKind(tagOutCardTypeResult& list, const CardList& hand, const CardList& turn, CardType type) {
    switch (type) {
    case TYPE_DDZ_SINGLE:
        return AddGroups(list, hand, 1, TopOf(turn));
    case TYPE_DDZ_PAIR:
        return AddGroups(list, CGameLogic::GetAllDoubleCard(hand), 2, TopOf(turn));
    case TYPE_DDZ_TRIPLE:
        return AddGroups(list, CGameLogic::GetAllThreeCard(hand), 3, TopOf(turn));
    case TYPE_DDZ_STRAIGHT:
        return AddRunWindows(list, hand, turn, 1);
    case TYPE_DDZ_PAIR_STRAIGHT:
        return AddRunWindows(list, hand, turn, 2);
    case TYPE_DDZ_TRIPLE_WITH_ONE:
    case TYPE_DDZ_TRIPLE_WITH_PAIR:
        return AddTripleReplies(list, hand, turn, type);
    case TYPE_DDZ_FOUR_WITH_TWO:
    case TYPE_DDZ_FOUR_WITH_TWO_PAIRS:
        return AddFourReplies(list, hand, turn, type);
    case TYPE_DDZ_BOMB:
        return AddBombs(list, hand, TopOf(turn));
    default:
        return;
    }
}

bool AllFit(const CandidateLists& lists) {
    return std::ranges::none_of(lists, &tagOutCardTypeResult::Overflowed);
}

} // namespace

CandidateLists CGameLogic::AnalyseOutCardType(const CardList& hand) {
    const CardList cards = Sorted(hand);
    CandidateLists lists;
    AddGroups(lists[TYPE_DDZ_SINGLE], cards, 1);
    AddGroups(lists[TYPE_DDZ_PAIR], GetAllDoubleCard(cards), 2);
    AddGroups(lists[TYPE_DDZ_TRIPLE], GetAllThreeCard(cards), 3);
    AddBombs(lists[TYPE_DDZ_BOMB], cards);
    AddRunEnds(lists[TYPE_DDZ_STRAIGHT], cards, 1);
    AddRunEnds(lists[TYPE_DDZ_PAIR_STRAIGHT], cards, 2);
    ForEachRun(cards, 3, ShortestRun(3), [&](const CardList& plane) { lists[TYPE_DDZ_PLANE].Add(plane); });
    if (!lists[TYPE_DDZ_TRIPLE].empty()) {
        AddWingedLeads(lists[TYPE_DDZ_TRIPLE_WITH_ONE], cards, TYPE_DDZ_TRIPLE_WITH_ONE);
        AddWingedLeads(lists[TYPE_DDZ_TRIPLE_WITH_PAIR], cards, TYPE_DDZ_TRIPLE_WITH_PAIR);
    }
    QD_ASSERT(AllFit(lists));
    return lists;
}

CandidateLists CGameLogic::AnalyseOutCardType(const CardList& hand, const CardList& turn) {
    const CardList cards = Sorted(hand);
    const CardType type = GetCardType(turn);
    CandidateLists lists;
    QD_CHECK(type != TYPE_DDZ_INVALID, lists);
    if (!IsBombOrRocket(type)) {
        AddBombs(lists[TYPE_DDZ_BOMB], cards);
    }
    AddRepliesInKind(lists[type], cards, turn, type);
    QD_ASSERT(AllFit(lists));
    return lists;
}

} // namespace DDZ
