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

/// The fewest singles that any order of taking out bombs, straights, triples and pairs leaves.
CardList FewestSingles(const CardList& cards) {
    static constexpr std::array kExtractors{CGameLogic::GetAllBomCard, CGameLogic::GetAllLineCard,
                                            CGameLogic::GetAllThreeCard, CGameLogic::GetAllDoubleCard};
    static const CardLists<24> kOrders = CGameLogic::Permutation({0, 1, 2, 3});

    std::optional<CardList> fewest;
    for (const CardList& order : kOrders) {
        CardList rest = cards;
        for (const u8 extractor : order) {
            CGameLogic::RemoveCard(kExtractors[extractor](rest), rest);
        }
        const CardList singles = CGameLogic::GetAllSingleCard(rest);
        if (!fewest || singles.size() < fewest->size()) {
            fewest = singles;
        }
    }
    return *fewest;
}

u8 CountIf(const CardList& cards, auto valueCounts) {
    return static_cast<u8>(std::ranges::count_if(cards, valueCounts, ValueOf));
}

/// `score` with what it costs to make `play` out of `hand`.
u8 WithPenalties(u8 score, const CardList& hand, const CardList& play) {
    const CardType type = CGameLogic::GetCardType(play);
    const CardList triples = CGameLogic::GetAllThreeCard(hand);
    if (IsTripleWithWings(type)) {
        score += kHighWingPenalty * CountIf(play.slice(3), [](u8 value) { return value > kKingValue; });
    }
    if (type == TYPE_DDZ_PAIR && HoldsValue(triples, TopOf(play)) &&
        !HoldsValue(CGameLogic::GetAllLineCard(hand), TopOf(play))) {
        score += kSplitTriplePenalty;
    }

    const CardList bombs = CGameLogic::GetAllBomCard(hand);
    if (bombs.empty() || IsBombOrRocket(type)) {
        return score;
    }
    const u8 fromFours =
        CountIf(play, [&](u8 value) { return value < kTwoValue && HoldsValue(bombs, value); });
    if (fromFours > 0 && type != TYPE_DDZ_STRAIGHT && type != TYPE_DDZ_PAIR_STRAIGHT) {
        return kWorstScore;
    }
    if (type == TYPE_DDZ_STRAIGHT) {
        if (fromFours > 1) {
            return kBadScore;
        }
        if (fromFours + CountIf(play, [&](u8 value) { return HoldsValue(triples, value); }) > 1) {
            return kWorstScore;
        }
    }
    return score + kSplitFourPenalty * fromFours;
}

} // namespace

u8 CGameLogic::AnalyseSinleCardCount(const CardList& hand, const CardList& play, CardList* singles) {
    QD_CHECK(!hand.empty(), kWorstScore);
    const CardList cards = Sorted(hand);
    const CardList lone = FewestSingles(Without(cards, play));
    if (singles) {
        *singles = lone;
    }
    const auto score = static_cast<u8>(lone.size());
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
