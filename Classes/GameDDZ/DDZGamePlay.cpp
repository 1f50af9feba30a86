/*
 * Plays the tricks of a hand. An own play is applied and animated at the click, then recognised
 * when the server repeats it; another player's play is applied when its message arrives.
 * m_state.tableCards holds the play to beat, and an empty list means a free lead. Both server
 * messages end with BeginTurn and then CheckCallBack, in that order, because the check looks at
 * whose turn it is.
 */
#include "Classes/GameDDZ/DDZGame.h"
#include "Classes/GameDDZ/Sounds.h"
#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {

namespace {

/// How long another player's rocket, a pass that the hint made, or the passes that closed a trick stay in
/// sight; about as long as a computer player takes over its next lead.
constexpr Seconds kGlimpse = 1;

} // namespace

bool CDDZGame::OnSubOutCard(ByteView body) {
    const auto message = Decode<CMD_S_OutCard>(body);
    QD_CHECK(message, false);
    const u16 chair = message->chair;
    const CardList play = Sorted(message->cards);
    // The click has already taken these cards from the hand, so applying them again would fail.
    // The stored play is then cleared, so that a later message counts as new. An own play that was
    // not sent from here does not match and takes the other branch.
    if (chair == GetMeChairID() && !play.empty() && play == m_sentPlay) {
        m_sentPlay.clear();
    } else {
        // Copied before Play can change the table, because the remark depends on what was beaten.
        const CardList previous = m_state.tableCards;
        QD_CHECK(m_state.Play(chair, play), false);
        ShowOutCard(chair, play, previous);
    }
    ShowStakes(message->multiple, message->bombs);

    // If chair 1 plays and the next chair is again 1, the trick is over: the table is emptied and
    // the moves of chairs 2 and 0 are cleared. BeginTurn then offers a free lead.
    const bool nobodyCanAnswer = message->nextChair == chair;
    if (nobodyCanAnswer) {
        m_state.SetTableCards({});
        SeatOf(nextChair(chair)).ClearMove();
        SeatOf(previousChair(chair)).ClearMove();
    }
    BeginTurn(message->nextChair);
    CheckCallBack();
    return true;
}

void CDDZGame::ShowOutCard(u16 chair, const CardList& play, const CardList& previous) {
    Seat& seat = SeatOf(chair);
    if (play.empty()) {
        SeatOf(nextChair(chair)).GetHand().SetCardData({});
        SeatOf(previousChair(chair)).GetHand().SetCardData({});
        seat.ShowPass();
        return;
    }
    if (previous.empty()) {
        HidePasses();
    }
    // Play has already run, so this is the number after the move: a pair from a hand of 17 leaves
    // 15.
    const std::size_t cardsLeft = m_state.hands[chair].size();
    QDLog::debug("m_cbCardCount[{}]={},pOutCard->bCardCount={}", chair, cardsLeft, play.size());
    ShowHand(chair);
    // Other players' cards are thrown onto the table; the own ones reach this line only when the
    // server made the play, and are simply shown.
    chair == GetMeChairID() ? seat.ShowPlay(play) : seat.ThrowPlay(play);
    Say(chair, RemarkOnPlay(play, previous, cardsLeft));
    m_view->GetEffects().Greet(play);
    if (CGameLogic::GetCardType(play) == TYPE_DDZ_ROCKET) {
        seat.ClearMoveAfter(kGlimpse);
    }
}

void CDDZGame::HidePasses() {
    for (Seat& seat : m_view->GetSeats()) {
        seat.SetPassVisible(false);
    }
}

void CDDZGame::ShowStakes(u16 multiple, const PerChair<u8>& bombs) {
    m_view->ShowMultiple(multiple);
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        SeatOf(chair).ShowBombs(bombs[chair]);
    }
}

bool CDDZGame::OnSubPassCard(ByteView body) {
    const auto pass = Decode<CMD_S_PassCard>(body);
    if (!pass) {
        return false;
    }
    // The own pass was shown at the click.
    if (pass->chair != GetMeChairID()) {
        SeatOf(pass->chair).ShowPass();
    }
    // The next player is about to move, so that seat's earlier play makes room. kNoChair has no
    // seat to clear.
    if (pass->nextChair != kNoChair) {
        SeatOf(pass->nextChair).HidePlay();
    }
    if (pass->newTurn) {
        // The pass that closes the trick is read before it goes, unless the next lead comes sooner.
        m_state.SetTableCards({});
        for (Seat& seat : m_view->GetSeats()) {
            seat.HidePassAfter(kGlimpse);
        }
    }
    Say(pass->chair, RemarkOnPass());
    BeginTurn(pass->nextChair);
    CheckCallBack();
    return true;
}

// The chair is stored before IsOwnTurn reads it, and the buttons are hidden for every turn, so
// none survive into another player's. The table cards must be settled by now, since an empty list
// makes the offer a lead.
void CDDZGame::BeginTurn(u16 chair) {
    m_state.currentChair = chair;
    m_buttons.Hide();
    if (IsOwnTurn()) {
        // An own play still in flight is brought to its end before its cards are cleared for the
        // new turn.
        m_view->FinishFlight();
        OwnSeat().ClearMove();
        m_buttons.OfferPlay(m_state.tableCards.empty());
    }
    StartClock(CLOCK_DDZ_OUT_CARD);
}

void CDDZGame::Say(u16 chair, std::string_view remark) const {
    if (const IClientTableUserItem* const user = GetTableUserItem(chair)) {
        PlayOutCardSound(user->GetGender(), remark);
    }
}

CardList CDDZGame::GetSelection() {
    // Sorted, because the result is later compared with the sorted cards of the server's repeat.
    return Sorted(CardList(OwnSeat().GetHand().GetShootCard()));
}

// Does nothing outside the own turn, so cards can be picked in advance without touching the
// button.
void CDDZGame::CheckCallBack() {
    if (IsOwnTurn()) {
        m_buttons.EnablePlay(m_state.CheckOutCard(GetMeChairID(), GetSelection()));
    }
}

void CDDZGame::OnEventClickedOutCard() {
    const u16 chair = GetMeChairID();
    const CardList play = GetSelection();
    const CardList previous = m_state.tableCards;
    // The check comes first and Play commits second; if either refuses, the button is disabled and
    // nothing is sent.
    if (!m_state.CheckOutCard(chair, play) || !m_state.Play(chair, play)) {
        m_buttons.EnablePlay(false);
        return;
    }
    if (previous.empty()) {
        HidePasses();
    }
    // Kept so that OnSubOutCard can tell the server's repeat from a new play.
    m_sentPlay = play;
    Send(CMD_C_OutCard{play});
    m_buttons.Hide();
    OwnSeat().GetHand().Dfault();

    const CardList& rest = m_state.hands[chair];
    // The callback runs when the local variables are gone, so it holds copies, and the remark is
    // worked out now.
    m_view->FlyOwnPlay(play, rest, [this, chair, play, remark = RemarkOnPlay(play, previous, rest.size())] {
        const CardType type = CGameLogic::GetCardType(play);
        Say(chair, remark);
        if (type != TYPE_DDZ_PLANE) {
            m_view->GetEffects().Greet(play);
        }
        if (type == TYPE_DDZ_ROCKET) {
            OwnSeat().HidePlay();
        }
    });
}

// The pass is said when the server tells it, in the player's own voice, and not a second time from the
// button.
void CDDZGame::OnEventClickedDot() {
    // m_state is left alone: the turn passes on when the server's message arrives.
    m_buttons.Hide();
    OwnSeat().GetHand().Dfault();
    OwnSeat().ShowPass();
    Send(CMD_C_PassCard{});
}

void CDDZGame::OnEventClickedReelect() {
    OwnSeat().GetHand().Dfault();
}

// Without a playable hint the click counts as a pass, but only if there are cards to beat; a
// player who has the lead cannot pass, so nothing happens.
void CDDZGame::OnEventClickedHint() {
    if (const CardList hint = m_state.NextHint(GetMeChairID()); !hint.empty()) {
        OwnSeat().GetHand().SetShootCard(hint);
        m_buttons.EnablePlay(true);
    } else if (!m_state.tableCards.empty()) {
        OnEventClickedDot();
        OwnSeat().ClearMoveAfter(kGlimpse);
    }
}

} // namespace DDZ
