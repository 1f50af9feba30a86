/*
 * Rebuilds the table from a snapshot whose type depends on the game status. The free status has
 * its own path; the other four share `Restore`, which sets up the hand and then leaves the rest to
 * the `RestorePhase` overload for the snapshot's type. The timer check starts after a successful
 * restore.
 */
#include "Classes/GameDDZ/DDZGame.h"
#include "Classes/Global/GlobalOption.h"
#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {

namespace {

/// A snapshot does not say how long its vote has run.
constexpr i32 kVoteSeconds = 180;

} // namespace

bool CDDZGame::OnEventSceneMessage(u8 gameStatus, bool, ByteView body) {
    QDLog::debug("OnEventSceneMessage cbGameStation={}", gameStatus);
    // Stays false for a status that no case names, so such a message is refused like one that
    // cannot be read.
    bool restored = false;
    switch (gameStatus) {
    case CMD_S_StatusFree::kStatus:
        restored = RestoreFree(body);
        break;
    case CMD_S_StatusCall::kStatus:
        restored = Restore<CMD_S_StatusCall>(body);
        break;
    case CMD_S_StatusCallBanker::kStatus:
        restored = Restore<CMD_S_StatusCallBanker>(body);
        break;
    case CMD_S_StatusBankerKnown::kStatus:
        restored = Restore<CMD_S_StatusBankerKnown>(body);
        break;
    case CMD_S_StatusPlay::kStatus:
        restored = Restore<CMD_S_StatusPlay>(body);
        break;
    }
    QD_CHECK(restored, false);
    StartTimerCheck();
    return true;
}

bool CDDZGame::RestoreFree(ByteView body) {
    const auto snapshot = Decode<CMD_S_StatusFree>(body);
    if (!snapshot) {
        return false;
    }
    ResetGameSence();
    RestoreRoom(snapshot->room);

    // The buttons wait for the own user, whose entry comes with the next snapshot.
    const IClientTableUserItem* const me = GetMeUserItem();
    if (!me) {
        HideRoomButtons();
        return true;
    }
    const bool isReady = me->GetUserStatus() == protocol::kUserReady;
    m_readyButton->setVisible(!isReady);
    m_roomNotStarted = !snapshot->room.hasStarted();
    if (m_roomNotStarted) {
        CGlobalOption::GetInstance()->SetFinishGame(false);
        const bool isOwner = me->GetUserID() == m_ownerId;
        // Before the first hand, an owner who is not ready sees only the invite button, and a
        // ready owner sees invite and dissolve. A guest sees exit, and invite as well once ready.
        m_pBtnInvite->setVisible(isOwner || isReady);
        m_pBtnDissolve->setVisible(isOwner && isReady);
        m_pBtnExitGame->setVisible(!isOwner);
    }
    return true;
}

template <typename Snapshot>
bool CDDZGame::Restore(ByteView body) {
    auto snapshot = Decode<Snapshot>(body);
    HandState state;
    // The state is built in a local, so a snapshot that cannot be read, or that lacks the own
    // cards, is refused before the table changes.
    if (!snapshot || !state.SetHands(snapshot->hands, GetMeChairID())) {
        return false;
    }
    state.backCards = Sorted(snapshot->backCards);
    state.currentChair = snapshot->currentChair;
    BeginHand(state, snapshot->baseScore);
    // Must follow `BeginHand`, which is given the new state: the overloads ask whose turn it is,
    // and the one for play adds the table cards to `m_state`.
    RestorePhase(*snapshot);

    snapshot->vote.secondsLeft = kVoteSeconds;
    pushDismissGameDialog(snapshot->vote);
    return true;
}

void CDDZGame::RestoreRoom(const protocol::RoomInfo& room) {
    m_rules = room.rules;
    m_ownerId = room.ownerId;
    SetRoomNumInfo(room.number);
    SetJuShuInfo(room.handsPlayed(), room.totalHands);
    ShowOwner();
}

void CDDZGame::RestorePhase(const CMD_S_StatusCall& snapshot) {
    RestoreRoom(snapshot.room);
    if (CallsScores()) {
        // With called scores the calls are shown whoever's turn it is; otherwise the offer appears
        // just for an own chair that is on turn and has not decided.
        ShowCalls(snapshot.scores);
    } else if (IsOwnTurn() && !snapshot.decided[GetMeChairID()]) {
        m_buttons.OfferLandlord();
    }
    StartClock(CLOCK_DDZ_CALL);
}

void CDDZGame::RestorePhase(const CMD_S_StatusCallBanker& snapshot) {
    // Takes over the rules alone. `RestoreRoom` is not called, so the owner, the room number and
    // the hand count are not set from here.
    m_rules = snapshot.rules;
    if (IsOwnTurn()) {
        m_buttons.OfferLandlord();
    }
}

void CDDZGame::RestorePhase(const CMD_S_StatusBankerKnown& snapshot) {
    m_rules = snapshot.rules;
    ShowLandlord(snapshot.landlord());
}

void CDDZGame::RestorePhase(const CMD_S_StatusPlay& snapshot) {
    RestoreRoom(snapshot.room);
    ShowLandlord(snapshot.landlord);
    ShowStakes(snapshot.multiple, snapshot.bombs);
    m_state.SetTableCards(Sorted(snapshot.tableCards));
    if (!m_state.tableCards.empty()) {
        SeatOf(snapshot.tableChair).ShowPlay(m_state.tableCards);
        // Everyone from the cards' owner to the current chair has passed on them.
        for (u16 chair = nextChair(snapshot.tableChair);
             chair != snapshot.currentChair && chair != snapshot.tableChair; chair = nextChair(chair)) {
            SeatOf(chair).ShowPass();
        }
    }
    BeginTurn(snapshot.currentChair);
}

} // namespace DDZ
