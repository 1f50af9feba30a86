/*
 * Drives the hand as a state machine on m_state. A move enters through play(), is checked against
 * the offers and changes the table; advance() then takes the next step once no pause runs and no
 * chair is awaited. A discard or an added kong becomes the open tile, rivals answer their offers,
 * and resolveClaims() turns the answers into a win, a meld or the next draw. Pauses are host
 * timers that call advance() again when they end.
 */
#include "servers/mahjong/Hand.h"

#include "protocol/mahjong/Records.h"

namespace servers::mahjong {
namespace {

/// What the other seats are told that a player drew.
constexpr Tile kDummyTile = tileOf(kSuits - 1, 1);

// Widens the scores for the messages; a factor of -1 takes a change back, so 3, -1, -1, -1 becomes
// -3, 1, 1, 1.
PerSeat<i64> scaled(const PerSeat<i32>& changes, i64 factor) {
    PerSeat<i64> result{};
    std::ranges::transform(changes, result.begin(), [=](i32 change) { return change * factor; });
    return result;
}

} // namespace

// The host and the judge are kept by reference and must outlive the hand.
Hand::Hand(TableHost& host, const Judge& judge, std::function<void()> onResume)
    : m_host(host), m_judge(judge), m_onResume(std::move(onResume)) {}

Hand::Verdict Hand::play(u16 chair, const CMD_C_OutCard& move) {
    if (m_state.phase == Phase::Free) {
        return Verdict::Ignored;
    }
    Seat& seat = m_state.seats[chair];
    if (chair != m_state.current || seat.hand[indexOf(move.tile)] == 0) {
        return Verdict::Refused;
    }
    --seat.hand[indexOf(move.tile)];
    // Ends the seat's claim to a first-turn win in Judge::timingRights().
    seat.hasDiscarded = true;
    // Clears the current chair before the tile is opened, so that from here on only rivals with an
    // offer are waited for. An unanswered win or kong offer of the discarder lapses with it.
    endTurn();

    const CMD_S_OutCard discard{chair, move.tile};
    m_host.record(enRecord_out_card, discard);
    broadcast(discard);
    openTile({.provider = chair, .tile = move.tile});
    // Runs even when no rival got an offer; the timer's advance() then passes the turn. Answers
    // given meanwhile are kept until it ends.
    pause(m_host.discardPause());
    return Verdict::Accepted;
}

Hand::Verdict Hand::play(u16 chair, const CMD_C_OperateCard& move) {
    if (m_state.phase != Phase::Play || !m_state.awaits(chair)) {
        return Verdict::Ignored;
    }
    return chair == m_state.current ? actOnOwnTurn(chair, move) : answerClaim(chair, move);
}

Hand::Verdict Hand::actOnOwnTurn(u16 chair, const CMD_C_OperateCard& move) {
    // Declining on one's own turn changes nothing: the chair still owes a discard.
    if (move.action == ACTION_NONE) {
        return Verdict::Ignored;
    }
    // Several kongs may be open at once, while the offer carries just the drawn tile, so the named
    // tile is looked up among the choices.
    if (move.action == ACTION_GANG && m_judge.kongChoices(m_state).contains(move.tile)) {
        kong(chair, move.tile);
        return Verdict::Accepted;
    }
    if (move.action != ACTION_CHI_HU || !(m_state.seats[chair].offer.mask & ACTION_CHI_HU)) {
        return Verdict::Refused;
    }
    // Must precede endTurn(), which forgets the current chair and the drawn tile that mark this as
    // a self-drawn win.
    win(chair);
    endTurn();
    if (game().playsOn) {
        pause(m_host.winPause(), [this, chair] { passTurnFrom(chair); });
    } else {
        finish();
    }
    return Verdict::Accepted;
}

Hand::Verdict Hand::answerClaim(u16 chair, const CMD_C_OperateCard& move) {
    Seat& seat = m_state.seats[chair];
    // An answer to an earlier tile: a late pass does no harm, a late claim is refused.
    if (move.tile != seat.offer.tile) {
        return move.action == ACTION_NONE ? Verdict::Ignored : Verdict::Refused;
    }
    // Judged by the offer as it was first made: a peng may have been on its way when another seat won.
    const u8 offered = m_judge.offerFor(m_state, chair).mask;
    // One action at most, and one that was offered; a pass has no bits and gets through.
    if (std::popcount(move.action) > 1 || (move.action & ~offered) != 0) {
        return Verdict::Refused;
    }
    seat.offer = {};
    seat.claim = move.action;
    if (move.action == ACTION_CHI_HU) {
        // Nothing but another win can stand beside a win, so seats left without one are no longer
        // waited for. A peng that still gets in is dropped by resolveClaims().
        for (Seat& other : m_state.seats) {
            other.offer.mask &= ACTION_CHI_HU;
        }
        if (game().playsOn) {
            win(chair);
            pause(m_host.winPause());
        }
    }
    advance();
    return Verdict::Accepted;
}

// The tile is set first because Judge::offerFor() reads it from the state.
void Hand::openTile(const OpenTile& open) {
    m_state.open = open;
    for (const u16 rival : m_state.rivalsOf(open.provider)) {
        if (const Offer offer = m_judge.offerFor(m_state, rival); offer.mask != ACTION_NONE) {
            m_state.seats[rival].offer = offer;
            send(rival, CMD_S_OperateNotify{offer});
        }
    }
}

void Hand::resolveClaims() {
    std::optional<u16> melder;
    u8 meldKind = ACTION_NONE;
    // A seat that won at once in answerClaim() has left the rivals, so its stored claim is not
    // scored twice. At most one rival can meld: of the three other copies a peng needs two.
    for (const u16 rival : m_state.rivalsOf(m_state.open->provider)) {
        const u8 claim = std::exchange(m_state.seats[rival].claim, ACTION_NONE);
        if (claim == ACTION_CHI_HU) {
            win(rival); // Only where the first win ends the hand do the winners wait for each other.
        } else if (claim != ACTION_NONE) {
            melder = rival;
            meldKind = claim;
        }
    }

    // Copied after the wins have marked it, since the steps below reset the original.
    const OpenTile open = *m_state.open;
    if (open.isWon) {
        // The won tile is in a winner's hand and goes to no river. Play goes on from the winner
        // recorded last.
        m_state.open.reset();
        passTurnFrom(m_state.wins.back().winner);
    } else if (meldKind == ACTION_GANG) {
        kong(*melder, open.tile);
    } else if (meldKind == ACTION_PENG) {
        peng(*melder);
    } else if (open.completesKong) {
        // Nobody robbed the added kong, so its owner now gets the replacement draw that kong()
        // held back.
        draw(open.provider, true);
    } else {
        passTurnFrom(open.provider);
    }
}

void Hand::passTurnFrom(u16 chair) {
    // Where play goes on, the hand ends when one seat is left: three wins among four.
    const std::size_t winsToEnd = game().playsOn ? game().seats() - 1U : 1U;
    if (m_state.wins.size() >= winsToEnd || m_state.wall.empty()) {
        finish();
    } else {
        draw(m_state.rivalsOf(chair).front(), false);
    }
}

// Needs a tile in the wall. passTurnFrom() checks that, and the judge offers no kong on an empty
// wall.
void Hand::draw(u16 chair, bool followsKong) {
    // Nobody took the discard, so it moves to its river; this has to happen before the open tile
    // is reset.
    if (const auto discard = m_state.waitingDiscard()) {
        m_state.seats[discard->chair].river.push_back(discard->tile);
    }
    m_state.open.reset();
    m_state.followsKong = followsKong;
    m_state.current = chair;
    m_state.drawn = m_state.wall.front();
    m_state.wall.pop_front();

    Seat& seat = m_state.seats[chair];
    ++seat.hand[indexOf(m_state.drawn)];
    // Comes after the tile is in the hand and noted as drawn, because the judge takes it out again
    // to test for a win.
    seat.offer = m_judge.offerFor(m_state, chair);
    m_host.record(enRecord_send_card, RecordedDraw{chair, m_state.drawn});
    announceTurn(m_state.drawn);
}

void Hand::announceTurn(Tile drawn) {
    const Offer own{m_state.seats[m_state.current].offer.mask, drawn};
    const Offer hidden{ACTION_NONE, drawn != kNoTile ? kDummyTile : kNoTile};
    for (u16 chair = 0; chair < game().seats(); ++chair) {
        send(chair, CMD_S_SendCard{chair == m_state.current ? own : hidden, m_state.current});
    }
}

// Needs a current chair, whose seat it looks up.
void Hand::endTurn() {
    m_host.cancel(std::exchange(m_pause, 0)); // A banker may move before its turn is announced.
    m_state.seats[m_state.current].offer = {};
    m_state.current = kNoChair;
    m_state.drawn = kNoTile;
}

void Hand::peng(u16 chair) {
    const OpenTile taken = *std::exchange(m_state.open, std::nullopt);
    Seat& seat = m_state.seats[chair];
    u8& held = seat.hand[indexOf(taken.tile)];
    held -= kMeldSize - 1;
    // With three in hand one stays behind. It is remembered because some dialects bar adding it to
    // this peng later.
    if (held > 0) {
        seat.heldPengTiles.push_back(taken.tile);
    }
    seat.melds.push_back({ACTION_PENG, taken.tile, true, taken.provider});
    // The turn starts without a draw, so no kong can be made before the discard.
    m_state.current = chair;
    m_state.followsKong = false;
    announceMeld({chair, taken.provider, ACTION_PENG, taken.tile});
}

void Hand::kong(u16 chair, Tile tile) {
    Seat& seat = m_state.seats[chair];
    tagWeaveItem* const grown = seat.findPeng(tile);
    // On a chair's own turn no tile is open, which tells a claimed kong from the other two kinds.
    const KongKind kind = m_state.open ? KongKind::FromDiscard
                          : grown      ? KongKind::Added
                                       : KongKind::Concealed;
    const Kong& scored = m_state.kongs.emplace_back(scoreKong(m_state, m_judge, chair, kind));
    const tagWeaveItem meld{ACTION_GANG, tile, kind != KongKind::Concealed, scored.feeder.value_or(chair)};
    if (grown) {
        *grown = meld;
    } else {
        seat.melds.push_back(meld);
    }
    seat.hand[indexOf(tile)] = 0;
    // A claimed kong comes after the discarder's turn has ended, when there is no current chair
    // left to clear.
    if (kind != KongKind::FromDiscard) {
        endTurn();
    }
    m_state.open.reset();

    announceMeld({chair, meld.provider, ACTION_GANG, tile});
    if (game().scoresKongs) {
        broadcast(CMD_S_GangScore{scaled(scored.changes, 1)});
        if (grown) {
            openTile({.provider = chair, .tile = tile, .completesKong = true});
        }
    }
    // If a rival may rob the kong, the replacement draw waits for resolveClaims().
    if (!m_state.awaitsAnyone()) {
        draw(chair, true);
    }
}

// Turns the robbed kong back into a peng and reverses its payment. No kong can have followed while
// the tile was open, so it is the last in the list.
void Hand::takeBackKong() {
    const OpenTile& robbed = *m_state.open;
    MeldList& melds = m_state.seats[robbed.provider].melds;
    const auto meld = std::ranges::find(melds, robbed.tile, &tagWeaveItem::centre);
    meld->kind = ACTION_PENG;

    const CMD_S_BackGangWeave back{robbed.provider, static_cast<u8>(meld - melds.begin())};
    m_host.record(enRecord_back_gang_weave, back);
    broadcast(back);
    broadcast(CMD_S_BackGangScore{scaled(m_state.kongs.back().changes, -1)});
    m_state.kongs.pop_back();
}

void Hand::win(u16 chair) {
    // Scored before the kong is taken back and the tile changes hands, as both alter the state it
    // is given.
    const CMD_S_UserChiHu result = scoreWin(m_state, m_judge, chair);
    Seat& seat = m_state.seats[chair];
    if (m_state.open) {
        // With several robbers, the first win takes the kong back; the mark keeps a second from
        // removing another.
        if (m_state.open->completesKong && !m_state.open->isWon) {
            takeBackKong();
        }
        m_state.open->isWon = true;
        // A claimed tile joins the hand here; a self-drawn one is already in it.
        ++seat.hand[indexOf(result.tile)];
    }
    seat.hasWon = true;
    m_state.wins.push_back(result);
    m_host.record(enRecord_user_option_result,
                  CMD_S_OperateResult{chair, result.provider, ACTION_CHI_HU, result.tile});
    if (game().playsOn) {
        broadcast(result);
    }
}

void Hand::announceMeld(const CMD_S_OperateResult& meld) {
    m_host.record(enRecord_user_option_result, meld);
    broadcast(meld);
}

void Hand::finish() {
    // From here on discards and claims are ignored and no chair is awaited.
    m_state.phase = Phase::Free;
    CMD_S_GameEnd end = settle(m_state, m_judge);
    end.isLastHand = m_host.isLastHand();
    PerSeat<i32> scores{};
    std::ranges::copy(end.scores, scores.begin());
    m_host.finishHand(scores, {*game().subOf(Message::GameEnd), protocol::encode(end, game().limits())});
}

void Hand::advance() {
    if (isPaused() || m_state.awaitsAnyone()) {
        return;
    }
    if (m_state.phase == Phase::Swap) {
        finishSwap();
    } else if (m_state.phase == Phase::MissingSuit) {
        finishMissingSuits();
    } else if (m_state.phase == Phase::Play) {
        // With no current chair and no offer left, the turn has ended on an open tile, which
        // resolveClaims() relies on.
        resolveClaims();
    }
}

void Hand::pause(Seconds delay, std::function<void()> then) {
    m_host.cancel(m_pause);
    m_pause = m_host.after(delay, [this, then = std::move(then)] {
        // Cleared first, so that advance() is not held up and a pause started by the follow-up is
        // kept.
        m_pause = 0;
        if (then) {
            then();
        }
        advance();
        m_onResume();
    });
}

} // namespace servers::mahjong
