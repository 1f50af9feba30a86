/*
 * Carries a hand through play: a server message is decoded, tried on HandState and, once accepted,
 * drawn through TableView, so that a refused message leaves state and view as they were. The
 * player's own discard goes the other way: it is applied and drawn at once, then sent, and the
 * server's echo of it is only noted. The pending offer links the handlers: whatever shows the
 * action bar stores tile and mask, and an answer, a discard, a meld or a win clears or trims them.
 * m_wCurrentChair tells an offer in the own turn from a claim on another seat's tile.
 */
#include "Classes/Mahjong/HandFlow.h"

#include "Classes/Mahjong/View/Sounds.h"
#include "Classes/ThirdParty/ThirdPartyManager.h"

namespace Mahjong {
namespace {

/// The blink of each game goes on from table to table.
bool NextBlink(u16 kind) {
    // A kind not met before starts as false, so its first call returns true, the next one false,
    // and so on.
    static std::map<u16, bool> lit;
    return lit[kind] = !lit[kind];
}

} // namespace

// The own hand calls back into this object when the player lets a tile go, and the result of
// OnOutCard tells it whether the discard was accepted.
HandFlow::HandFlow(const Parts& parts)
    : m_variant(parts.variant),
      m_frame(parts.frame),
      m_view(parts.view),
      m_bar(parts.bar),
      m_choices(parts.choices),
      m_state(parts.variant) {
    m_view.OwnHand().SetOutCardCallBack([this](Tile tile, engine::Vec2) { return OnOutCard(tile); });
}

// Room and seat scores outlast the hand and are left alone. Both timers are stopped so that a step
// still waiting from the old hand cannot run on the cleared table.
void HandFlow::Reset() {
    m_state = HandState(m_variant);
    m_dealDelay.stop();
    m_swapPause.stop();
    WithdrawOffer();
    m_choices.HideAll();
    m_view.Clear();
    m_view.OwnHand().SetTouch(true);
    m_view.SetUserFaceTouchEnabled(true);
}

// The phase must have a status in this game's dialect, because the result is unwrapped with
// value().
void HandFlow::SetPhase(Phase phase) {
    m_frame.SetGameStatus(m_variant.dialect.statusOf(phase).value());
}

void HandFlow::ShowCounters() {
    m_view.Board().SetLeftCardCount(m_state.m_cbLeftCardCount);
    // Held at zero, so a room of 8 hands with 9 played shows 0 and not -1.
    m_view.Board().SetLeftInning(std::max(m_room.totalHands - m_room.handsPlayed(), 0));
}

// Only the own tiles are shown by face; for any other seat the hand count is enough.
void HandFlow::ShowHand(u16 chair, bool lastApart, Tile last) {
    if (chair == Me()) {
        m_view.OwnHand().SetCardData(m_state.TilesOf(chair, last), lastApart);
        m_view.OwnHand().setVisible(true);
    } else {
        SeatOf(chair).ShowBacks(m_state.seats[chair].m_cbHandCount, lastApart);
    }
    // Fixes the seat's place for the tiles just shown. Code that changes a hand without this call
    // leaves the seat where it was, which is how a hand keeps its place after a discard.
    SeatOf(chair).RectifyCardControl();
}

// A discard leaves the river's owner when it is claimed or won, so an empty river alone proves
// nothing. The melds and wins of every seat are searched for this chair as provider too.
bool HandFlow::HasDiscarded(u16 chair) const {
    const bool gaveAMeld = std::ranges::any_of(m_state.seats, [chair](const SeatState& other) {
        return std::ranges::any_of(other.m_WeaveItemArray, [chair](const tagWeaveItem& meld) {
            return meld.provider == chair && meld.isPublic && meld.kind != ACTION_NONE;
        });
    });
    // A self-drawn win used no discard, so it does not count.
    const bool gaveAWin = std::ranges::any_of(m_state.wins, [chair](const CMD_S_UserChiHu& win) {
        return win.provider == chair && !win.isSelfDrawn();
    });
    return !m_state.seats[chair].m_cbDiscardCard.empty() ||
           (m_state.discard && m_state.discard->chair == chair) || gaveAMeld || gaveAWin;
}

void HandFlow::KeepPlaceOfLastTurn(u16 chair) {
    const SeatState& seat = m_state.seats[chair];
    // In these games OnOutCard places the own hand anew after each discard, so a waiting hand has
    // no earlier place to restore.
    if (chair == Me() && m_variant.centresHandAfterDiscard && seat.Total() == kWaitingHand) {
        return;
    }
    // A seat is laid out at its draw or its peng, with a tile apart, and stays there until the next one. A
    // seat that has had no turn stays as it was dealt, even when it wins on a discard.
    const bool hasHadATurn =
        chair == m_state.m_wBankerChair || HasDiscarded(chair) || !seat.m_WeaveItemArray.empty();
    const bool wonOnADiscard = std::ranges::any_of(m_state.wins, [chair](const CMD_S_UserChiHu& win) {
        return win.winner == chair && !win.isSelfDrawn();
    });
    if (!hasHadATurn && !wonOnADiscard) {
        return;
    }
    // How many more tiles the seat held when it was laid out than it holds now.
    const int more = !hasHadATurn ? -1 : seat.Total() == kWaitingHand ? 1 : 0;
    SeatView& view = SeatOf(chair);
    if (chair == Me()) {
        const TileList tiles = m_state.TilesOf(chair);
        TileList laidOut = tiles;
        if (more > 0) {
            // The doubled tile only gives the row its former width; the true tiles replace it
            // below, after the place is fixed.
            laidOut.push_back(tiles.back());
        } else if (more < 0) {
            laidOut.pop_back();
        }
        m_view.OwnHand().SetCardData(laidOut, hasHadATurn);
        view.RectifyCardControl();
        m_view.OwnHand().SetCardData(tiles, false);
    } else {
        view.ShowBacks(seat.m_cbHandCount + more, hasHadATurn);
        view.RectifyCardControl();
        view.ShowBacks(seat.m_cbHandCount, false);
    }
}

// A message without a tile carries only an offer: nothing is drawn and the wall stays as it is,
// but the turn still passes to the chair.
bool HandFlow::OnSubSendCard(ByteView data) {
    QDLog::debug("GameScene::OnSubSendCard");
    const auto draw = Decode<CMD_S_SendCard>(data);
    // Draw stands last in the condition because it changes the state when it succeeds.
    QD_CHECK(draw && (draw->offer.tile == kNoTile || m_state.Draw(draw->chair, draw->offer.tile)), false);
    const auto [offer, chair] = *draw;
    m_state.m_wCurrentChair = chair;

    // A new turn means that nobody took the waiting discard, so only now does it go to the river.
    if (const auto landed = m_state.LandDiscard()) {
        m_view.SetDiscUser(kNoChair);
        SeatOf(landed->chair).LandDiscard(landed->tile);
    }
    if (offer.tile != kNoTile) {
        ShowCounters();
        ShowHand(chair, true, offer.tile);
    }
    if (chair == Me()) {
        // Where a self-drawn win must be taken, the hand stays locked while that win is on offer.
        m_view.OwnHand().SetOutCardEnable(!(m_variant.mustTakeSelfDrawnWin && (offer.mask & ACTION_ZI_MO)));
        if (offer.mask != ACTION_NONE) {
            ShowOperateControl(offer);
        } else if (m_variant.drawWithoutOfferHidesBar) {
            WithdrawOffer();
        }
    }
    m_frame.SetGameClock(chair, CLOCK_OPERATE, kTurnSeconds);
    return true;
}

// Plays the own discard without waiting for the server. The state is asked first: when it refuses,
// because it is another's turn or the tile is not held, nothing is drawn or sent.
bool HandFlow::OnOutCard(Tile tile) {
    QDLog::debug("GameScene::OnOutCard");
    const CMD_S_OutCard out{Me(), tile};
    QD_CHECK(m_state.Discard(out), false);
    m_view.OwnHand().SetCardData(m_state.TilesOf(Me()), false);
    m_view.OwnHand().SetOutCardEnable(false);
    if (m_variant.centresHandAfterDiscard) {
        SeatOf(Me()).RectifyCardControl();
    }
    // Discarding with an offer open passes on it.
    WithdrawOffer();
    ShowDiscard(out);
    m_frame.SendSocketData(CMD_C_OutCard::kSub, CMD_C_OutCard{tile});
    return true;
}

bool HandFlow::OnSubOutCard(ByteView data) {
    QDLog::debug("GameScene::OnSubOutCard");
    const auto out = Decode<CMD_S_OutCard>(data);
    // The own discard comes back as an echo. Running Discard on it again would try to take a
    // second copy from the hand, so it is skipped for the own chair.
    QD_CHECK(out && (out->chair == Me() || m_state.Discard(*out)), false);
    if (out->chair == Me()) {
        // The tile left the hand when the player let it go.
        m_state.discard = out;
        m_state.m_wCurrentChair = kNoChair;
    } else {
        SeatOf(out->chair).ShowBacks(m_state.seats[out->chair].m_cbHandCount, false);
        ShowDiscard(*out);
    }
    return true;
}

void HandFlow::ShowDiscard(const CMD_S_OutCard& out) {
    m_frame.KillGameClock(CLOCK_OPERATE);
    SeatOf(out.chair).SetOutCardInfo(out.tile);
    // The voice depends on the player's gender, so a seat without a user discards in silence.
    if (const auto* user = m_frame.GetTableUserItem(out.chair)) {
        PlayOutCardSound(user->GetGender(), SwitchToCardIndex(out.tile));
    }
}

bool HandFlow::OnSubOperateNotify(ByteView data) {
    QDLog::debug("GameScene::OnSubOperateNotify");
    const auto notify = Decode<CMD_S_OperateNotify>(data);
    QD_CHECK(notify, false);
    // With the turn at nobody, ShowOperateControl treats the offer as a claim, and OnAnswer sends
    // a pass on it to the server.
    m_state.m_wCurrentChair = kNoChair;
    if (notify->offer.mask != ACTION_NONE) {
        ShowOperateControl(notify->offer);
        // Zero means that the game sets no clock for a claim.
        if (m_variant.claimSeconds > 0) {
            m_frame.SetGameClock(Me(), CLOCK_OPERATE, m_variant.claimSeconds);
        }
    }
    return true;
}

// Tile and mask are kept so that OnSubUserChiHu can show what is left of the offer after another
// seat's win.
void HandFlow::ShowOperateControl(Offer offer) {
    m_cbPendingTile = offer.tile;
    m_cbPendingMask = offer.mask;
    if (offer.mask & ACTION_GANG) {
        const SeatState& own = m_state.seats[Me()];
        const auto kongs =
            m_variant.logic().AnalyseGangCard(own.tiles.value_or(TileCounts{}), own.m_WeaveItemArray);
        // In the own turn several kongs may be possible, from the hand or on a peng, and the list
        // is filtered. On a claim the only candidate is the offered tile.
        m_bar.SetGangData(m_state.m_wCurrentChair == Me() ? AllowedKongs(kongs, offer.tile)
                                                          : tagGangCardResult{offer.tile});
    }
    m_bar.SetControlInfo(offer.tile, offer.mask);
    m_bar.setVisible(true);
}

// Leaves out tiles of the missing suit and those whose kong was passed up for a peng. With three
// copies in hand, a peng on a discard uses two and the third is noted as held, so that tile is not
// listed later. While no missing suit is set, the suit test drops nothing.
tagGangCardResult HandFlow::AllowedKongs(tagGangCardResult kongs, Tile /*drawn*/) const {
    const SeatState& own = m_state.seats[Me()];
    tagGangCardResult allowed;
    for (const Tile tile : kongs) {
        if (!own.m_cbHeldPengTile.contains(tile) && suitOf(tile) != own.m_cbMissingSuit) {
            allowed.push_back(tile);
        }
    }
    return allowed;
}

// Harmless without an offer. Clearing the mask also keeps a later win from bringing back an offer
// already answered.
void HandFlow::WithdrawOffer() {
    m_cbPendingTile = kNoTile;
    m_cbPendingMask = ACTION_NONE;
    m_bar.setVisible(false);
}

void HandFlow::OnAnswer(const CMD_C_OperateCard& answer) {
    WithdrawOffer();
    // Passing in the own turn sends nothing and leaves the clock running; it only frees the hand,
    // which OnSubSendCard may have locked.
    if (answer.action == ACTION_NONE && m_state.m_wCurrentChair == Me()) {
        // The server learns of this pass from the discard.
        m_view.OwnHand().SetOutCardEnable(true);
    } else {
        m_frame.SendSocketData(CMD_C_OperateCard::kSub, answer);
        m_frame.KillGameClock(CLOCK_OPERATE);
    }
}

bool HandFlow::OnSubOperateResult(ByteView data) {
    QDLog::debug("GameScene::OnSubOperateResult");
    const auto meld = Decode<CMD_S_OperateResult>(data);
    QD_CHECK(meld && m_state.Meld(*meld), false);
    WithdrawOffer();

    if (meld->action & (ACTION_PENG | ACTION_GANG)) {
        const bool isPeng = MainAction(meld->action) == ACTION_PENG;
        SeatOf(meld->chair).ShowMelds(m_state.seats[meld->chair].m_WeaveItemArray);
        // After a peng the seat owes a discard, so its last tile stands apart as after a draw.
        ShowHand(meld->chair, isPeng);
        if (!isPeng) {
            // Until the tile from the wall's end comes, or a win robs the kong, the hand waits where a turn
            // holds it.
            KeepPlaceOfLastTurn(meld->chair);
        }
        if (meld->chair == Me()) {
            // A peng is followed by a discard, a kong by a replacement draw, so only the peng
            // unlocks the hand.
            m_view.OwnHand().SetOutCardEnable(isPeng);
        }
    }
    m_view.PlayMeldAnimate(m_state, *meld);
    CallFor(meld->chair, meld->action);
    // Meld has already moved the turn: to the melding seat after a peng, to nobody after a kong.
    m_frame.SetGameClock(m_state.m_wCurrentChair, CLOCK_OPERATE, kTurnSeconds);
    return true;
}

// Only the melds are drawn again, since turning the kong back into a peng does not change the
// hand.
bool HandFlow::OnSubBackGangWeave(ByteView data) {
    const auto robbed = Decode<CMD_S_BackGangWeave>(data);
    QD_CHECK(robbed && m_state.RevertKong(*robbed), false);
    SeatOf(robbed->chair).ShowMelds(m_state.seats[robbed->chair].m_WeaveItemArray);
    return true;
}

bool HandFlow::OnSubUserChiHu(ByteView data) {
    const auto win = Decode<CMD_S_UserChiHu>(data);
    QD_CHECK(win && m_state.Win(*win), false);
    m_frame.KillGameClock(CGameFrameEngine::kAllClocks);
    m_view.HideOutCards();
    // Win has just appended this win, so it is the last entry.
    ShowWin(m_state.wins.size() - 1);

    if (win->isSelfDrawn()) {
        SeatOf(win->winner).PlayZiMoAnimate();
    } else {
        SeatOf(win->winner).PlayHuPaiAnimate();
        SeatOf(win->provider).PlayDianPaoAnimate();
    }
    CallFor(win->winner, win->isSelfDrawn() ? ACTION_ZI_MO : ACTION_CHI_HU);

    // A tile that one seat has won can still be won by another, but no longer melded.
    const Offer rest{static_cast<u8>(m_cbPendingMask & ~(ACTION_PENG | ACTION_GANG)), m_cbPendingTile};
    // An offer of peng and win shrinks to the win and is shown again; one of peng alone shrinks to
    // nothing and the bar goes. The winner's own offer is used up either way.
    if (win->winner != Me() && rest.mask != ACTION_NONE) {
        ShowOperateControl(rest);
    } else {
        WithdrawOffer();
    }
    return true;
}

// The state keeps the winning tile in the winner's hand, even one won from a discard. For the own
// seat it is therefore taken out of the row and shown by itself.
void HandFlow::ShowWin(std::size_t index) {
    const CMD_S_UserChiHu& win = m_state.wins[index];
    SeatView& seat = SeatOf(win.winner);
    if (win.winner == Me()) {
        TileList rest = m_state.TilesOf(Me());
        rest.remove(win.tile);
        m_view.OwnHand().SetCardData(rest, false);
        m_view.OwnHand().SetChiHuView(win.tile);
        m_view.OwnHand().SetOutCardEnable(false);
        seat.RectifyCardControl();
    } else {
        seat.ShowWonBacks(m_state.seats[win.winner].m_cbHandCount, win.tile);
    }
    // Winners are numbered from 1 in the order of their wins.
    seat.SetChiHuIcon(index + 1, win.isSelfDrawn());
}

void HandFlow::Call(u8 gender, u8 action) const {
    PlayActionSound(gender, action);
}

void HandFlow::CallFor(u16 chair, u8 action) const {
    if (const auto* user = m_frame.GetTableUserItem(chair)) {
        Call(user->GetGender(), action);
    }
}

bool HandFlow::OnSubGangScore(ByteView data) {
    const auto scores = Decode<CMD_S_GangScore>(data);
    QD_CHECK(scores, false);
    AddScores(scores->changes);
    return true;
}

bool HandFlow::OnSubBackGangScore(ByteView data) {
    const auto scores = Decode<CMD_S_BackGangScore>(data);
    QD_CHECK(scores, false);
    AddScores(scores->changes);
    return true;
}

// The messages bring changes, not totals. A score of 100 with a change of -30 adds 4294967266 as
// unsigned, wraps to 70 and is stored as 70.
void HandFlow::AddScores(const PerSeat<i64>& changes) {
    for (u16 chair = 0; chair < m_state.ChairCount(); ++chair) {
        // Unsigned, so that no amount from outside can overflow.
        SetScore(chair,
                 static_cast<i32>(static_cast<u32>(m_lSeatScore[chair]) + static_cast<u32>(changes[chair])));
    }
}

// Keeps the stored total and the panel in step; the next AddScores starts from this value.
void HandFlow::SetScore(u16 chair, i32 score) {
    m_lSeatScore[chair] = score;
    SeatOf(chair).Panel().SetStringScore(score);
}

void HandFlow::EndHand(const CMD_S_GameEnd& end) {
    WithdrawOffer();
    SetPhase(Phase::Free);
    AnnounceWins(end.wins);
    const PerSeat<i64>& scores = m_variant.endSoundByOtherScore ? end.otherScores : end.scores;
    // A score of zero sounds like a loss.
    PlayEffectSound(scores[Me()] > 0 ? Effect::Win : Effect::Lose);

    for (u16 chair = 0; chair < m_state.ChairCount(); ++chair) {
        SeatOf(chair).LayOpen(end.hands[chair], false);
        SeatOf(chair).RectifyCardControl();
    }
    // Stays off until Reset turns it on for the next hand.
    m_view.SetUserFaceTouchEnabled(false);
}

void HandFlow::OnClockTick(u16 chair, u32 secondsLeft, u16 clockId) {
    if (chair == kNoChair) {
        return;
    }
    const ClockStyle& style = m_variant.clock;
    m_view.Clock().Clear();
    m_view.Clock().SetTimerVisible(true);
    // NextBlink runs only for a clock that blinks, because each call flips the shared flag; other
    // clocks always pass true.
    m_view.Clock().SetTimerNum(static_cast<u8>(secondsLeft), m_frame.SwitchViewChairID(chair),
                               !style.blinks || NextBlink(m_variant.dialect.kind));
    if (chair != Me()) {
        return;
    }

    if (clockId == CLOCK_OPERATE && std::ranges::count(style.alarms, secondsLeft) > 0) {
        PlayEffectSound(Effect::Alarm);
    }
    // A claim that runs out does not reach this, since the turn is then nobody's.
    if (secondsLeft == 0 && m_state.m_wCurrentChair == Me()) {
        if (clockId == CLOCK_OPERATE) {
            ThirdPartyManager::GetInstance()->VibratorDevice();
        } else if (clockId == CLOCK_OUT_CARD_ENABLE) {
            m_view.OwnHand().SetOutCardEnable(true);
        }
    }
}

// Without a chair the clock is cleared; with one it stays visible at 0 for that seat.
void HandFlow::OnClockKilled(u16 chair) {
    if (chair == kNoChair) {
        m_view.Clock().Clear();
    } else {
        m_view.Clock().SetTimerVisible(true);
        m_view.Clock().SetTimerNum(0, m_frame.SwitchViewChairID(chair), true);
    }
}

} // namespace Mahjong
