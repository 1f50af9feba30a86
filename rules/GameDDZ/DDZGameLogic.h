#pragma once

#include "protocol/landlord/Messages.h"
#include "rules/GameDDZ/CandidateLists.h"

#include <optional>

namespace DDZ {

/// What the opponents of a seat can answer: for each shape of play the top of their highest answer, 0 where
/// they have none. A play stands when its top is not below that.
struct ReplyTops {
    bool bombs = false; ///< Whether an opponent holds the rocket or a four, which answer every plain play.
    u8 bomb = 0;        ///< The highest four, or a value above every four for the rocket.
    std::array<u8, 4> groups{}; ///< By width 1 to 3: the highest value held so often.
    std::array<std::array<u8, kMaxCards + 1>, 3> runs{}; ///< By width 1 and 2, and length: up to the ace.
    std::array<std::array<u8, kMaxCards / 3 + 1>, 2> winged{}; ///< With one and with a pair, by triples.

    /// Adds what a hand, counted by its values, can answer.
    void Add(const ValueCounts& hand);

    /// Whether one of them answers `play`, which is of a valid `type`.
    bool Answer(const CardList& play, CardType type) const;

    /// Whether one of them answers a triple with wings, or a plane with them, of `length` triples up to
    /// `top`.
    bool AnswerWinged(CardType type, std::size_t length, u8 top) const;
};

/// The rules of landlord poker, the hint and the automatic player. "Sorted" means high to low, as
/// SortCardList leaves cards. Only the automatic player has state: the seat record, which shows it all three
/// hands and which its user keeps current.
class CGameLogic {
public:
    // Cards and plays: DDZGameLogic.cpp

    static const std::array<Card, kDeckSize> m_cbCardData;

    static constexpr u8 GetCardLogicValue(Card card) {
        const u8 face = faceOf(card);
        return suitOf(card) == kSuitCount ? face + 2 : face <= 2 ? face + kFaceCount : face;
    }

    static bool IsValidCard(Card card) { return isCard(card); }
    static constexpr Card MakeCardData(u8 valueIndex, u8 suit) { return Card(suit << 4 | (valueIndex + 1)); }

    static void SortCardList(CardList& cards, SortMode mode = SortMode::ByValue);

    /// Equal values must lie together.
    static tagAnalyseResult AnalysebCardData(const CardList& cards);

    /// The cards must be sorted, but for wings, which may follow their triples or four.
    static CardType GetCardType(const CardList& cards);

    /// Whether `next` beats `first`, the play on the table. Both are ordered as for GetCardType.
    static bool CompareCard(const CardList& first, const CardList& next);

    /// Takes all of `remove` out of `cards`, or nothing when one of them is missing.
    static bool RemoveCard(const CardList& remove, CardList& cards);

    /// Shuffles in place; `random()` gives an unsigned number.
    static void RandCardListNew(std::span<Card> cards, auto& random) {
        std::vector<Card> left(cards.begin(), cards.end());
        for (Card& card : cards) {
            Card& drawn = left[random() % left.size()];
            card = drawn;
            drawn = left.back();
            left.pop_back();
        }
    }

    /// The first `count` cards of the deck, shuffled.
    static std::vector<Card> RandCardList(std::size_t count, auto& random) {
        std::vector<Card> cards(m_cbCardData.begin(), m_cbCardData.begin() + std::min(count, kDeckSize));
        RandCardListNew(cards, random);
        return cards;
    }

    // The hint: Hint.cpp

    /// The smallest play of `hand` that beats `turn`, or a lead when `turn` is no play. Neither needs to be
    /// sorted, and the proposal is not: sort it before judging or sending it.
    static tagOutCardResult SearchOutCard(const CardList& hand, const CardList& turn);

    /// A lead built on the lowest cards of a sorted hand; empty only for an empty hand.
    static tagOutCardResult GetBasisCard(const CardList& hand);

    static u8 GetOneCardIndex(Card card);
    static CardHistogram ConversionIndex(const CardList& cards);

    /// The first card that has this card index.
    static std::optional<Card> GetOneCardIndex(const CardList& cards, u8 index);

    /// The run upward from `start` whose values are held as often as that one, if it is long enough to play.
    static std::optional<JoinedRecord> FindAssignJoinedCard(const CardHistogram& histogram, u8 start);

    /// Up to `perIndex` cards of each index of the run, lowest first; none for a run shorter than 2.
    static tagCardShape ConversionJoinedCard(const CardList& cards, const JoinedRecord& run, u8 perIndex);

    // The groups of a hand, which need not be sorted, highest first: Enumerators.cpp

    /// The rocket, then every four.
    static CardList GetAllBomCard(const CardList& hand);

    /// Straights that share no card, each as long as it can be, one after another.
    static CardList GetAllLineCard(const CardList& hand);

    /// Three cards, or two, of every value held at least that often.
    static CardList GetAllThreeCard(const CardList& hand);
    static CardList GetAllDoubleCard(const CardList& hand);

    /// The cards whose value is held once.
    static CardList GetAllSingleCard(const CardList& hand);

    static tagDistributing AnalysebDistributing(const CardList& hand);

    /// Every way to choose `choose` of the bytes, ordered by position.
    static CardLists<255> Combination(const CardList& source, std::size_t choose);

    /// Every ordering of up to four bytes that leaves those before `start` in place.
    static CardLists<24> Permutation(CardList list, std::size_t start = 0);

    // Candidates: Candidates.cpp

    /// The leads of a hand. Fours with wings and the middle stretches of runs are not among them.
    static CandidateLists AnalyseOutCardType(const CardList& hand);

    /// Those of them that nobody with these answers can answer, and the whole hand if it is one of them.
    static CandidateLists StandingLeads(const CardList& hand, const ReplyTops& answers);

    /// The replies to a sorted `turn`. A bare plane gets only bombs, so an empty result does not prove that
    /// the hand cannot answer.
    static CandidateLists AnalyseOutCardType(const CardList& hand, const CardList& turn);

    /// Whether those replies are not all empty, found by counting values instead of listing them.
    static bool HasReply(const CardList& hand, const CardList& turn);

    /// The same for a hand by its values and a turn of a known type.
    static bool HasReply(const ValueCounts& hand, const CardList& turn, CardType type);

    // Judging hands and plays: Scoring.cpp

    /// The singles score: how many lone cards `play` leaves in the hand, plus penalties for what it breaks
    /// up. Lower is better, and from kBadScore on the play is out of the question. `singles` receives the
    /// lone cards.
    static u8 AnalyseSinleCardCount(const CardList& hand, const CardList& play = {},
                                    CardList* singles = nullptr);

    /// The lowest four of a sorted hand, carrying off two singles that would lose to the single `turn`.
    static std::optional<tagOutCardResult> AnalyseFourCardType(const CardList& hand, const CardList& turn);

    /// Whether the chair's calling hand is worth the landlord's part.
    CallAction LandScore(u16 chair) const;

    static BackCardType GetBackCardType(const CardList& backCards);

    /// Between a card and its place in the deck; a byte that is no card has place 0.
    static u8 SwitchToIndex(Card card);
    static Card SwitchToData(u8 index);
    static DeckHistogram SwitchToIndex(std::span<const Card> cards);
    static std::vector<Card> SwitchToData(const DeckHistogram& histogram, std::size_t maxCount);

    // The seat record: SeatRecord.cpp

    void SetUserCard(u16 chair, const CardList& cards);

    /// Adds the back cards to the chair's hand.
    void SetBackCard(u16 chair, const CardList& cards);
    void SetBanker(u16 chair);

    /// What each chair would hold as the landlord.
    void SetLandScoreCardData(const PerChair<CardList>& hands);
    void RemoveUserCardData(u16 chair, const CardList& cards);

    /// The sorted hands.
    const PerChair<CardList>& GetUserCards() const { return m_cbSeatCards; }
    u16 GetBanker() const { return m_wLandlordChair; }

    // Looking ahead: PlayOut.cpp

    /// Whether no opponent has a reply to `play`.
    bool IsLargestCard(u16 chair, const CardList& play) const;

    /// Whether `play` out of `hand` keeps the lead without wasting a bomb or a high card.
    bool VerifyOutCard(u16 chair, const CardList& play, const CardList& hand, bool leading) const;

    /// Whether the chair, starting with `play`, can keep the lead until its hand is empty. The search gives
    /// up after a fixed number of steps.
    bool TestOutAllCard(u16 chair, const CardList& play, bool leading);

    /// The same question for the given sorted hands, with no limit.
    bool _TestOutAllCard(u16 chair, const CardList& play, PerChair<CardList> hands, bool leading) const;

    // Choosing a play: LandlordStrategy.cpp, FarmerLeads.cpp and FarmerReplies.cpp, built from Strategy.h

    /// The automatic player's move for `meChair`: a lead when `turn` is empty, else a reply to `turn`, which
    /// `turnChair` played, or no cards for a pass. The proposal is not sorted.
    tagOutCardResult SearchOutCard(const CardList& hand, const CardList& turn, u16 turnChair, u16 meChair);

    /// The lead and the reply of the landlord, for sorted cards.
    tagOutCardResult BankerOutCard(const CardList& hand);
    tagOutCardResult BankerOutCard(const CardList& hand, u16 turnChair, const CardList& turn);

    /// Those of the farmer who plays before the landlord.
    tagOutCardResult UpsideOfBankerOutCard(const CardList& hand, u16 meChair);
    tagOutCardResult UpsideOfBankerOutCard(const CardList& hand, u16 turnChair, const CardList& turn);

    /// Those of the farmer who plays after the landlord.
    tagOutCardResult UndersideOfBankerOutCard(const CardList& hand, u16 meChair);
    tagOutCardResult UndersideOfBankerOutCard(const CardList& hand, u16 turnChair, const CardList& turn);

    /// The rows of `hands` that play against `chair`, in the order of play.
    CardLists<2> OpponentsOf(u16 chair, const PerChair<CardList>& hands) const;

    /// Whether `turnChair` is about to go out while the landlord has played only once.
    bool ThreatensAntiSpring(u16 turnChair) const;

    /// Whether the landlord is about to go out while neither farmer has played.
    bool ThreatensSpring() const;

private:
    bool IsLargestCard(u16 chair, const CardList& play, CardType type) const;

    /// The same for a play whose type and a hand whose values are known already, but not the whole hand.
    bool VerifyOutCard(u16 chair, const CardList& play, CardType type, const CardList& hand,
                       const ValueCounts& held, bool leading) const;

    /// Whether a play that nobody can answer, out of a hand that it does not empty, keeps bombs and high
    /// cards as the rules want.
    bool SparesHand(u16 chair, const CardList& play, CardType type, const CardList& hand,
                    const ValueCounts& held, bool leading) const;

    /// The verdict of the rules on keeping bombs whole; empty when they leave the play open.
    std::optional<bool> JudgeBombUse(u16 chair, const CardList& play, CardType type, const CardList& hand,
                                     const ValueCounts& held, bool leading) const;

    /// Counts the seat record again after a change of its hands or of the landlord.
    void CountSeats();

    PerChair<CardList> m_cbSeatCards;
    PerChair<ValueCounts> m_SeatCounts{}; ///< The seat record's hands by their values.
    PerChair<ReplyTops> m_ReplyTops;      ///< What each chair's opponents answer.
    PerChair<CardList> m_cbCallingCards;
    u16 m_wLandlordChair = kNoChair;
    /// Proposals made for the landlord in this hand; a person's plays do not count.
    u32 m_dwLandlordPlays = 0;
    tagStackHandCardInfo m_HandStack;
    PlayOutMemo m_PlayOutMemo; ///< Forgotten after each decision, so that a table between turns keeps little.
};

/// GetCardLogicValue of every byte, looked up where the searches ask for it most.
inline constexpr std::array<u8, 256> kLogicValues = [] {
    std::array<u8, 256> values{};
    for (std::size_t card = 0; card < values.size(); ++card) {
        values[card] = CGameLogic::GetCardLogicValue(static_cast<Card>(card));
    }
    return values;
}();

/// Short forms of the rules, for use in expressions.
constexpr u8 ValueOf(Card card) {
    return kLogicValues[card];
}

/// The value of the first card; 0 without one.
inline u8 TopOf(const CardList& cards) {
    return cards.empty() ? 0 : ValueOf(cards.front());
}

/// The value of the card that stands `above` places before the last one; 0 without one.
inline u8 BottomOf(const CardList& cards, std::size_t above = 0) {
    return above < cards.size() ? ValueOf(cards[cards.size() - 1 - above]) : 0;
}

inline CardList Sorted(CardList cards) {
    CGameLogic::SortCardList(cards);
    return cards;
}

inline CardList Without(CardList cards, const CardList& remove) {
    CGameLogic::RemoveCard(remove, cards);
    return cards;
}

/// The cards of one value, in their order.
CardList CardsOfValue(const CardList& cards, u8 value);

inline ValueCounts CountValues(const CardList& cards) {
    ValueCounts counts{};
    for (const Card card : cards) {
        ++counts[ValueOf(card)];
    }
    return counts;
}

inline bool HoldsValue(const CardList& cards, u8 value) {
    return std::ranges::find(cards, value, ValueOf) != cards.end();
}

/// The highest run of at least `shortest` consecutive values, up to the ace, that a sorted hand holds `width`
/// times each; `width` cards of every value in it.
CardList HighestRun(const CardList& hand, std::size_t width, std::size_t shortest);

/// Calls `visit` with the highest run, then with the highest of the cards left, and so on.
void ForEachRun(CardList hand, std::size_t width, std::size_t shortest, auto visit) {
    for (CardList run; !(run = HighestRun(hand, width, shortest)).empty(); hand = Without(hand, run)) {
        visit(run);
    }
}

/// Whether sorted cards begin with both jokers.
inline bool HasRocket(const CardList& cards) {
    return cards.size() >= 2 && cards[0] == kBigJoker && cards[1] == kSmallJoker;
}

/// Whether sorted cards can be played all at once.
inline bool IsOnePlay(const CardList& cards) {
    return CGameLogic::GetCardType(cards) != TYPE_DDZ_INVALID;
}

/// The same, but a four with wings does not count: it is better played as a bomb.
inline bool IsOneCleanPlay(const CardList& cards) {
    const CardType type = CGameLogic::GetCardType(cards);
    return type != TYPE_DDZ_INVALID && !IsFourWithWings(type);
}

/// Whether a two or a joker stands after the third card, where the wings of a candidate begin.
inline bool HasHighWings(const CardList& play) {
    return std::ranges::any_of(play.slice(3), [](Card card) { return ValueOf(card) > kAceValue; });
}

/// Calls `visit` with every stretch of adjacent cards of one value, as a span.
void ForEachGroup(const CardList& cards, auto visit) {
    for (const Card* first = cards.begin(); first != cards.end();) {
        const Card* last = first + 1;
        while (last != cards.end() && ValueOf(*last) == ValueOf(*first)) {
            ++last;
        }
        visit(std::span(first, last));
        first = last;
    }
}

} // namespace DDZ
