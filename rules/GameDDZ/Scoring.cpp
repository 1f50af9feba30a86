#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {
namespace {

constexpr u8 kHighWingPenalty = 3;
constexpr u8 kSplitTriplePenalty = 2;
constexpr u8 kSplitFourPenalty = 2;

/// With more twos and jokers than this a hand always calls.
constexpr std::ptrdiff_t kOrdinaryHighCards = 2;
/// With more lone cards than this only a bomb makes it worth calling.
constexpr u8 kTolerableSingles = 3;

/// What the scoring takes out of a hand, by value, as GetAllBomCard and the other groups take those cards.
struct Takings {
    ValueCounts left;
    std::array<bool, kBigJokerValue + 1> inStraight{}; ///< Whether a straight took a card of the value.

    void TakeBombs() {
        if (left[kSmallJokerValue] != 0 && left[kBigJokerValue] != 0) {
            left[kSmallJokerValue] = left[kBigJokerValue] = 0;
        }
        for (u8& count : left) {
            count = count == kSuitCount ? 0 : count;
        }
    }

    /// The highest run of five or more values up to the ace, then the highest of what is left, and so on.
    void TakeStraights() {
        constexpr std::size_t kShortest = ShortestRun(1);
        for (bool found = true; found;) {
            found = false;
            u8 top = kAceValue;
            for (u8 value = kAceValue; value >= kThreeValue - 1 && !found; --value) {
                if (value >= kThreeValue && left[value] != 0) {
                    continue;
                }
                if (top >= value + kShortest) {
                    for (u8 taken = top; taken > value; --taken) {
                        --left[taken];
                        inStraight[taken] = true;
                    }
                    found = true;
                }
                top = value - 1;
            }
        }
    }

    /// `width` cards of every value held `width` to four times.
    void TakeGroups(u8 width) {
        for (u8& count : left) {
            count -= count >= width && count <= kSuitCount ? width : 0;
        }
    }

    std::size_t Singles() const { return std::ranges::count(left, 1); }
};

/// The fewest singles that any order of taking out bombs, straights, triples and pairs leaves: what is left
/// of each value after the first order that leaves that few.
ValueCounts FewestSingles(const ValueCounts& cards) {
    static const CardLists<24> kOrders = CGameLogic::Permutation({0, 1, 2, 3});

    std::optional<Takings> fewest;
    for (const CardList& order : kOrders) {
        Takings takings{.left = cards};
        for (const u8 extractor : order) {
            switch (extractor) {
            case 0:
                takings.TakeBombs();
                break;
            case 1:
                takings.TakeStraights();
                break;
            default:
                takings.TakeGroups(extractor == 2 ? 3 : 2);
                break;
            }
        }
        if (!fewest || takings.Singles() < fewest->Singles()) {
            fewest = takings;
        }
    }
    return fewest->left;
}

u8 CountIf(const CardList& cards, auto valueCounts) {
    return static_cast<u8>(std::ranges::count_if(cards, valueCounts, ValueOf));
}

/// `score` with what it costs to make `play` out of `hand`.
u8 WithPenalties(u8 score, const CardList& hand, const CardList& play) {
    const CardType type = CGameLogic::GetCardType(play);
    const ValueCounts held = CountValues(hand);
    const auto isTriple = [&](u8 value) { return held[value] >= 3 && held[value] <= kSuitCount; };
    if (IsTripleWithWings(type)) {
        score += kHighWingPenalty * CountIf(play.slice(3), [](u8 value) { return value > kKingValue; });
    }
    if (type == TYPE_DDZ_PAIR && isTriple(TopOf(play))) {
        Takings straights{.left = held};
        straights.TakeStraights();
        if (!straights.inStraight[TopOf(play)]) {
            score += kSplitTriplePenalty;
        }
    }

    const bool hasRocket = held[kSmallJokerValue] != 0 && held[kBigJokerValue] != 0;
    const auto isFour = [&](u8 value) { return held[value] == kSuitCount; };
    if ((!hasRocket && std::ranges::none_of(held, [](u8 count) { return count == kSuitCount; })) ||
        IsBombOrRocket(type)) {
        return score;
    }
    // Only values below the twos count, so the rocket's never do.
    const u8 fromFours = CountIf(play, [&](u8 value) { return value < kTwoValue && isFour(value); });
    if (fromFours > 0 && type != TYPE_DDZ_STRAIGHT && type != TYPE_DDZ_PAIR_STRAIGHT) {
        return kWorstScore;
    }
    if (type == TYPE_DDZ_STRAIGHT) {
        if (fromFours > 1) {
            return kBadScore;
        }
        if (fromFours + CountIf(play, isTriple) > 1) {
            return kWorstScore;
        }
    }
    return score + kSplitFourPenalty * fromFours;
}

} // namespace

u8 CGameLogic::AnalyseSinleCardCount(const CardList& hand, const CardList& play, CardList* singles) {
    QD_CHECK(!hand.empty(), kWorstScore);
    const CardList cards = Sorted(hand);
    const CardList rest = Without(cards, play);
    const ValueCounts left = FewestSingles(CountValues(rest));
    if (singles) {
        // Every group took the first cards of its values, so a lone card is the last of its value.
        singles->clear();
        ForEachGroup(rest, [&](std::span<const Card> group) {
            if (left[ValueOf(group.front())] == 1) {
                singles->push_back(group.back());
            }
        });
    }
    const auto score = static_cast<u8>(std::ranges::count(left, 1));
    return play.empty() ? score : WithPenalties(score, cards, play);
}

std::optional<tagOutCardResult> CGameLogic::AnalyseFourCardType(const CardList& hand, const CardList& turn) {
    const tagAnalyseResult groups = AnalysebCardData(hand);
    const CardList singles = groups.singles.slice(HasRocket(hand) ? 2 : 0);
    if (turn.size() != 1 || groups.fours.empty() || !groups.triples.empty() || singles.size() < 2 ||
        singles.size() > 3 || TopOf(singles) >= TopOf(turn)) {
        return std::nullopt;
    }
    return groups.fours.last(4) + singles.last(2);
}

CallAction CGameLogic::LandScore(u16 chair) const {
    QD_CHECK(chair < kSeatCount, CallAction::Pass);
    const CardList& hand = m_cbCallingCards[chair];
    const u8 highCards = CountIf(hand, [](u8 value) { return value > kAceValue; });
    const bool calls =
        highCards > kOrdinaryHighCards ||
        (highCards > 0 && (!GetAllBomCard(hand).empty() || AnalyseSinleCardCount(hand) <= kTolerableSingles));
    return calls ? CallAction::Call : CallAction::Pass;
}

BackCardType CGameLogic::GetBackCardType(const CardList& backCards) {
    const CardList cards = Sorted(backCards);
    const tagAnalyseResult groups = AnalysebCardData(cards);
    if (groups.singles.size() != kBackCards) {
        return groups.triples.empty() ? BackCardType::Plain : BackCardType::Triple;
    }
    if (isJoker(cards[0])) {
        return isJoker(cards[1]) ? BackCardType::BothJokers : BackCardType::OneJoker;
    }
    const bool straight = TopOf(cards) <= kAceValue && TopOf(cards) == BottomOf(cards) + 2;
    if (suitOf(cards[0]) == suitOf(cards[1]) && suitOf(cards[1]) == suitOf(cards[2])) {
        return straight ? BackCardType::StraightFlush : BackCardType::Flush;
    }
    return straight ? BackCardType::Straight : BackCardType::Plain;
}

u8 CGameLogic::SwitchToIndex(Card card) {
    const auto place = std::ranges::find(m_cbCardData, card);
    return place == m_cbCardData.end() ? 0 : static_cast<u8>(place - m_cbCardData.begin());
}

Card CGameLogic::SwitchToData(u8 index) {
    return index < kSuitCount * kFaceCount ? m_cbCardData[index] : kSmallJoker + index % 2;
}

DeckHistogram CGameLogic::SwitchToIndex(std::span<const Card> cards) {
    DeckHistogram histogram{};
    for (const Card card : cards) {
        ++histogram[SwitchToIndex(card)];
    }
    return histogram;
}

std::vector<Card> CGameLogic::SwitchToData(const DeckHistogram& histogram, std::size_t maxCount) {
    std::vector<Card> cards;
    for (u8 index = 0; index < histogram.size(); ++index) {
        const std::size_t count = std::min<std::size_t>(histogram[index], maxCount - cards.size());
        cards.insert(cards.end(), count, SwitchToData(index));
    }
    return cards;
}

} // namespace DDZ
