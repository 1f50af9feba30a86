/*
 * Takes a hand from the deal to the landlord's first turn. OnSubGameStart sets up the cards, the
 * calls follow either as scores or as a plain yes or no, OnSubBankerInfo names the landlord, and
 * OnStartCutCard gives that player the full hand and enters play through BeginTurn. The call
 * buttons just hide themselves, sound where needed and send; m_state changes when the server's
 * message arrives.
 */
#include "Classes/GameDDZ/DDZGame.h"
#include "Classes/GameDDZ/Sounds.h"
#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {

namespace {

struct CutRequest {
    u16 chair = 0;
    void fields(auto& io) { io(protocol::asChair(chair)); }
};

} // namespace

bool CDDZGame::OnSubGameStart(ByteView body) {
    QDLog::debug("CDDZGame::OnSubGameStart");
    const auto start = Decode<CMD_S_GameStart>(body);
    // The new hand is built aside and stored by BeginHand once the cards are accepted, so a bad
    // message leaves the table as it was.
    HandState state;
    // The message holds one hand, which is passed for all three chairs. For the other two,
    // ShowHand uses nothing but the number of cards.
    QD_CHECK(start && state.SetHands({start->hand, start->hand, start->hand}, GetMeChairID()), false);
    state.backCards = Sorted(start->backCards);
    state.currentChair = start->currentChair;

    // Has to precede the lines below: it resets the table, hides the buttons and sets the multiple
    // to 1, which would undo them.
    BeginHand(state, start->baseScore);
    SetGameStatus(CMD_S_StatusPlay::kStatus);
    SetJuShuInfo(start->handNumber, start->totalHands);
    m_view->ShowMultiple(start->multiple);
    m_view->AnimateDeal();
    if (start->firstChooser == GetMeChairID()) {
        // A highest score of 0 means that nobody has bid yet.
        CallsScores() ? m_buttons.OfferScores(0) : m_buttons.OfferLandlord();
    }
    StartClock(CLOCK_DDZ_FIRST_CALL);
    return true;
}

void CDDZGame::BeginHand(const HandState& state, u8 baseScore) {
    // The reset wipes m_state, so it must come before the copy, and a caller must not pass m_state
    // itself as the argument.
    ResetGameSence();
    m_state = state;
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        ShowHand(chair);
    }
    m_view->ShowBackCards(state.backCards, false);
    m_view->ShowBaseScore(baseScore);
    m_view->ShowMultiple(1);
}

bool CDDZGame::OnSubCallScore(ByteView body) {
    const auto call = Decode<CMD_S_CallScore>(body);
    QD_CHECK(call, false);
    m_state.currentChair = call->currentChair;
    ShowCalls(call->scores);
    StartClock(CLOCK_DDZ_CALL);
    return true;
}

// Offers buttons on the own turn alone, so currentChair must be up to date. With calls of 1, 0 and
// 2, OfferScores is given 2 as the score reached so far.
void CDDZGame::ShowCalls(const PerChair<u8>& scores) {
    if (!IsOwnTurn()) {
        return;
    }
    for (const u8 score : scores) {
        PlayActionSound(ActionSound{score});
    }
    m_buttons.OfferScores(std::ranges::max(scores));
}

void CDDZGame::OnEventClickeCallScore(u8 score) {
    PlayActionSound(score == 0 ? ActionSound::NoCall : ActionSound{score});
    m_buttons.Hide();
    Send(CMD_C_CallScore{GetMeChairID(), score});
}

bool CDDZGame::OnSubGameQiangD(ByteView body) {
    const auto call = Decode<CMD_S_CallBanker>(body);
    QD_CHECK(call, false);
    // Stored first, because IsOwnTurn below and StartClock both read it. After a pass the next
    // chooser gets the offer; after a call no buttons are offered.
    m_state.currentChair = call->currentChair;
    if (call->action == CallAction::Call) {
        m_state.landlord = call->chair;
        PlayActionSound(ActionSound::CallLandlord);
    } else if (call->action == CallAction::Pass) {
        if (IsOwnTurn()) {
            m_buttons.OfferLandlord();
        }
        PlayActionSound(ActionSound::DeclineLandlord);
    }
    StartClock(CLOCK_DDZ_CALL);
    return true;
}

// The call is heard when the server tells it, as every other player's is, and not a second time from the
// button.
void CDDZGame::OnEventClickedGrad() {
    m_buttons.Hide();
    Send(CMD_C_CallBanker{CallAction::Call});
}

// Declines the role: what goes out is CallAction::Pass.
void CDDZGame::OnEventClickedRod() {
    m_buttons.Hide();
    Send(CMD_C_CallBanker{CallAction::Pass});
}

bool CDDZGame::OnSubBankerInfo(ByteView body) {
    const auto info = Decode<CMD_S_BankerInfo>(body);
    QD_CHECK(info, false);
    // The calling is over, so its clock goes. The next one starts with BeginTurn, when the
    // landlord's cards arrive.
    StopClocks();
    m_buttons.Hide();
    m_state.currentChair = info->currentChair;
    m_view->ShowBaseScore(info->baseScore);
    ShowLandlord(info->landlord);
    return true;
}

void CDDZGame::ShowLandlord(u16 landlord) {
    m_state.landlord = landlord;
    m_view->ShowBackCards(m_state.backCards, true);
    // kNoChair is handed on as it is, since it stands for no seat that could be converted.
    m_view->ShowLandlord(landlord == kNoChair ? kNoChair : SwitchViewChairID(landlord));
}

bool CDDZGame::OnStartCutCard(ByteView body) {
    const auto opening = Decode<CMD_S_BankerCard>(body);
    QD_CHECK(opening, false);
    // Works on a copy, in which the landlord's list is replaced as a whole by the one from the
    // message. If SetHands refuses it, nothing is redrawn.
    PerChair<CardList> hands = m_state.hands;
    hands[opening->landlord] = opening->hand;
    QD_CHECK(m_state.SetHands(hands, GetMeChairID()), false);

    ShowHand(opening->landlord);
    // Only the own hand shows its faces, so the added cards can be pointed out there alone.
    if (opening->landlord == GetMeChairID()) {
        m_view->PointOut(m_state.backCards);
    }
    BeginTurn(opening->currentChair);
    return true;
}

bool CDDZGame::OutCrad(ByteView body) {
    const auto request = Decode<CutRequest>(body);
    QD_CHECK(request && GetMeUserItem(), false);
    HideRoomButtons();
    OwnSeat().GetHand().setVisible(false);
    if (request->chair == GetMeChairID()) {
        m_cutPrompt.AskPlayer();
    } else {
        m_cutPrompt.WaitFor(SeatOf(request->chair).GetName());
    }
    return true;
}

void CDDZGame::OnEventClickedOKCut() {
    m_cutPrompt.Cut([this] { OnEventClickedCancelCut(); });
}

} // namespace DDZ
