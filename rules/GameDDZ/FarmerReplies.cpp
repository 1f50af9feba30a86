/*
 * Chooses a farmer's reply to a play on the table, with one entry point for the seat before the
 * landlord and one for the seat after. Each builds a `Seat` and a `Turn` and runs steps in order
 * of urgency: bombs that win, finishing replies, then blocking or feeding steps. A step returns
 * nullopt to let the next one try, while an empty card list is a decision to pass and ends the
 * search. If no step decides, a partner's play is overtaken only when that is cheap, and a
 * landlord's play is met with an economical reply, a bomb or a pass.
 */
#include "rules/GameDDZ/Strategy.h"

namespace DDZ {

using namespace Strategy;

namespace {

// How many lone cards more than now a reply may leave. With 4 singles in hand, a reply that scores
// up to 7 is still acceptable.
constexpr u8 kFarmerReplyMargin = 3;
constexpr u8 kPartnerReplyMargin = 2;

bool LandlordPlayed(const Seat& seat, const Turn& turn) {
    return turn.chair == seat.logic.GetBanker();
}

bool GoesOutOn(const Turn& turn, const CardList& hand) {
    // The play to beat comes first and the whole hand second, so this holds only if the hand is
    // itself one play that beats the turn.
    return CGameLogic::CompareCard(turn.cards, hand);
}

Choice BombForOwnFinish(const Seat& seat, const Turn& turn) {
    const auto isOutbombed = [&](u8 four) {
        // The landlord's bombs are listed with the rocket first, so a rocket counts as higher than
        // any four.
        return TopOf(CGameLogic::GetAllBomCard(seat.Landlord())) >= four;
    };
    return FirstOf(
        [&] { return BombOut(seat, turn); },
        [&] { return LandlordPlayed(seat, turn) ? BombToFinish(seat, turn, isOutbombed) : Choice(); });
}

/// Takes the lead with a bomb in order to hand the partner its last single or pair.
Choice BombForPartner(const Seat& seat, const Turn& turn) {
    const CardType partnerType = CGameLogic::GetCardType(seat.Partner());
    const CardList bomb = turn.Bombs().Last();
    // The bomb is taken out first, so that its own cards are not counted as a pair to feed. The
    // lowest remaining pair must be a ten or lower; a partner down to a single needs no such test.
    const CardList pairs = CGameLogic::GetAllDoubleCard(Without(seat.hand, bomb));
    const bool canFeed = partnerType == TYPE_DDZ_SINGLE ||
                         (partnerType == TYPE_DDZ_PAIR && !pairs.empty() && BottomOf(pairs) < kJackValue);
    return canFeed ? IfAny(bomb) : Choice();
}

/// Whether a hand needs to lead one single at most, perhaps after a straight or a pair straight.
bool CanAvoidSingles(const CardList& hand) {
    const CandidateLists leads = CGameLogic::AnalyseOutCardType(hand);
    const auto leavesGroups = [&](const CardList& run) { return IsOfGroups(Without(hand, run)); };
    return IsOfGroups(hand) || std::ranges::any_of(leads[TYPE_DDZ_STRAIGHT], leavesGroups) ||
           std::ranges::any_of(leads[TYPE_DDZ_PAIR_STRAIGHT], leavesGroups);
}

/// Against the landlord's last card, a pair goes to the farmer who can go on without singles.
Choice AnswerPairBeforeLastCard(const Seat& seat, const Turn& turn) {
    if (seat.Landlord().size() != 1 || seat.hand.size() == 1 || turn.type != TYPE_DDZ_PAIR) {
        return std::nullopt;
    }
    if (IsOfGroups(seat.hand)) {
        const tagAnalyseResult groups = CGameLogic::AnalysebCardData(seat.hand);
        // Only the pairs group is searched, so no triple is split, and the last candidate is the
        // lowest that beats the turn. Without one, the lowest four is used.
        const CardList pair = CGameLogic::AnalyseOutCardType(groups.pairs, turn.cards)[TYPE_DDZ_PAIR].Last();
        if (const Choice choice = IfAny(pair.empty() ? groups.fours.last(4) : pair)) {
            return choice;
        }
    }
    return PassIf(!LandlordPlayed(seat, turn) && CanAvoidSingles(seat.Partner()));
}

/// Whether the partner's play will stand and the partner can then play out its hand.
bool PartnerPlaysOut(const Seat& seat, const Turn& turn) {
    // The landlord must neither go out on the play nor be able to top it; only then is it worth
    // testing whether one of the partner's leads empties its hand.
    if (LandlordPlayed(seat, turn) || GoesOutOn(turn, seat.Landlord()) ||
        !seat.logic.IsLargestCard(turn.chair, turn.cards)) {
        return false;
    }
    return std::ranges::any_of(CGameLogic::AnalyseOutCardType(turn.player), [&](const auto& leads) {
        return std::ranges::any_of(
            leads, [&](const CardList& lead) { return seat.logic.TestOutAllCard(turn.chair, lead, true); });
    });
}

/// The replies that end the hand for either farmer. With `mayWait` the seat leaves the turn to a partner who
/// can go out on it.
Choice FinishingReply(const Seat& seat, const Turn& turn, bool mayWait) {
    // Going out at once comes before every step that might pass, because a pass here would give
    // away a won hand.
    if (IsOneCleanPlay(seat.hand) && GoesOutOn(turn, seat.hand)) {
        return seat.hand;
    }
    return FirstOf([&] { return AnswerPairBeforeLastCard(seat, turn); },
                   [&] { return PassIf(PartnerPlaysOut(seat, turn)); },
                   [&] { return PassIf(mayWait && GoesOutOn(turn, seat.Partner())); },
                   [&] { return FinishSearch(seat, turn.replies, false); });
}

/// The best-scoring reply that is not below `landlordsTop`.
CardList BlockingReply(const Seat& seat, const Turn& turn, u8 landlordsTop) {
    // The fallback for when even the highest reply is below `landlordsTop`: the highest single,
    // but the lowest play of another type. The caller makes sure that there is a reply.
    CardList best = turn.type == TYPE_DDZ_SINGLE ? turn.InKind().First() : turn.InKind().Last();
    std::optional<u8> bestScore;
    for (const CardList& play : turn.InKind()) {
        if (TopOf(play) < landlordsTop) {
            break;
        }
        // Replies run from high to low and a tie replaces the earlier one, so the lowest of
        // equally good blockers wins. If the landlord's top is a queen and A, K and J are on
        // offer, J ends the loop and K beats A on equal scores.
        if (const u8 score = seat.ScoreOf(play); !bestScore || score <= *bestScore) {
            best = play;
            bestScore = score;
        }
    }
    return best;
}

/// Keeps a landlord with few cards out of the trick.
Choice BlockShortLandlord(const Seat& seat, const Turn& turn) {
    if (seat.Landlord().size() > kShortHand) {
        return std::nullopt;
    }
    const u8 landlordsTop = TopOf(CGameLogic::AnalyseOutCardType(seat.Landlord())[turn.type].First());
    // The landlord cannot top the partner's play in kind, so the trick is left to the partner
    // unless the best reply empties this hand.
    if (!LandlordPlayed(seat, turn) && landlordsTop <= turn.top) {
        return seat.IsWholeHand(turn.InKind().First()) ? turn.InKind().First() : CardList{};
    }
    // Leaves the decision to later steps when there is nothing to block with in kind, or when the
    // partner's play is already a queen or higher.
    if (turn.InKind().empty() || turn.type == TYPE_DDZ_BOMB ||
        (!LandlordPlayed(seat, turn) && turn.top > kJackValue)) {
        return std::nullopt;
    }
    return BlockingReply(seat, turn, landlordsTop);
}

/// The lowest lone card that beats a single and holds down the landlord's low ones.
Choice HoldDownSingles(const Seat& seat, const Turn& turn, const CardList& landlordSingles) {
    const u8 threshold = SinglesThreshold(landlordSingles);
    if (turn.type != TYPE_DDZ_SINGLE || threshold == 0) {
        return std::nullopt;
    }
    Choice lowest;
    // Singles run from high to low, so the last match is the lowest. If the landlord's lone cards
    // are K, 8 and 5, the threshold is 8, and against a 6 the lone cards Q, 9 and 7 give the 9.
    for (const Card card : seat.singles) {
        if (!isJoker(card) && ValueOf(card) > turn.top && ValueOf(card) >= threshold) {
            lowest = CardList{card};
        }
    }
    return lowest;
}

/// Whether a reply to the partner is cheap enough to be worth overtaking it.
bool IsCheapRide(const Seat& seat, const Turn& turn, const Slots& slots, const Slots::Entry& entry) {
    const u8 top = TopOf(entry.play);
    const std::size_t ownScore = seat.singles.size();
    // A short hand takes only the best score, and spends a joker only on a play below a two. A
    // hand of exactly `kShortHand` cards fails both branches and is left to the fallback in
    // `RideOnPartner`.
    if (seat.hand.size() < kShortHand) {
        return entry.score <= ownScore + kFarmerReplyMargin && entry.score == slots.Best().score &&
               (top <= kTwoValue || turn.top < kTwoValue);
    }
    // A reply that leaves fewer singles may go up to a king, any other only up to a jack. With 4
    // singles, a score of 3 permits the king and a score of 5 does not.
    return seat.hand.size() > kShortHand && entry.score <= ownScore + kPartnerReplyMargin &&
           slots.IsNearBest(entry, turn.type) && top < (entry.score < ownScore ? kAceValue : kQueenValue) &&
           (!HasHighWings(entry.play) || seat.IsWholeHand(entry.play));
}

/// The reply to the partner's play. A single that improves the hand also rides if it holds down
/// `landlordSingles`.
CardList RideOnPartner(const Seat& seat, const Turn& turn, const CardList& landlordSingles = {}) {
    // A partner who can finish with one play must keep the lead, and a partner's bomb is not
    // topped.
    if (IsOnePlay(turn.player) || IsBombOrRocket(turn.type)) {
        return {};
    }
    // Needs the landlord's lone cards, so it stays off for a caller that passes none. It applies
    // only while the landlord holds a card above the partner's single.
    const bool guardsSingles = turn.type == TYPE_DDZ_SINGLE && !landlordSingles.empty() &&
                               turn.top < kAceValue && TopOf(seat.Landlord()) > turn.top;
    const Slots slots(seat, turn.InKind());
    Choice choice;
    for (const Slots::Entry& entry : slots) {
        const u8 top = TopOf(entry.play);
        const bool isSpare = entry.play.size() <= 2 || top < kSevenValue || entry.play.size() > kShortHand;
        const bool guards =
            guardsSingles && top >= SinglesThreshold(landlordSingles) && entry.score < seat.singles.size();
        // A guarding single replaces the current choice whatever its height; other replies replace
        // it only when they are lower.
        if (guards ||
            (isSpare && (!choice || top < TopOf(*choice)) && IsCheapRide(seat, turn, slots, entry))) {
            choice = entry.play;
        }
    }
    // With few cards left, the best-scoring reply is played even though no entry passed the tests,
    // as long as it costs no two or joker.
    const bool ridesAnyway = seat.hand.size() <= kShortHand && TopOf(slots.Best().play) < kTwoValue;
    return choice.value_or(ridesAnyway ? slots.Best().play : CardList{});
}

CardList BombLandlordOrPass(const Seat& seat, const Turn& turn) {
    return BombOrPass(seat, turn, TopOf(seat.Landlord()), seat.logic.ThreatensSpring());
}

} // namespace

tagOutCardResult CGameLogic::UpsideOfBankerOutCard(const CardList& hand, u16 turnChair,
                                                   const CardList& turnCards) {
    // This seat plays just before the landlord, so whatever it lets stand is what the landlord has
    // to beat next.
    const Seat seat(*this, previousChair(m_wLandlordChair), hand);
    const Turn turn(seat, turnChair, turnCards);
    // Everyone is down to singles and the landlord has one card. The highest card goes on top of
    // the partner's to make the landlord's last card as hard to play as possible.
    if (seat.Landlord().size() == 1 && !LandlordPlayed(seat, turn) && turn.type == TYPE_DDZ_SINGLE &&
        seat.IsWholeHand(seat.singles) && TopOf(turn.player) > turn.top && TopOf(hand) > turn.top) {
        return hand.first(1);
    }
    const CardList landlordSingles = LoneCards(seat.Landlord());
    // Waiting for the partner is allowed only if the landlord cannot go out on the turn, because
    // the landlord plays before the partner does.
    if (const Choice choice =
            FirstOf([&] { return BombForOwnFinish(seat, turn); },
                    [&] { return FinishingReply(seat, turn, !GoesOutOn(turn, seat.Landlord())); },
                    [&] { return BlockShortLandlord(seat, turn); },
                    [&] { return HoldDownSingles(seat, turn, landlordSingles); })) {
        return *choice;
    }
    if (!LandlordPlayed(seat, turn)) {
        return RideOnPartner(seat, turn, landlordSingles);
    }
    // The argument of `value_or` is evaluated first, so the bomb decision is worked out even when
    // an economical reply exists.
    return EconomicalReply(seat, turn, Slots(seat, turn.InKind()), kFarmerReplyMargin)
        .value_or(BombLandlordOrPass(seat, turn));
}

tagOutCardResult CGameLogic::UndersideOfBankerOutCard(const CardList& hand, u16 turnChair,
                                                      const CardList& turnCards) {
    const Seat seat(*this, nextChair(m_wLandlordChair), hand);
    const Turn turn(seat, turnChair, turnCards);
    // The partner plays directly after this seat, so it can be fed with a bomb, and waiting for it
    // carries no risk of the landlord going first.
    if (const Choice choice = FirstOf([&] { return BombForOwnFinish(seat, turn); }, //
                                      [&] { return BombForPartner(seat, turn); },
                                      [&] { return FinishingReply(seat, turn, true); })) {
        return *choice;
    }
    if (!LandlordPlayed(seat, turn)) {
        return RideOnPartner(seat, turn);
    }
    if (const Slots slots(seat, turn.InKind()); !slots.empty()) {
        if (const Choice choice = EconomicalReply(seat, turn, slots, kFarmerReplyMargin)) {
            return *choice;
        }
        // No reply was economical, but the landlord is short of cards and the partner cannot
        // answer in kind, so this seat has to spend its best one.
        if (seat.Landlord().size() < kShortHand &&
            AnalyseOutCardType(seat.Partner(), turnCards)[turn.type].empty()) {
            return slots.Best().play;
        }
    }
    return BombLandlordOrPass(seat, turn);
}

} // namespace DDZ
