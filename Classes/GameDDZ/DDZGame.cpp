/*
 * Builds the live table and keeps everything about it that is not tied to one phase of a hand:
 * seats, menu, result panels, clocks and room numbers. Server messages enter through
 * OnEventGameMessage, which hands the undecoded body to one handler per sub number; clicks enter
 * through the closures that BindButtons sets up. Seats are stored by view position while messages
 * speak of chairs, so calls go through SeatOf or SwitchViewChairID. ResetGameSence is the way back
 * to an empty table, and has to run before new hand state is stored, because it wipes the old.
 */
#include "Classes/GameDDZ/DDZGame.h"

#include "Classes/GameDDZ/DDZBigResult.h"
#include "Classes/GameDDZ/DDZLittleResult.h"
#include "Classes/GameDDZ/DissolveTop.h"
#include "Classes/GameDDZ/GameSettingLayer.h"
#include "Classes/GameDDZ/Sounds.h"
#include "Classes/PlatForm/UserInfo.h"
#include "core/ui/QDDictionary.h"

using namespace engine;

namespace DDZ {

namespace {

// The entries are indexed by view seat, not by server chair. The middle one, centred and drawn
// largest, is the layout for the cards at the bottom.
constexpr PerChair<SeatStyle> kSeats{{
    {.hand = {anchor::kRight, {1130, 620}, 0.5f, 40}, .played = {anchor::kRight, {1100, 480}, 0.7f, 45}},
    {.hand = {anchor::kCenter, {650, 168}, 0.9f, 65, 40}, .played = {anchor::kCenter, {640, 336}, 0.7f, 45}},
    {.hand = {anchor::kLeft, {150, 620}, 0.5f, 40}, .played = {anchor::kLeft, {180, 480}, 0.7f, 45}},
}};

/// Above the talk and below the dialogs.
constexpr int kResultsZOrder = 96;

// One limit serves calls and plays alike: StartClock passes it for whichever clock it starts, and
// no message overrides it.
constexpr u32 kTurnSeconds = 30;

} // namespace

// A false return means that the scene cannot be used. The other methods dereference the view, the
// results and the bound nodes without testing them, so init has to refuse a scene in which one is
// absent.
bool CDDZGame::init() {
    if (!TableScene::init()) {
        return false;
    }
    m_view = add<TableView>(kSeats);
    m_handResult = addChild(create<CDDZLittleResult>(), kResultsZOrder);
    m_roomResult = addChild(create<CDDZBigResult>(), kResultsZOrder);
    // The order counts: the null tests come first, so that InitTable and the binding calls never
    // dereference an empty pointer.
    if (!m_view || !m_handResult || !m_roomResult || !InitTable(*m_view) || !m_buttons.Bind(*m_view) ||
        !m_cutPrompt.Bind(m_view->GetLayout()) || !BindButtons()) {
        return false;
    }
    OwnSeat().GetHand().SetTouchEnable(true);
    // A changed selection leads to CheckCallBack, which decides again whether the play button is
    // enabled.
    OwnSeat().GetHand().SetCheckCanOutCardCallback([this] { CheckCallBack(); });
    setTouchMode(TouchMode::Observe);
    setTouchPriority(-1);
    // ShowMenu needs m_menu and m_menuButton, so it can only run after BindButtons has succeeded.
    ShowMenu(false);
    PlayTableMusic();
    return true;
}

// Looks each button up by its name in the view and fails on the first one that is absent. A button
// renamed in the layout must therefore be renamed here too, or the whole scene fails to start.
bool CDDZGame::BindButtons() {
    const std::initializer_list<std::pair<std::string_view, std::function<void()>>> clicks{
        {"Btn_Prepare", [this] { OnEventClickedPrepare(); }},
        {"Button_GN", [this] { ShowMenu(true); }},
        {"Button_exit", [this] { OnEventClickedDissolveTop(); }},
        {"Button_cut", [this] { OnEventClickedOKCut(); }},
        {"Button_cancel", [this] { OnEventClickedCancelCut(); }},
        {"Btn_grab", [this] { OnEventClickedGrad(); }},
        {"Btn_rob", [this] { OnEventClickedRod(); }},
        {"Btn_NoCall", [this] { OnEventClickeCallScore(0); }},
        {"Button_one", [this] { OnEventClickeCallScore(1); }},
        {"Button_two", [this] { OnEventClickeCallScore(2); }},
        {"Button_three", [this] { OnEventClickeCallScore(3); }},
        {"Btn_dot", [this] { OnEventClickedDot(); }},
        {"Btn_reelect", [this] { OnEventClickedReelect(); }},
        {"Btn_Hint", [this] { OnEventClickedHint(); }},
        {"Btn_OutCard", [this] { OnEventClickedOutCard(); }},
    };
    for (const auto& [name, onClick] : clicks) {
        auto* const button = m_view->find<Widget>(name);
        if (!button) {
            return false;
        }
        BindButton(*button, onClick);
    }
    for (u16 view = 0; view < kSeatCount; ++view) {
        // The view index is captured by value, since the loop variable is gone when the click
        // comes. It is a view seat, which OnEventClickedAvatar turns back into a chair.
        m_view->GetSeat(view).GetAvatar().onClick([this, view] { OnEventClickedAvatar(view); });
    }
    return bind(m_readyButton, "Btn_Prepare") && bind(m_menuButton, "Button_GN") &&
           bind(m_menu, "Img_GNnode");
}

// Passes the handler's verdict straight back, where false means a refused message. Sub numbers not
// listed here go to the base class, so a new message stays unhandled by this class until it gets a
// case.
bool CDDZGame::OnEventGameMessage(u16 sub, ByteView body) {
    switch (sub) {
    case CMD_S_GameStart::kSub:
        return OnSubGameStart(body);
    case CMD_S_CallScore::kSub:
        return OnSubCallScore(body);
    case CMD_S_CallBanker::kSub:
        return OnSubGameQiangD(body);
    case CMD_S_BankerInfo::kSub:
        return OnSubBankerInfo(body);
    case CMD_S_BankerCard::kSub:
        return OnStartCutCard(body);
    case CMD_S_OutCard::kSub:
        return OnSubOutCard(body);
    case CMD_S_PassCard::kSub:
        return OnSubPassCard(body);
    case CMD_S_GameConclude::kSub:
        return OnSubGameEnd(body);
    case CMD_S_GameBigEnd::kSub:
        return OnSubGameBigEnd(body);
    default:
        return TableScene::OnEventGameMessage(sub, body);
    }
}

void CDDZGame::onNotificationReceivedFromLocal(int command, const void* data, u16 size) {
    TableScene::onNotificationReceivedFromLocal(command, data, size);
    QDLog::debug("CDDZGame::onNotificationReceivedFromLocal command={}", command);
    OnResultCommand(command);
}

bool CDDZGame::OnResetGameEngine() {
    if (!TableScene::OnResetGameEngine()) {
        return false;
    }
    // A running delay is stopped along with the reset, so that it cannot go off when the seats
    // have been emptied.
    m_resultDelay.stop();
    m_buttons.Hide();
    std::ranges::for_each(m_view->GetSeats(), &Seat::HideUser);
    return true;
}

// Ends by running the status handler, so that a player who arrives already ready is shown so at
// once, and the own ready button goes if that player is the own user.
void CDDZGame::OnEventUserEnter(IClientTableUserItem* user, bool lookOn) {
    SeatOf(user->GetChairID())
        .ShowUser(QDTools::UnicodeToUTF8(user->GetNickName()), user->GetUserIconUrl(), user->GetUserID());
    ShowOwner();
    OnEventUserStatus(user, lookOn);
}

void CDDZGame::OnEventUserLeave(IClientTableUserItem* user, bool) {
    // Once the room has ended, seats keep their names and scores although the players go.
    if (!m_roomEnded) {
        SeatOf(user->GetChairID()).HideUser();
        SeatOf(user->GetChairID()).ShowScore(0);
    }
}

void CDDZGame::OnEventUserStatus(IClientTableUserItem* user, bool) {
    SeatOf(user->GetChairID()).ShowStatus(user->GetUserStatus());
    // The pointer comparison limits this to the own user; another player's readiness must not take
    // away the own button.
    if (user == GetMeUserItem() && user->GetUserStatus() == protocol::kUserReady) {
        m_readyButton->setVisible(false);
    }
}

// Changes nothing on the table; the score shown at a seat comes from OnEventCustomScore.
void CDDZGame::OnEventUserScore(IClientTableUserItem*, bool) {
    QDLog::debug("CDDZGame::OnEventUserScore");
}

void CDDZGame::OnEventCustomScore(IClientTableUserItem* user, int score) {
    SeatOf(user->GetChairID()).ShowScore(score);
}

// Searches all chairs for the one that maps to the clicked view, as the mapping at hand only runs
// from chair to view. A seat without a user opens no dialog.
void CDDZGame::OnEventClickedAvatar(u16 view) {
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        const IClientTableUserItem* const user = GetTableUserItem(chair);
        if (!user || SwitchViewChairID(chair) != view) {
            continue;
        }
        if (UserInfo* const dialog = pushDialog(create<UserInfo>())) {
            dialog->SetUserInfo(SeatOf(chair).GetName(), user->GetGameID(), user->GetUserInfo()->ipAddress);
        }
    }
}

void CDDZGame::ShowOwner() {
    // Without the own user no seat has a place yet.
    if (!GetMeUserItem()) {
        return;
    }
    // Every seat is set, not just the owner's, so that a mark is also taken away where it no
    // longer applies.
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        const IClientTableUserItem* const user = GetTableUserItem(chair);
        SeatOf(chair).ShowOwner(user && user->GetUserID() == m_ownerId);
    }
}

void CDDZGame::SetRoomNumInfo(u32 number) {
    m_roomNumber = number;
    m_view->ShowRoomNumber(number);
}

// The numbers are kept as well as shown: hand 3 of 8 appears as "3/8", and GetInvitation later
// reads the total of 8.
void CDDZGame::SetJuShuInfo(u16 played, u16 total) {
    m_handNumber = played;
    m_totalHands = total;
    m_view->ShowHandNumber(fmt::format("{}/{}", played, total));
}

Table::Invitation CDDZGame::GetInvitation() const {
    return {m_roomNumber, lookUp("@shareTitleddz", m_roomNumber),
            lookUp("@sharedescriptionddz", m_totalHands, bombCapOf(m_rules))};
}

// The menu and the button that opens it are never visible together; change them only through here.
void CDDZGame::ShowMenu(bool open) {
    m_menu->setVisible(open);
    m_menuButton->setVisible(!open);
}

void CDDZGame::OnEventBackKey() {
    ShowMenu(!m_menu->isVisible() && !m_handResult->isVisible() && !m_roomResult->isVisible());
}

// Folding an already folded menu changes nothing, so its visibility need not be tested first. The
// result is false either way, so the touch is not claimed.
bool CDDZGame::onTouchBegan(const Touch& touch) {
    if (!m_menu->containsScreenPoint(touch.location)) {
        ShowMenu(false);
    }
    return false;
}

void CDDZGame::OnEventClickedSet() {
    ShowMenu(false);
    pushDialog(create<GameSettingLayer>(true, false));
}

void CDDZGame::OnEventClickedDissolveTop() {
    // The menu folds away with the choice, not behind the prompt.
    ShowMenu(false);
    // An earlier dialog goes first, because m_exitDialog can track only one.
    DeleteDissolve();
    m_exitDialog = pushDialog(create<DissolveTop>(DissolveTop::Mode::Exit, this));
}

void CDDZGame::DeleteDissolve() {
    if (m_exitDialog) {
        // The member is emptied before the node is removed, so a call that comes back here during
        // the removal finds null and does nothing.
        std::exchange(m_exitDialog, nullptr)->removeFromParent();
    }
}

// The table is cleared locally before the server is told, so the last hand's cards are gone by the
// time an answer can arrive.
void CDDZGame::OnEventClickedPrepare() {
    m_readyButton->setVisible(false);
    m_roomEnded = false;
    m_state = {};
    m_view->ClearCards();
    PlayActionSound(ActionSound::Ready);
    SendUserReady();
    // Reads the flag and clears it in one step: the invite button is brought back by the first
    // ready click in a room that has not started, and not by later ones.
    if (std::exchange(m_roomNotStarted, false)) {
        m_pBtnInvite->setVisible(true);
    }
}

void CDDZGame::HideRoomButtons() {
    for (Node* const button :
         std::initializer_list<Node*>{m_pBtnInvite, m_pBtnDissolve, m_pBtnExitGame, m_readyButton}) {
        button->setVisible(false);
    }
}

void CDDZGame::ResetGameSence() {
    m_state = {};
    m_sentPlay.clear();
    m_roomEnded = false;
    m_roomNotStarted = false;
    // A delay left over from the last hand must not go off during the new one.
    m_resultDelay.stop();
    StopClocks();

    m_view->EndHand();
    m_view->ClearCards();
    for (Seat& seat : m_view->GetSeats()) {
        seat.ShowBombs(0);
    }
    m_buttons.Hide();
    m_cutPrompt.Hide();
    HideRoomButtons();
    m_handResult->setVisible(false);
    m_roomResult->setVisible(false);
}

// The own seat shows its cards, while the others show a number alone: a list of 17 entries appears
// as the count 17.
void CDDZGame::ShowHand(u16 chair) {
    if (chair == GetMeChairID()) {
        OwnSeat().ShowHand(m_state.hands[chair]);
    } else {
        SeatOf(chair).ShowCardCount(m_state.hands[chair].size());
    }
}

// Stops all three clocks before it starts one, so at most one of them runs. With kNoChair as the
// current chair the old clock still stops and none replaces it.
void CDDZGame::StartClock(u16 clockId) {
    StopClocks();
    if (m_state.currentChair != kNoChair) {
        SetGameClock(m_state.currentChair, clockId, kTurnSeconds);
    }
}

void CDDZGame::StopClocks() {
    for (const u16 clockId : {CLOCK_DDZ_FIRST_CALL, CLOCK_DDZ_CALL, CLOCK_DDZ_OUT_CARD}) {
        KillGameClock(clockId);
    }
}

// Clears the clock before drawing, so it vanishes from the last player's seat when the turn moves
// on, and stays empty for kNoChair.
bool CDDZGame::OnEventGameClockInfo(u16 chair, u32 secondsLeft, u16) {
    CDDZTime& clock = m_view->GetClock();
    clock.Clear();
    if (chair != kNoChair) {
        clock.SetTimerVisible(true);
        clock.SetTimerNum(secondsLeft, SwitchViewChairID(chair), true);
    }
    return true;
}

// A killed clock is drawn as one with zero seconds left, whether or not it timed out.
bool CDDZGame::OnEventGameClockKill(u16 chair, u16 clockId, bool) {
    return OnEventGameClockInfo(chair, 0, clockId);
}

} // namespace DDZ
