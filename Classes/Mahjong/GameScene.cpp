/*
 * Runs a mahjong table: init builds the view, the control layer, the choice panels and the
 * results, then the hand flow that works on them. A scene message brings a snapshot, and until one
 * is restored game messages are dropped. After that the variant's dialect translates each message,
 * and OnHandMessage passes it to the flow or, at the start and end of a hand or room, to a method
 * here that also updates the results. Local notifications bring the player's answers and the
 * closing of result dialogs.
 */
#include "Classes/Mahjong/GameScene.h"

#include "Classes/Global/AudioEngine.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/Mahjong/Invitation.h"
#include "QDCore/QDTools.h"

namespace Mahjong {

GameScene::GameScene(const Variant& variant, const Table::Options& options)
    : TableScene(options), m_variant(variant), m_results(variant, *this) {}

bool GameScene::init() {
    if (!TableScene::init()) {
        return false;
    }
    m_view = add<TableView>(m_variant, [this](u16 chair) { return SwitchViewChairID(chair); });
    m_pControlLayer = addChild(CreateControlLayer());
    const auto bindButton = std::bind_front(&GameScene::BindButton, this);
    // The handlers look m_flow up when a button is clicked, so they can be bound here although the
    // flow is made further down.
    const ChoicePanels::Handlers handlers{.onSwap = [this] { m_flow->OnEventClickedDispathCard(); },
                                          .onSuit = {[this] { m_flow->OnEventClickedDingQueWan(); },
                                                     [this] { m_flow->OnEventClickedDingQueTiao(); },
                                                     [this] { m_flow->OnEventClickedDingQueTong(); }}};
    // The order matters: m_view is tested before it is used, and the first step that fails skips
    // the rest and ends init before a flow exists.
    if (!(m_view && m_view->bind(m_pBtnPrepare, "Btn_Prepare") &&
          m_choicePanels.Bind(*m_view, bindButton, handlers) && m_results.Build() && InitTable(*m_view))) {
        return false;
    }
    BindButton(*m_pBtnPrepare, [this] { OnEventClickedPrepare(); });
    // The flow is given the view, the control layer and the bound panels, so it comes after all of
    // them.
    m_flow = CreateHandFlow({m_variant, *this, *m_view, *m_pControlLayer, m_choicePanels});
    m_flow->Reset();

    AudioEngine::GetInstance()->playBackgroundMusic("sound/bgm2.mp3");
    return true;
}

engine::Ref<CControlLayer> GameScene::CreateControlLayer() const {
    return engine::create<CControlLayer>(m_variant);
}

std::unique_ptr<HandFlow> GameScene::CreateHandFlow(const HandFlow::Parts& parts) const {
    return std::make_unique<HandFlow>(parts);
}

engine::Vec2 GameScene::GetSeatOrigin(u16 view) const {
    return m_view->Seats()[view].Panel().position();
}

Table::Invitation GameScene::GetInvitation() const {
    return Setrule(m_variant, Room());
}

bool GameScene::OnEventSceneMessage(u8 gameStatus, bool /*lookOn*/, ByteView body) {
    StartTimerCheck();
    CGlobalOption::GetInstance()->SetFinishGame(false);

    // A status that the variant's dialect does not know is refused before any of the body is read.
    const std::optional<Phase> phase = m_variant.dialect.phaseOf(gameStatus);
    if (!phase) {
        return false;
    }
    const auto vote = Restore(*phase, body);
    if (!vote) {
        QD_FAIL();
        return false;
    }
    // Set only after a successful restore, since from here on OnEventGameMessage lets messages
    // through to the flow.
    m_hasSnapshot = true;
    m_results.Reset();
    ShowRoomButtons(phase == Phase::Free);
    pushDismissGameDialog(*vote);
    return true;
}

// The phase decides how the body is laid out: Free and Play have their own structures, and every
// other phase shares the third, for which the flow is also told the phase. The result is the
// snapshot's dismissal vote, or nothing when the body does not decode or the flow turns it down.
std::optional<protocol::CMD_S_StatusDismissGame> GameScene::Restore(Phase phase, ByteView body) {
    if (phase == Phase::Free) {
        if (const auto free = m_flow->Decode<CMD_S_StatusFree>(body)) {
            m_flow->Restore(*free);
            return free->vote;
        }
    } else if (phase == Phase::Play) {
        if (const auto play = m_flow->Decode<CMD_S_StatusPlay>(body); play && m_flow->Restore(*play)) {
            return play->vote;
        }
    } else if (const auto opening = m_flow->Decode<CMD_S_StatusDispathThree>(body);
               opening && m_flow->Restore(*opening, phase)) {
        return opening->vote;
    }
    return std::nullopt;
}

void GameScene::ShowRoomButtons(bool betweenHands) {
    // They wait for the own user, whose entry comes with the next snapshot.
    const IClientTableUserItem* const me = GetMeUserItem();
    // Before the first hand the owner sees invite and dissolve, and a guest sees invite and exit.
    // Once the room has started all three are hidden, while the prepare button still returns
    // between hands for a player who is not ready.
    const bool gathering = me && betweenHands && !Room().hasStarted();
    const bool ownsRoom = me && me->GetUserID() == Room().ownerId;
    m_pBtnInvite->setVisible(gathering);
    m_pBtnDissolve->setVisible(gathering && ownsRoom);
    m_pBtnExitGame->setVisible(gathering && !ownsRoom);
    m_pBtnPrepare->setVisible(me && betweenHands && me->GetUserStatus() != protocol::kUserReady);
}

bool GameScene::OnEventGameMessage(u16 sub, ByteView body) {
    // Reported as handled, though dropped: the flow has no restored hand yet to apply it to. The
    // next snapshot opens the way.
    if (!m_hasSnapshot) {
        return true;
    }
    const std::optional<Message> message = m_variant.dialect.messageOf(sub);
    // A number that the dialect does not list is not a message of the hand, so the base table gets
    // it.
    return message ? OnHandMessage(*message, body) : TableScene::OnEventGameMessage(sub, body);
}

bool GameScene::OnHandMessage(Message message, ByteView body) {
    m_flow->ShowDealIfPending();
    switch (message) {
    case Message::GameStart:
        return OnSubGameStart(body);
    case Message::DispathThreeCard:
        return m_flow->OnSubDispathThreeCard(body);
    case Message::DispathThreeCardFinish:
        return m_flow->OnSubDispathThreeCardFinish(body);
    case Message::DingQue:
        return m_flow->OnSubDingQue(body);
    case Message::DingQueFinish:
        return m_flow->OnSubDingQueFinish(body);
    case Message::SendCard:
        return m_flow->OnSubSendCard(body);
    case Message::OutCard:
        return m_flow->OnSubOutCard(body);
    case Message::OperateNotify:
        return m_flow->OnSubOperateNotify(body);
    case Message::OperateResult:
        return m_flow->OnSubOperateResult(body);
    case Message::GangScore:
        return m_flow->OnSubGangScore(body);
    case Message::BackGangScore:
        return m_flow->OnSubBackGangScore(body);
    case Message::BackGangWeave:
        return m_flow->OnSubBackGangWeave(body);
    case Message::UserChiHu:
        return m_flow->OnSubUserChiHu(body);
    case Message::GameEnd:
        return OnSubGameEnd(body);
    case Message::GameBigEnd:
        return OnSubGameBigEnd(body);
    }
    return true;
}

bool GameScene::OnSubGameStart(ByteView body) {
    QDLog::debug("GameScene::OnSubGameStart");
    const auto deal = m_flow->Decode<CMD_S_GameStart>(body);
    QD_CHECK(deal, false);
    m_results.Reset();
    ShowRoomButtons(false);
    m_flow->StartHand(*deal);
    return true;
}

bool GameScene::OnSubGameEnd(ByteView body) {
    QDLog::debug("GameScene::OnSubGameEnd");
    const auto end = m_flow->Decode<CMD_S_GameEnd>(body);
    QD_CHECK(end, false);
    // The flow closes the hand first, because the results read its state on the next line.
    m_flow->EndHand(*end);
    m_results.OnHandEnd(*end, m_flow->State(), Room());
    return true;
}

bool GameScene::OnSubGameBigEnd(ByteView body) {
    QDLog::debug("GameScene::OnSubGameBigEnd");
    const auto end = m_flow->Decode<CMD_S_GameBigEnd>(body);
    QD_CHECK(end, false);
    ShowRoomButtons(false);
    m_results.OnRoomEnd(*end, Room());
    return true;
}

void GameScene::onNotificationReceivedFromLocal(int command, const void* data, u16 size) {
    TableScene::onNotificationReceivedFromLocal(command, data, size);
    // Relies on the answer commands being numbered without a gap from GUO to CHI. Any command
    // given a number between them would be decoded as an operate-card answer too.
    if (command >= LOCAL_CMD_GUO && command <= LOCAL_CMD_CHI) {
        const auto answer = m_flow->Decode<CMD_C_OperateCard>(viewBytes(data, size));
        QD_CHECK(answer);
        m_flow->OnAnswer(*answer);
    } else if (command == LOCAL_CMD_RESULT_START || command == LOCAL_CMD_RESULT_CLOSE) {
        OnResultClosed(command == LOCAL_CMD_RESULT_START);
    } else if (command == LOCAL_CMD_BIG_RESULT_CLOSE) {
        LeaveToLobby();
    }
}

void GameScene::OnResultClosed(bool startsNextHand) {
    m_view->HideOutCards();
    m_results.CloseHandResult();
    // After the last hand there is nothing to get ready for, so neither the ready message nor the
    // button follows.
    if (HasRoomEnded()) {
        return;
    }
    if (startsNextHand) {
        OnEventClickedPrepare();
        m_view->ForAllSeats(&SeatView::SetUserInfoLayerPos);
    } else {
        // The player closed the result without going on, so the button is left for getting ready
        // later.
        m_pBtnPrepare->setVisible(true);
    }
}

void GameScene::OnEventClickedPrepare() {
    // The old hand is cleared before the server hears of the ready, so that the next deal finds an
    // empty table.
    ResetGameSence();
    SendUserReady();
}

void GameScene::ResetGameSence() {
    m_flow->Reset();
    m_results.Reset();
    m_pBtnPrepare->setVisible(false);
    if (m_variant.readyReturnsPanels) {
        m_view->ForAllSeats(&SeatView::SetUserInfoLayerPos);
    }
}

bool GameScene::OnResetGameEngine() {
    if (!TableScene::OnResetGameEngine()) {
        return false;
    }
    // Closes the way for game messages again until a new snapshot arrives, as the flow is about to
    // be emptied.
    m_hasSnapshot = false;
    ResetGameSence();
    return true;
}

void GameScene::OnEventUserEnter(IClientTableUserItem* user, bool /*lookOn*/) {
    QDLog::debug("GameScene::OnEventUserEnter");
    QDLog::debug("strneturl = {}", user->GetUserIconUrl());
    const tagUserInfoMore info{QDTools::UnicodeToUTF8(user->GetNickName()), user->GetGameID(),
                               user->GetUserInfo()->ipAddress};
    CUserInfoLayer& panel = m_view->SeatOf(user->GetChairID()).Panel();
    panel.SetStringName(info.strNickName);
    panel.SetUserInfoMore(&info);
    panel.LoadUserFace(user->GetUserIconUrl(), user->GetUserID());
    panel.SetVisibleNickNameAndScore(true);
    panel.setVisible(true);
    // Comes last, so that someone who enters ready or offline gets the right marks without waiting
    // for a status event.
    ShowUserStatus(*user);
}

void GameScene::OnEventUserLeave(IClientTableUserItem* user, bool /*lookOn*/) {
    QDLog::debug("GameScene::OnEventUserLeave");
    SeatView& seat = m_view->SeatOf(user->GetChairID());
    // The ready mark belongs to the seat and not to its panel, so hiding the panel would not
    // remove it.
    seat.SetImgOkUser(false);
    seat.Panel().Vacate();
    seat.Panel().setVisible(false);
}

void GameScene::OnEventUserStatus(IClientTableUserItem* user, bool /*lookOn*/) {
    QDLog::debug("GameScene::OnEventUserStatus");
    QDLog::debug("GetUserStatus={}", user->GetUserStatus());
    ShowUserStatus(*user);
}

void GameScene::ShowUserStatus(const IClientTableUserItem& user) {
    const u8 status = user.GetUserStatus();
    // Ready shows the ready mark alone, offline the offline mark alone, and playing clears both.
    // Any other status leaves the marks as they were.
    if (status == protocol::kUserReady || status == protocol::kUserPlaying ||
        status == protocol::kUserOffline) {
        SeatView& seat = m_view->SeatOf(user.GetChairID());
        seat.SetImgOkUser(status == protocol::kUserReady);
        seat.Panel().SetVisibleLiXian(status == protocol::kUserOffline);
    }
}

// Changes nothing on the table; the scores shown by the flow come through OnEventCustomScore.
void GameScene::OnEventUserScore(IClientTableUserItem* /*user*/, bool /*lookOn*/) {
    QDLog::debug("GameScene::OnEventUserScore");
}

void GameScene::OnEventCustomScore(IClientTableUserItem* user, int score) {
    m_flow->SetScore(user->GetChairID(), score);
}

bool GameScene::OnEventGameClockInfo(u16 chair, u32 secondsLeft, u16 clockId) {
    m_flow->OnClockTick(chair, secondsLeft, clockId);
    return true;
}

// A clock that ran out and one that was stopped early are treated alike.
bool GameScene::OnEventGameClockKill(u16 chair, u16 /*clockId*/, bool /*timedOut*/) {
    m_flow->OnClockKilled(chair);
    return true;
}

} // namespace Mahjong
