/*
 * Forms the common part of a table: it wires the layout's buttons, hands game messages and local
 * commands to their handlers, and keeps the regular check and the vote. InitTable must succeed
 * first, because it creates m_chat, which the handlers use without a test. Once StartTimerCheck
 * has run, a network check leaves every second, and its echo reaches the status bar through
 * OnSubNetCheck. m_pDismissLayer stays set while a vote dialog is held, even a hidden one.
 */
#include "Classes/Table/TableScene.h"

#include "Classes/Global/AudioEngine.h"
#include "Classes/PlatForm/GameSocket.h"
#include "Classes/PlatForm/Sharing.h"
#include "Classes/Table/ChatLayer.h"
#include "Classes/Table/DismissGameLayer.h"
#include "Classes/Table/GameSettingLayer.h"
#include "Classes/Table/TableChat.h"
#include "QDCore/QDAssert.h"
#include "QDCore/QDTools.h"
#include "core/message/QDMessageMGT.h"
#include "engine/Engine.h"

namespace Table {

namespace {

constexpr float kPressScale = 0.9f;
constexpr Seconds kCheckInterval = 1;
constexpr Seconds kLeaveDelay = 0.1;

} // namespace

TableScene::TableScene(const Options& options)
    : CGameFrameEngine(options.kind), m_options(options), m_statusBar(options.status, options.kind) {}

// Defined here, where TableChat is a complete type, as deleting m_chat requires.
TableScene::~TableScene() = default;

bool TableScene::InitTable(const engine::Node& layout) {
    engine::Widget* panelButton = nullptr;
    engine::Widget* talkButton = nullptr;
    engine::Widget* settingsButton = nullptr;
    auto overlay = engine::create<SpeekLayer>();
    if (!overlay || !m_statusBar.Bind(layout) || !layout.bind(m_pBtnInvite, "Btn_Invite") ||
        !layout.bind(m_pBtnExitGame, "Btn_ExitGame") || !layout.bind(m_pBtnDissolve, "Btn_Dissolve") ||
        !layout.bind(panelButton, "Btn_IM") || !layout.bind(talkButton, "Btn_Chat") ||
        !layout.bind(settingsButton, "Btn_Set")) {
        return false;
    }
    BindButton(*m_pBtnInvite, [this] { OnEventClickedInvite(); });
    BindButton(*m_pBtnExitGame, [this] { OnEventClickedExitGame(); });
    BindButton(*m_pBtnDissolve, [this] { OnEventClickedDissolve(); });
    BindButton(*panelButton, [this] { OnEventClickedIM(); });
    BindButton(*settingsButton, [this] { OnEventClickedSet(); });
    // Not passed to BindButton, because TableChat takes this button's touches to drive the
    // recorder.
    talkButton->setPressScale(kPressScale);
    m_chat = std::make_unique<TableChat>(*this, std::move(overlay), *panelButton, *talkButton);
    return true;
}

void TableScene::BindButton(engine::Widget& button, std::function<void()> onClick) {
    button.setPressScale(kPressScale);
    // The handler keeps its own copy of the sound's name, so it does not depend on the memory
    // behind the options' view.
    button.onClick([sound = std::string(m_options.clickSound), onClick = std::move(onClick)] {
        if (!sound.empty()) {
            AudioEngine::GetInstance()->playEffect(sound);
        }
        engine::notify(onClick);
    });
}

bool TableScene::OnEventGameMessage(u16 sub, ByteView body) {
    // The command numbers come from the options at run time, so they cannot be case labels of a
    // switch.
    const protocol::TableCommands& commands = m_options.commands;
    if (sub == commands.userChat) {
        return m_chat->OnSubUserChat(body);
    }
    if (sub == commands.netCheck) {
        return OnSubNetCheck(body);
    }
    if (sub == commands.dismissRequest) {
        return OnSubDismissRequest(body);
    }
    if (sub == commands.dismissAnswer) {
        return OnSubDismissAnswer(body);
    }
    // An unknown command yields true; false comes only from a handler that could not decode its
    // body.
    return sub != commands.dismissResult || OnSubDismissResult(body);
}

void TableScene::onNotificationReceivedFromLocal(int command, const void* data, u16 size) {
    CGameFrameEngine::onNotificationReceivedFromLocal(command, data, size);
    // Every local command is offered to the chat, which picks out its own three.
    m_chat->OnChoice(command, viewBytes(data, size));
}

bool TableScene::OnResetGameEngine() {
    m_check.stop();
    return CGameFrameEngine::OnResetGameEngine();
}

void TableScene::onExitStarted() {
    CGameFrameEngine::onExitStarted();
    m_check.stop();
    m_chat->Stop();
}

void TableScene::OnEventClickedInvite() {
    const Invitation invitation = GetInvitation();
    Sharing::ShareInvitation(invitation.roomNumber, invitation.title, invitation.description);
}

void TableScene::OnEventClickedExitGame() {
    SendForceExitGame();
    m_check.stop();
}

void TableScene::OnEventClickedDissolve() {
    // This only asks; the dialog opens when a request message arrives at OnSubDismissRequest.
    SendSocketData(protocol::kSubDismissRequest);
}

void TableScene::OnEventClickedIM() {
    pushDialog(engine::create<ChatLayer>(m_options.chatPanel));
}

void TableScene::OnEventClickedSet() {
    pushDialog(engine::create<GameSettingLayer>(m_options.settingsShowSwitch));
}

void TableScene::onKeyReleased(engine::Key key) {
    if (key == engine::Key::Back) {
        OnEventBackKey();
    }
}

void TableScene::LeaveToLobby() {
    m_check.stop();
    GameSocket::GetInstance()->LeaveRoom();
}

void TableScene::StartTimerCheck() {
    m_check = engine::scheduler().every(kCheckInterval, [this] { OnTimerCheck(); });
}

void TableScene::OnTimerCheck() {
    SendNetCheck();
    m_statusBar.Refresh();
}

void TableScene::SendNetCheck() {
    // MakeNetCheck notes the time as it builds the message, so it has to be sent right away for
    // the measured delay to be true.
    SendSocketData(protocol::kSubNetCheck, m_statusBar.MakeNetCheck());
}

bool TableScene::OnSubNetCheck(ByteView body) {
    const auto echo = protocol::decode<protocol::CMD_S_NetCheck>(body);
    QD_CHECK(echo, false);
    m_statusBar.SetNetSignal(echo->sentAt);
    return true;
}

void TableScene::pushDismissGameDialog(const protocol::CMD_S_StatusDismissGame& vote) {
    CloseVote();
    if (vote.running) {
        m_pDismissLayer = pushDialog(engine::create<DismissGameLayer>(m_options.vote, *this));
    }
    // Reached with null when the vote is not running: the old dialog is gone and no new one
    // follows.
    if (!m_pDismissLayer) {
        return;
    }
    m_pDismissLayer->SetDismissInfo(vote.requester, vote.secondsLeft);
    for (u16 chair = 0; chair < GetLimits().chairs; ++chair) {
        if (vote.agreed[chair]) {
            m_pDismissLayer->SetUserAnswer(chair);
        }
    }
}

bool TableScene::OnSubDismissRequest(ByteView body) {
    const auto request = protocol::decode<protocol::CMD_S_DismissRequest>(body, GetLimits());
    QD_CHECK(request, false);
    // A dialog whose time has run out is hidden but still held, so the pointer alone does not mean
    // a vote. While one is visible, a further request changes nothing.
    const bool voting = m_pDismissLayer && m_pDismissLayer->isVisible();
    if (!voting) {
        pushDismissGameDialog(
            {.running = true, .requester = request->requester, .secondsLeft = request->secondsLeft});
    }
    return true;
}

bool TableScene::OnSubDismissAnswer(ByteView body) {
    const auto answer = protocol::decode<protocol::CMD_S_DismissAnswer>(body, GetLimits());
    QD_CHECK(answer, false);
    // Without a dialog the answer is dropped, and the message still counts as handled.
    if (m_pDismissLayer) {
        m_pDismissLayer->SetUserAnswer(answer->chair);
    }
    return true;
}

bool TableScene::OnSubDismissResult(ByteView body) {
    const auto result = protocol::decode<protocol::CMD_S_DismissResult>(body, GetLimits());
    QD_CHECK(result, false);
    CloseVote();
    OnVoteEnded();

    const std::string text = QDTools::UnicodeToUTF8(result->text);
    // A failed vote, or a room that has already ended, only brings up the text. Otherwise the
    // player whose chair the result names leaves after 0.1 seconds without seeing it, and the
    // others get a box with an OK button that is tied to CustomRoomCallback.
    if (!result->dissolved || HasRoomEnded()) {
        QDMessageMGT::GetInstance()->popupMessageBox(text);
    } else if (result->chair == GetMeChairID()) {
        // LeaveToLobby stops the timer as well, but a check could still go out during the delay.
        m_check.stop();
        after(kLeaveDelay, [this] { LeaveToLobby(); });
    } else {
        QDMessageMGT::GetInstance()->popupMessageBox(MB_OK, text,
                                                     ccMBCallBack::to<&TableScene::CustomRoomCallback>(this));
    }
    return true;
}

void TableScene::CloseVote() {
    if (m_pDismissLayer) {
        // The member is cleared before the removal, so nothing that runs during it finds the old
        // pointer, and a second call does nothing.
        std::exchange(m_pDismissLayer, nullptr)->removeFromParent();
    }
}

} // namespace Table
