#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {
namespace {

/// Which leads a listing keeps: every one, or only the whole hand and those that the opponents whose answers
/// `tops` gives cannot answer.
struct LeadFilter {
    const ReplyTops* tops = nullptr;
    std::size_t handSize = 0;
    const CardList* hand = nullptr;
    mutable std::optional<CardType> handType; ///< Worked out when a kind of lead is to be dropped.

    bool Keeps(const CardList& lead, CardType type) const {
        return !tops || lead.size() == handSize || !tops->Answer(lead, type);
    }

    /// Whether the leads of a plain type may be kept at all, of which the highest has the top `best`. Against
    /// a bomb only the whole hand may be.
    bool KeepsAny(CardType type, u8 best = kBigJokerValue) const {
        const bool answered = tops && (tops->bombs || (type <= TYPE_DDZ_TRIPLE && tops->groups[type] > best));
        if (answered && !handType) {
            handType = CGameLogic::GetCardType(*hand);
        }
        return !answered || handType == type;
    }

    /// Whether the leads of `body` with `wingCards` wings may be kept; all or none of them are.
    bool KeepsBody(const CardList& body, CardType type, std::size_t wingCards) const {
        return !tops || body.size() + wingCards == handSize ||
               !tops->AnswerWinged(type, body.size() / 3, TopOf(body));
    }

    void Filter(tagOutCardTypeResult& list, CardType type) const {
        if (!tops) {
            return;
        }
        // The rocket is listed among the bombs.
        list.KeepIf([&](const CardList& lead) {
            return Keeps(lead, type == TYPE_DDZ_BOMB && HasRocket(lead) ? TYPE_DDZ_ROCKET : type);
        });
    }
};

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
    ForEachGroup(hand, [&](std::span<const Card> group) {
        if (group.size() == kSuitCount && ValueOf(group.front()) > toBeat) {
            list.Add(CardList(group));
        }
    });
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

/// The same out of the cards that lend themselves to the triples, and the triples among them.
void AddWingedLeads(tagOutCardTypeResult& list, const CardList& cards, const CardList& triples, CardType type,
                    const LeadFilter& filter) {
    const CardList pool = Without(cards, triples);
    const auto add = [&](const CardList& body) {
        if (filter.KeepsBody(body, type, body.size() / 3 * WingSize(type))) {
            ForEachWings(pool, type, body.size() / 3, [&](const CardList& wings) { list.Add(body + wings); });
        }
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

/// Lists each triple, then the lower ends of each plane from long to short, with every choice of wings.
void AddWingedLeads(tagOutCardTypeResult& list, const CardList& hand, CardType type,
                    const LeadFilter& filter) {
    const CardList cards = CardsForTriples(hand, type);
    AddWingedLeads(list, cards, CGameLogic::GetAllThreeCard(cards), type, filter);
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

/// The highest value held `width` times or more; 0 without one.
u8 HighestHeld(const ValueCounts& counts, std::size_t width) {
    for (u8 value = kBigJokerValue; value >= kThreeValue; --value) {
        if (counts[value] >= width) {
            return value;
        }
    }
    return 0;
}

/// The highest value up to `highest` that ends `length` consecutive values held `width` times each; 0 without
/// one.
u8 RunTop(const ValueCounts& counts, std::size_t width, std::size_t length, u8 highest) {
    u8 top = 0;
    std::size_t run = 0;
    for (u8 value = kThreeValue; value <= highest; ++value) {
        run = counts[value] >= width ? run + 1 : 0;
        top = run >= length ? value : top;
    }
    return top;
}

/// The counting twin of AddTripleReplies: the top of the highest body of `length` triples that has wings
/// enough beside it for a play of `type`; 0 without one.
u8 WingedTop(ValueCounts held, CardType type, std::size_t length) {
    if (type == TYPE_DDZ_TRIPLE_WITH_ONE) {
        // Bombs lend no cards to a triple with one.
        for (u8& count : held) {
            count = count == kSuitCount ? 0 : count;
        }
        if (held[kSmallJokerValue] != 0 && held[kBigJokerValue] != 0) {
            held[kSmallJokerValue] = held[kBigJokerValue] = 0;
        }
    }
    // Every value of the body is held three or four times, so what the body takes from the wings' supply
    // does not depend on which body it is.
    std::size_t wings = 0;
    for (const u8 count : held) {
        if (type == TYPE_DDZ_TRIPLE_WITH_PAIR) {
            wings += count >= 2 ? 1 : 0;
        } else {
            // From three wings on, no three of them may share a value.
            wings += length < 3 ? count : std::min<u8>(count, 2);
        }
    }
    const std::size_t bodyTakes = type == TYPE_DDZ_TRIPLE_WITH_PAIR ? 1 : length < 3 ? 3 : 2;
    if (wings < length * (bodyTakes + 1)) {
        return 0;
    }
    return RunTop(held, 3, length, length == 1 ? kTwoValue : kAceValue);
}

/// The number of triples in a play with wings, and the top one.
std::pair<std::size_t, u8> TriplesOf(const CardList& play) {
    const ValueCounts played = CountValues(play);
    const auto triples = std::ranges::count_if(played, [](u8 count) { return count >= 3; });
    return {static_cast<std::size_t>(triples), HighestHeld(played, 3)};
}

bool AllFit(const CandidateLists& lists) {
    return std::ranges::none_of(lists, &tagOutCardTypeResult::Overflowed);
}

/// The leads of sorted cards that `filter` keeps, in the order of the whole listing.
CandidateLists ListLeads(const CardList& cards, const LeadFilter& filter) {
    CandidateLists lists;
    const ValueCounts held = CountValues(cards);
    const auto list = [&](CardType type, auto add) {
        // The leads of one card value held once, twice or three times rank by that value.
        if (filter.KeepsAny(type, type <= TYPE_DDZ_TRIPLE ? HighestHeld(held, type) : kBigJokerValue)) {
            add(lists[type]);
            if (!IsTripleWithWings(type)) {
                filter.Filter(lists[type], type);
            }
        }
    };
    list(TYPE_DDZ_SINGLE, [&](tagOutCardTypeResult& leads) { AddGroups(leads, cards, 1); });
    list(TYPE_DDZ_PAIR,
         [&](tagOutCardTypeResult& leads) { AddGroups(leads, CGameLogic::GetAllDoubleCard(cards), 2); });
    const CardList triples = CGameLogic::GetAllThreeCard(cards);
    list(TYPE_DDZ_TRIPLE, [&](tagOutCardTypeResult& leads) { AddGroups(leads, triples, 3); });
    AddBombs(lists[TYPE_DDZ_BOMB], cards);
    filter.Filter(lists[TYPE_DDZ_BOMB], TYPE_DDZ_BOMB);
    // Runs are looked for only where the values are there.
    const auto holdsRun = [&](std::size_t width) {
        return RunTop(held, width, ShortestRun(width), kAceValue) != 0;
    };
    if (holdsRun(1)) {
        list(TYPE_DDZ_STRAIGHT, [&](tagOutCardTypeResult& leads) { AddRunEnds(leads, cards, 1); });
    }
    if (holdsRun(2)) {
        list(TYPE_DDZ_PAIR_STRAIGHT, [&](tagOutCardTypeResult& leads) { AddRunEnds(leads, cards, 2); });
    }
    if (holdsRun(3)) {
        list(TYPE_DDZ_PLANE, [&](tagOutCardTypeResult& leads) {
            ForEachRun(cards, 3, ShortestRun(3), [&](const CardList& plane) { leads.Add(plane); });
        });
    }
    if (!triples.empty()) {
        for (const CardType type : {TYPE_DDZ_TRIPLE_WITH_ONE, TYPE_DDZ_TRIPLE_WITH_PAIR}) {
            // Without bombs the whole hand lends itself to triples with one, as it always does to triples
            // with a pair.
            const bool lendsAll = type == TYPE_DDZ_TRIPLE_WITH_PAIR ||
                                  (HighestHeld(held, kSuitCount) == 0 &&
                                   (held[kSmallJokerValue] == 0 || held[kBigJokerValue] == 0));
            // Each body is kept or dropped with all its wings as they are listed.
            list(type, [&](tagOutCardTypeResult& leads) {
                if (lendsAll) {
                    AddWingedLeads(leads, cards, triples, type, filter);
                } else {
                    AddWingedLeads(leads, cards, type, filter);
                }
            });
        }
    }
    QD_ASSERT(AllFit(lists));
    return lists;
}

} // namespace

CandidateLists CGameLogic::AnalyseOutCardType(const CardList& hand) {
    return ListLeads(Sorted(hand), {});
}

CandidateLists CGameLogic::StandingLeads(const CardList& hand, const ReplyTops& answers) {
    const CardList cards = Sorted(hand);
    return ListLeads(cards, {.tops = &answers, .handSize = cards.size(), .hand = &cards});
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

bool CGameLogic::HasReply(const CardList& hand, const CardList& turn) {
    return HasReply(CountValues(hand), turn, GetCardType(turn));
}

bool CGameLogic::HasReply(const ValueCounts& held, const CardList& turn, CardType type) {
    QD_CHECK(type != TYPE_DDZ_INVALID, false);
    const bool rocket = held[kSmallJokerValue] != 0 && held[kBigJokerValue] != 0;
    const u8 highestFour = HighestHeld(held, kSuitCount);
    if (!IsBombOrRocket(type) && (rocket || highestFour != 0)) {
        return true;
    }
    const u8 top = TopOf(turn);
    switch (type) {
    case TYPE_DDZ_SINGLE:
        return HighestHeld(held, 1) > top;
    case TYPE_DDZ_PAIR:
        return HighestHeld(held, 2) > top;
    case TYPE_DDZ_TRIPLE:
        return HighestHeld(held, 3) > top;
    case TYPE_DDZ_STRAIGHT:
        return RunTop(held, 1, turn.size(), kAceValue) > top;
    case TYPE_DDZ_PAIR_STRAIGHT:
        return RunTop(held, 2, turn.size() / 2, kAceValue) > top;
    case TYPE_DDZ_TRIPLE_WITH_ONE:
    case TYPE_DDZ_TRIPLE_WITH_PAIR: {
        const auto [length, tripleTop] = TriplesOf(turn);
        return WingedTop(held, type, length) > tripleTop;
    }
    case TYPE_DDZ_BOMB:
        return rocket || highestFour > top;
    default:
        // A plane is answered by bombs alone, and a four with wings only by a higher four, which is a bomb.
        return false;
    }
}

void ReplyTops::Add(const ValueCounts& hand) {
    const bool rocket = hand[kSmallJokerValue] != 0 && hand[kBigJokerValue] != 0;
    const u8 four = HighestHeld(hand, kSuitCount);
    bombs = bombs || rocket || four != 0;
    bomb = std::max<u8>(bomb, rocket ? kBigJokerValue + 1 : four);
    for (u8 width = 1; width < groups.size(); ++width) {
        groups[width] = std::max(groups[width], HighestHeld(hand, width));
    }
    for (u8 width = 1; width < runs.size(); ++width) {
        for (std::size_t length = 1; length < runs[width].size(); ++length) {
            runs[width][length] = std::max(runs[width][length], RunTop(hand, width, length, kAceValue));
        }
    }
    for (std::size_t length = 1; length < winged[0].size(); ++length) {
        for (const CardType type : {TYPE_DDZ_TRIPLE_WITH_ONE, TYPE_DDZ_TRIPLE_WITH_PAIR}) {
            u8& top = winged[type == TYPE_DDZ_TRIPLE_WITH_PAIR][length];
            top = std::max(top, WingedTop(hand, type, length));
        }
    }
}

bool ReplyTops::AnswerWinged(CardType type, std::size_t length, u8 top) const {
    return bombs || winged[type == TYPE_DDZ_TRIPLE_WITH_PAIR][length] > top;
}

bool ReplyTops::Answer(const CardList& play, CardType type) const {
    if (!IsBombOrRocket(type) && bombs) {
        return true;
    }
    const u8 top = TopOf(play);
    switch (type) {
    case TYPE_DDZ_SINGLE:
        return groups[1] > top;
    case TYPE_DDZ_PAIR:
        return groups[2] > top;
    case TYPE_DDZ_TRIPLE:
        return groups[3] > top;
    case TYPE_DDZ_STRAIGHT:
        return runs[1][play.size()] > top;
    case TYPE_DDZ_PAIR_STRAIGHT:
        return runs[2][play.size() / 2] > top;
    case TYPE_DDZ_TRIPLE_WITH_ONE:
    case TYPE_DDZ_TRIPLE_WITH_PAIR: {
        const auto [length, tripleTop] = TriplesOf(play);
        return AnswerWinged(type, length, tripleTop);
    }
    case TYPE_DDZ_BOMB:
        return bomb > top;
    default:
        return false;
    }
}

} // namespace DDZ
