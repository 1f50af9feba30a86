/*
 * Turns kongs, wins and the end of a hand into points. Kong payments stay in each Kong's changes
 * and win payments in winScores, so that a kong's income can still be returned or passed on later.
 * settle adds the two together and then, in games that charge for it, makes the seats that are not
 * ready pay.
 */
#include "servers/mahjong/Scoring.h"

namespace servers::mahjong {
namespace {

constexpr i32 kKongPrice = 2;
constexpr i32 kAddedKongPrice = 1;

void pay(auto& scores, u16 payer, u16 payee, i32 points) {
    scores[payer] -= points;
    scores[payee] += points;
}

// Each fan doubles the points up to the cap: with a cap of 4, 3 fans give 8 points and 6 fans give
// 16.
i32 pointsFor(int fan, const Judge& judge) {
    return 1 << std::min(fan, judge.fanCap());
}

/// The one seat that pays for the win, if it does not count as self-drawn.
std::optional<u16> solePayer(const HandState& state, const Judge& judge) {
    if (state.open) {
        return state.open->provider;
    }
    const bool feederPays =
        judge.game().scoresKongs && state.followsKong && !(judge.rules() & RULE_DIANGANG_ZIMO);
    // Only a kong made from a discard has a feeder. After any other kong this is empty, and all
    // rivals pay.
    return feederPays ? state.kongs.back().feeder : std::nullopt;
}

/// What a waiting seat would get for its best winning tile; 0 when it is not ready.
i32 bestWait(const Seat& seat, const Judge& judge) {
    // Even a win without fans is worth 1 point, so 0 can stand for a seat that is not ready.
    i32 best = 0;
    for (const Tile tile : judge.winningTiles(seat)) {
        best = std::max(best, pointsFor(judge.appraise(seat, tile)->fan, judge));
    }
    return best;
}

// An empty missingSuit equals no suit, so in a game without one this is false.
bool holdsMissingSuit(const Seat& seat, const Judge& judge) {
    return std::ranges::any_of(judge.logic().SwitchToCardData(seat.hand),
                               [&](Tile tile) { return suitOf(tile) == seat.missingSuit; });
}

/// A seat that is not ready gives back its kongs' income and pays the others still in the hand: as a flower
/// pig the cap to all who are none, otherwise its best wait to each that is ready.
void chargeIfNotReady(CMD_S_GameEnd& end, const HandState& state, const Judge& judge, u16 chair) {
    const std::vector<u16> rivals = state.rivalsOf(chair);
    if (state.seats[chair].hasWon || rivals.empty() || bestWait(state.seats[chair], judge) > 0) {
        return;
    }
    for (const Kong& kong : state.kongs) {
        if (kong.owner == chair && !kong.isHandedOver) {
            // Subtracting the changes undoes the payment for every seat: an owner who got 2 from
            // each of three rivals loses 6, and each rival regains 2. A kong that was handed over
            // is skipped, since its income went to a winner.
            std::ranges::transform(end.scores, kong.changes, end.scores.begin(), std::minus{});
        }
    }
    const bool isPig = holdsMissingSuit(state.seats[chair], judge);
    (isPig ? end.huaZhu : end.daJiao)[chair] = true;
    // A rival that holds its own missing suit gets nothing, and one that is not ready has a best
    // wait of 0.
    for (const u16 rival : rivals) {
        if (!holdsMissingSuit(state.seats[rival], judge)) {
            pay(end.scores, chair, rival,
                isPig ? pointsFor(judge.fanCap(), judge) : bestWait(state.seats[rival], judge));
        }
    }
}

} // namespace

// FromDiscard needs the open tile, whose provider pays alone. In a game that does not score kongs
// the changes stay zero, but the feeder is still kept for the count in settle.
Kong scoreKong(const HandState& state, const Judge& judge, u16 owner, KongKind kind) {
    Kong kong{.owner = owner};
    if (kind == KongKind::FromDiscard) {
        kong.feeder = state.open->provider;
    }
    if (judge.game().scoresKongs) {
        for (const u16 payer : kong.feeder ? std::vector{*kong.feeder} : state.rivalsOf(owner)) {
            pay(kong.changes, payer, owner, kind == KongKind::Added ? kAddedKongPrice : kKongPrice);
        }
    }
    return kong;
}

// The win must be valid, as the appraisal is dereferenced unchecked.
CMD_S_UserChiHu scoreWin(HandState& state, const Judge& judge, u16 chair) {
    const Appraisal win = *judge.appraiseWin(state, chair);
    const std::optional<u16> payer = solePayer(state, judge);
    const bool addsPoint = !payer && (judge.rules() & RULE_ZIMO_JIADI);
    // When all rivals pay, the bonus is either a fan or a point. With 2 fans and a cap of 4, each
    // pays 8 with the extra fan, or 4 + 1 = 5 under RULE_ZIMO_JIADI.
    const int fan = std::min(win.fan + (!payer && !addsPoint ? 1 : 0), judge.fanCap());
    for (const u16 each : payer ? std::vector{*payer} : state.rivalsOf(chair)) {
        pay(state.winScores, each, chair, pointsFor(fan, judge) + (addsPoint ? 1 : 0));
    }

    if (judge.handsKongsOver() && (win.rights & CHIHU_GANGSHANGPAO) && !state.kongs.back().isHandedOver) {
        Kong& kong = state.kongs.back();
        pay(state.winScores, kong.owner, chair, kong.changes[kong.owner]);
        // Keeps a second winner on the same discard from collecting this income again, and
        // chargeIfNotReady from refunding it.
        kong.isHandedOver = true;
    }

    state.seats[chair].genCount = win.genCount;
    return {.winner = chair,
            .provider = state.open ? state.open->provider : chair,
            .tile = state.open ? state.open->tile : state.drawn,
            .rights = win.rights,
            .fan = static_cast<u16>(fan),
            .kind = state.open ? ACTION_CHI_HU : ACTION_ZI_MO};
}

CMD_S_GameEnd settle(const HandState& state, const Judge& judge) {
    CMD_S_GameEnd end{.wins = state.wins};
    std::ranges::transform(state.kongScores(), state.winScores, end.scores.begin(), std::plus{});
    for (u16 chair = 0; chair < state.chairCount(); ++chair) {
        end.hands[chair] = judge.logic().SwitchToCardData(state.seats[chair].hand);
        end.genCounts[chair] = state.seats[chair].genCount;
        end.kongsFed[chair] =
            static_cast<i32>(std::ranges::count(state.kongs, std::optional(chair), &Kong::feeder));
        if (judge.game().chargesNotReady) {
            chargeIfNotReady(end, state, judge, chair);
        }
    }
    // Copied after the loop, so that it includes the charges.
    end.otherScores = end.scores;
    return end;
}

} // namespace servers::mahjong
