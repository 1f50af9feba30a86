#include "rules/GameDDZ/Strategy.h"

namespace DDZ::Strategy {
namespace {

/// With at most this many cards a hand is close enough to its end to spend its best ones.
constexpr std::size_t kEndgameCards = 4;

/// Whether the turn's player keeps something higher than the turn.
bool PlayerHoldsBack(const Turn& turn) {
    return turn.top < TopOf(turn.player);
}

/// Whether `play` spends twos or jokers too early: as a group on a low turn, or as wings.
bool IsWasteful(const Seat& seat, const Turn& turn, const CardList& play) {
    const bool isEarly = turn.player.size() >= kEndgameCards && seat.hand.size() > kEndgameCards;
    const bool overshoots =
        play.size() >= 2 && TopOf(play) > kAceValue && turn.top <= kQueenValue && PlayerHoldsBack(turn);
    return !seat.IsWholeHand(play) && ((isEarly && overshoots) || HasHighWings(play));
}

/// Whether the hand does better to bomb than to split its rocket for a reply with that score.
bool KeepsRocketWhole(const CardList& hand, u8 score) {
    const CardList rest = hand.slice(2);
    return IsOnePlay(rest) || (rest.size() <= kEndgameCards && TopOf(rest) > kKingValue) ||
           (score < 2 && TopOf(rest) > kTenValue);
}

Choice LowestGoodReply(const Seat& seat, const Turn& turn, const Slots& slots, u8 margin) {
    const Slots::Entry* lowest = nullptr;
    for (const Slots::Entry& entry : slots) {
        if (entry.score <= seat.singles.size() + margin && slots.IsNearBest(entry, turn.type) &&
            (!lowest || TopOf(entry.play) < TopOf(lowest->play)) && !IsWasteful(seat, turn, entry.play)) {
            lowest = &entry;
        }
    }
    if (!lowest) {
        return std::nullopt;
    }
    if (isJoker(lowest->play.front())) {
        if (HasRocket(seat.hand) && KeepsRocketWhole(seat.hand, lowest->score)) {
            return turn.Bombs().Last();
        }
        if (PlayerHoldsBack(turn) && turn.top < kTwoValue && seat.hand.size() > kShortHand) {
            return std::nullopt;
        }
    }
    return lowest->play;
}

/// The lowest two or joker that beats a single, unless its player has many cards and the next higher one.
Choice HighSingle(const Turn& turn) {
    if (turn.type != TYPE_DDZ_SINGLE ||
        (turn.top != kAceValue && turn.top + 1 == TopOf(turn.player) && turn.player.size() > kShortHand)) {
        return std::nullopt;
    }
    Choice lowest;
    for (const CardList& single : turn.InKind()) {
        if (TopOf(single) > kAceValue) {
            lowest = single;
        }
    }
    return lowest;
}

} // namespace

Choice BombOut(const Seat& seat, const Turn& turn) {
    const CardList bomb = turn.Bombs().First();
    // Against a bomb or the rocket the reply lists hold only higher bombs, so the last test always holds.
    const bool outranksTurn = !IsBombOrRocket(turn.type) || TopOf(bomb) > turn.top;
    if ((seat.IsWholeHand(bomb) && outranksTurn) || (HasRocket(bomb) && IsOneCleanPlay(seat.hand.slice(2)))) {
        return bomb;
    }
    return std::nullopt;
}

Choice BombToFinish(const Seat& seat, const Turn& turn, const std::function<bool(u8)>& isOutbombed) {
    const CardList bomb = turn.Bombs().First();
    const CardList rest = Without(seat.hand, CGameLogic::GetAllBomCard(seat.hand));
    const bool restFollows =
        IsOnePlay(rest) || (rest.size() == 2 && TopOf(rest) > seat.OpponentsTop() && turn.InKind().empty());
    if (bomb.empty() || !restFollows) {
        return std::nullopt;
    }
    if (!HasRocket(bomb) && CGameLogic::CompareCard(turn.cards, rest) && isOutbombed(TopOf(bomb))) {
        return std::nullopt;
    }
    return bomb;
}

Choice EconomicalReply(const Seat& seat, const Turn& turn, const Slots& slots, u8 margin) {
    return FirstOf([&] { return LowestGoodReply(seat, turn, slots, margin); },
                   [&] { return HighSingle(turn); });
}

CardList BombOrPass(const Seat& seat, const Turn& turn, u8 rivalTop, bool urgent) {
    const CardList bomb = turn.Bombs().Last();
    if (bomb.empty() || urgent) {
        return bomb;
    }
    const CardList rest = Without(seat.hand, bomb);
    const u8 score = seat.ScoreOf(bomb);
    const CardType threat = CGameLogic::GetCardType(turn.player);
    const bool playerHasOneLowPlay =
        threat != TYPE_DDZ_INVALID && threat <= TYPE_DDZ_TRIPLE_WITH_PAIR && TopOf(turn.player) < kTwoValue;

    const bool pays = IsOnePlay(rest) || (score == 0 && TopOf(rest) > rivalTop) ||
                      (playerHasOneLowPlay && score < 2 && TopOf(rest) >= seat.OpponentsTop()) ||
                      (rest.size() <= kEndgameCards && TopOf(rest) != TopOf(bomb) &&
                       TopOf(rest) > std::max(TopOf(turn.player), kAceValue)) ||
                      (turn.player.size() == 1 && IsOfGroups(rest));
    return pays ? bomb : CardList{};
}

} // namespace DDZ::Strategy
