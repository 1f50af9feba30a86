/*
 * Suggests a play from the hand and the turn alone, without looking at seats or other hands. A
 * turn that forms no valid play is treated as a free lead, which starts from the lowest value not
 * held as a four and extends it to a run where possible. Otherwise the lowest reply of the same
 * type is sought, then the lowest bomb that wins, then the rocket, and an empty result means pass.
 * The search helpers expect a sorted hand, whereas the histogram used for leads counts cards by an
 * index that starts at the three.
 */
#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {
namespace {

constexpr u8 kAceIndex = kAceValue - kThreeValue;
constexpr u8 kTwoIndex = kTwoValue - kThreeValue;

/// Where wings may come from, in the order in which they are taken.
using WingSources = std::initializer_list<CardList>;

/// `triples` with one wing of `wingSize` cards each, taken from the low end of each source; empty when
/// there are too few.
CardList WithWings(const CardList& triples, std::size_t wingSize, WingSources sources) {
    // Two triples need 6 + 2 x 1 = 8 cards with single wings and 6 + 2 x 2 = 10 with pairs.
    // Without triples the size is 0 and the result is empty, which `BeatTriples` relies on to try
    // the next value.
    const std::size_t size = triples.size() + triples.size() / 3 * wingSize;
    CardList play = triples;
    for (CardList source : sources) {
        while (!source.empty() && play.size() < size) {
            const CardList group = CardsOfValue(source, BottomOf(source));
            source = Without(source, group);
            // A third card of one value would make a further triple or a four, and the play invalid.
            if (CardsOfValue(triples, TopOf(group)).empty() && group.size() >= wingSize) {
                // One value gives two cards at most, so a pair can serve as both single wings of a
                // two-triple plane.
                play.append(group.first(std::min<std::size_t>(2, size - play.size())));
            }
        }
    }
    return play.size() == size ? play : CardList{};
}

/// The start of the lowest group above `turn` in the first kind of group that has one. Fours stay whole.
CardList BeatGroup(const CardList& hand, const CardList& turn) {
    const tagAnalyseResult groups = CGameLogic::AnalysebCardData(hand);
    // The kind of group matters more than the height. Against a single 8, a hand with 9 9 and a
    // lone K answers with the K and keeps the pair.
    for (const CardList& kind : {groups.singles, groups.pairs, groups.triples}) {
        for (u8 value = TopOf(turn) + 1; value <= kBigJokerValue; ++value) {
            if (const CardList group = CardsOfValue(kind, value); group.size() >= turn.size()) {
                return group.first(turn.size());
            }
        }
    }
    return {};
}

/// `width` cards of each of `length` values from `top` downward; empty when the hand lacks any.
CardList RunFrom(const CardList& hand, u8 top, std::size_t width, std::size_t length) {
    CardList run = CardsOfValue(hand, top).last(width);
    for (u8 step = 1; step < length; ++step) {
        run.append(CardsOfValue(hand, top - step).first(width));
    }
    return run.size() == width * length ? run : CardList{};
}

CardList BeatRun(const CardList& hand, const CardList& turn, std::size_t width) {
    // Tries tops from just above the turn's, and none beyond the ace, since twos and jokers cannot
    // join a run. Against 8 8 7 7 6 6 the length is 6 / 2 = 3 and the first attempt is 9 9 8 8 7
    // 7.
    for (u8 top = TopOf(turn) + 1; top <= kAceValue; ++top) {
        if (const CardList run = RunFrom(hand, top, width, turn.size() / width); !run.empty()) {
            return run;
        }
    }
    return {};
}

CardList BeatTriples(const CardList& hand, const CardList& turn) {
    const tagAnalyseResult turnGroups = CGameLogic::AnalysebCardData(turn);
    const std::size_t length = turnGroups.TripleCount();
    // Eight cards with two triples give 8 / 2 - 3 = 1, ten give 2 and six give 0. The division
    // needs at least one triple, which the types dispatched to this function ensure.
    const std::size_t wingSize = turn.size() / length - 3;
    // A lone triple may be twos, but a plane is a run and ends at the ace.
    const u8 highest = length == 1 ? kTwoValue : kAceValue;
    for (u8 top = TopOf(turnGroups.triples) + 1; top <= highest; ++top) {
        const CardList triples = RunFrom(hand, top, 3, length);
        const tagAnalyseResult rest = CGameLogic::AnalysebCardData(Without(hand, triples));
        // Sources are listed from the smallest group to the largest, so pairs, triples and fours
        // are broken up only when the smaller groups do not suffice.
        const CardList play =
            WithWings(triples, wingSize, {rest.singles, rest.pairs, rest.triples, rest.fours});
        if (!play.empty()) {
            return play;
        }
    }
    return {};
}

CardList BeatInKind(const CardList& hand, const CardList& turn, CardType type) {
    switch (type) {
    case TYPE_DDZ_SINGLE:
    case TYPE_DDZ_PAIR:
    case TYPE_DDZ_TRIPLE:
        return BeatGroup(hand, turn);
    case TYPE_DDZ_STRAIGHT:
        return BeatRun(hand, turn, 1);
    case TYPE_DDZ_PAIR_STRAIGHT:
        return BeatRun(hand, turn, 2);
    case TYPE_DDZ_PLANE:
    case TYPE_DDZ_TRIPLE_WITH_ONE:
    case TYPE_DDZ_TRIPLE_WITH_PAIR:
        return BeatTriples(hand, turn);
    // Other types, bombs among them, get no reply in kind, and the caller goes on to look for a
    // bomb.
    default:
        return {};
    }
}

CardList BeatWithBomb(const CardList& hand, const CardList& turn) {
    const CardList fours = CGameLogic::AnalysebCardData(hand).fours;
    // Fours are stored from high to low, four cards each, so walking back from the end finds the
    // lowest that wins. The rocket is kept for when none does.
    for (std::size_t end = fours.size(); end > 0; end -= 4) {
        if (const CardList bomb = fours.slice(end - 4, 4); CGameLogic::CompareCard(turn, bomb)) {
            return bomb;
        }
    }
    return HasRocket(hand) ? hand.first(2) : CardList{};
}

/// A triple or a plane with pairs for wings, else with single cards, else bare. Only a plane splits other
/// groups for them.
CardList LeadWithWings(const CardList& hand, const CardList& triples) {
    const tagAnalyseResult rest = CGameLogic::AnalysebCardData(Without(hand, triples));
    const CardList spare = triples.size() > 3 ? rest.triples : CardList{};
    for (const CardList& play : {WithWings(triples, 2, {rest.pairs, spare}),
                                 WithWings(triples, 1, {rest.singles, rest.pairs, spare})}) {
        if (!play.empty()) {
            return play;
        }
    }
    return triples;
}

} // namespace

tagOutCardResult CGameLogic::SearchOutCard(const CardList& hand, const CardList& turn) {
    const CardList cards = Sorted(hand);
    const CardList toBeat = Sorted(turn);
    const CardType type = GetCardType(toBeat);
    if (type == TYPE_DDZ_INVALID) {
        return GetBasisCard(cards);
    }
    if (type == TYPE_DDZ_ROCKET) {
        return {};
    }
    const CardList play = BeatInKind(cards, toBeat, type);
    return play.empty() ? BeatWithBomb(cards, toBeat) : play;
}

tagOutCardResult CGameLogic::GetBasisCard(const CardList& hand) {
    const CardHistogram histogram = ConversionIndex(hand);
    for (u8 index = 0; index <= kTwoIndex; ++index) {
        const u8 held = histogram[index];
        // Fours are skipped here and led only when nothing else below the jokers is left.
        if (held == 0 || held == 4) {
            continue;
        }
        const std::optional<JoinedRecord> run = FindAssignJoinedCard(histogram, index);
        // A run takes `held` cards of each value: a lone 3 followed by 4 5 6 7 7 leads 3 4 5 6 7
        // and leaves one 7. Without a run, the whole group is led.
        const CardList play =
            run ? ConversionJoinedCard(hand, *run, held) : CardsOfValue(hand, index + kThreeValue);
        return held == 3 ? LeadWithWings(hand, play) : play;
    }
    if (const CardList fours = AnalysebCardData(hand).fours; !fours.empty()) {
        return fours.last(4);
    }
    // Only jokers can be left by now, so a hand without the rocket is a lone joker or empty.
    return HasRocket(hand) ? CardList{kSmallJoker, kBigJoker} : hand;
}

u8 CGameLogic::GetOneCardIndex(Card card) {
    const u8 face = faceOf(card);
    // The three has index 0 and the ace 11. Adding `kThreeValue` to an index turns it back into a
    // value, which the callers do for plain cards only.
    return face > kFaceCount ? face - 1 : ValueOf(face) - kThreeValue;
}

CardHistogram CGameLogic::ConversionIndex(const CardList& cards) {
    CardHistogram histogram{};
    for (const Card card : cards) {
        ++histogram[GetOneCardIndex(card)];
    }
    return histogram;
}

std::optional<Card> CGameLogic::GetOneCardIndex(const CardList& cards, u8 index) {
    const Card* found = std::ranges::find(cards, index, [](Card card) { return GetOneCardIndex(card); });
    return found != cards.end() ? std::optional(*found) : std::nullopt;
}

std::optional<JoinedRecord> CGameLogic::FindAssignJoinedCard(const CardHistogram& histogram, u8 start) {
    if (start > kAceIndex) {
        return std::nullopt;
    }
    const u8 level = histogram[start];
    JoinedRecord run{.first = start, .last = start, .length = 1};
    // Later values may be held more often than the first. Counts of 2, 2 and 3 from the three on
    // make a pair run of length 3, and the spare 5 stays in the hand.
    while (run.last < kAceIndex && histogram[run.last + 1] >= level) {
        ++run.last;
        ++run.length;
    }
    // The minimum length applies to levels 1 to 3 only. At level 0 every count qualifies, so the
    // run reaches the ace and is returned whatever its length.
    const bool tooShort = level >= 1 && level <= 3 && run.length < static_cast<i32>(ShortestRun(level));
    return tooShort ? std::nullopt : std::optional(run);
}

tagCardShape CGameLogic::ConversionJoinedCard(const CardList& cards, const JoinedRecord& run, u8 perIndex) {
    tagCardShape shape;
    if (run.length >= 2) {
        // Cards are appended from the lowest value up, the reverse of a sorted hand.
        for (i32 index = run.first; index <= run.last; ++index) {
            shape.append(CardsOfValue(cards, static_cast<u8>(index + kThreeValue)).first(perIndex));
        }
    }
    return shape;
}

} // namespace DDZ
