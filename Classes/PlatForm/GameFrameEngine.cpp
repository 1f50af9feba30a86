#include "Classes/PlatForm/GameFrameEngine.h"

#include "Classes/Global/GlobalOption.h"
#include "Classes/Global/SenceManager.h"
#include "Classes/PlatForm/GameSocket.h"
#include "core/message/QDMessageMGT.h"
#include "engine/Engine.h"
#include "protocol/Table.h"

using namespace protocol;

CGameFrameEngine::CGameFrameEngine(u16 kind)
    : m_kind(kind), m_frameMessages({kMainFrame, 0}, this), m_gameMessages({kMainGame, 0}, this) {
    QD_ASSERT(!m_pGameFrameEngine);
    m_pGameFrameEngine = this;
}

CGameFrameEngine::~CGameFrameEngine() {
    if (m_pGameFrameEngine == this) {
        m_pGameFrameEngine = nullptr;
    }
}

bool CGameFrameEngine::init() {
    SenceManager::GetInstance()->SetCurrentSence(SenceStatus::Game);
    CGlobalOption::GetInstance()->SetFinishGame(false);
    return QDBasicLayer::init() && OnInitGameEngine();
}

bool CGameFrameEngine::OnInitGameEngine() {
    m_me = nullptr;
    m_status.status = 0;
    return true;
}

bool CGameFrameEngine::OnResetGameEngine() {
    return CGameFrameEngine::OnInitGameEngine();
}

void CGameFrameEngine::onEnterFinished() {
    constexpr Seconds kPulse = 1;
    QDLog::debug("my self SendClientOption!!");
    SendClientOption();
    m_pulse = engine::scheduler().every(kPulse, [this] { OnPulse(); });
}

void CGameFrameEngine::onExitStarted() {
    m_pulse.stop();
}

Limits CGameFrameEngine::GetLimits() const {
    return {.chairs = chairCountOf(m_kind), .kind = m_kind, .receiver = GetMeChairID()};
}

u16 CGameFrameEngine::SwitchViewChairID(u16 chair) const {
    return ViewSeatOf(chair, GetMeChairID(), chairCountOf(m_kind));
}

bool CGameFrameEngine::SetGameClock(u16 chair, u16 clockId, u32 seconds) {
    const auto running = std::ranges::find_if(m_clocks, [&](const tagTimerItem& clock) {
        return clock.chair == chair && clock.clockId == clockId;
    });
    if (running != m_clocks.end()) {
        running->secondsLeft = seconds;
    } else {
        m_clocks.push_back({chair, clockId, seconds});
    }
    return OnEventGameClockInfo(chair, seconds, clockId);
}

void CGameFrameEngine::KillGameClock(u16 clockId, u16 chair) {
    if (clockId == kAllClocks) {
        m_clocks.clear();
        OnEventGameClockKill(kNoChair, kNoClock, false);
        return;
    }
    // By index, here and in the pulse, because the scene may change the list whenever it is told.
    for (std::size_t index = m_clocks.size(); index-- > 0;) {
        if (index < m_clocks.size() && m_clocks[index].clockId == clockId &&
            (chair == kNoChair || m_clocks[index].chair == chair)) {
            EndClock(index, false);
        }
    }
}

void CGameFrameEngine::OnPulse() {
    for (std::size_t index = 0; index < m_clocks.size();) {
        if (m_clocks[index].secondsLeft == 0) {
            EndClock(index, true);
        } else {
            tagTimerItem& clock = m_clocks[index++];
            OnEventGameClockInfo(clock.chair, --clock.secondsLeft, clock.clockId);
        }
    }
}

void CGameFrameEngine::EndClock(std::size_t index, bool timedOut) {
    const tagTimerItem clock = m_clocks[index];
    m_clocks.erase(m_clocks.begin() + static_cast<std::ptrdiff_t>(index));
    OnEventGameClockKill(clock.chair, clock.clockId, timedOut);
}

bool CGameFrameEngine::SendSocketData(u16 sub, ByteView data) {
    return SendAsUser(kMainGame, sub, data);
}

bool CGameFrameEngine::SendUserReady() {
    return SendAsUser(kMainFrame, kSubUserReady);
}

bool CGameFrameEngine::SendDismissGame() {
    return SendAsUser(kMainFrame, kSubDismissGame);
}

bool CGameFrameEngine::SendClientOption() {
    GameSocket::GetInstance()->SendData(kMainFrame, kSubClientOption,
                                        encode(ClientOption{m_status.allowLookOn}));
    return true;
}

bool CGameFrameEngine::SendForceExitGame() {
    if (m_me) {
        GameSocket::GetInstance()->SendUserActionStandUp(m_me->GetTableID(), m_me->GetChairID());
    }
    return m_me != nullptr;
}

bool CGameFrameEngine::SendExitGame() {
    QD_CHECK(m_me, false);
    return OnEventUserEixtGame() && SendForceExitGame();
}

bool CGameFrameEngine::SendAsUser(u16 main, u16 sub, ByteView data) {
    QD_CHECK(m_me, false);
    GameSocket::GetInstance()->SendData(main, sub, data);
    return true;
}

void CGameFrameEngine::onNotificationReceivedFromLocal(int command, const void*, u16) {
    if (command == LOCAL_CMD_RESET_FRAME) {
        OnResetGameEngine();
    }
}

void CGameFrameEngine::onNotificationReceivedFromNetwork(TCP_Command command, const void* data, u16 size) {
    if (m_pGameFrameEngine != this) {
        return;
    }
    const auto [main, sub] = command;
    const ByteView body = viewBytes(data, size);
    // What a game says before the player is seated, the snapshot will say again.
    const bool accepted = main == kMainFrame ? OnFrameMessage(sub, body)
                                             : main != kMainGame || !m_me || OnEventGameMessage(sub, body);
    if (!accepted) {
        QDMessageMGT::GetInstance()->popupMessageBox(
            fmt::format("net work error, shutdown network!!! main = {}, sub = {}", main, sub));
    }
}

bool CGameFrameEngine::OnFrameMessage(u16 sub, ByteView body) {
    switch (sub) {
    case kSubGameStatus:
        return OnGameStatus(body);
    case kSubGameScene:
        // Before the own user has entered, the table is built without what depends on its seat.
        return OnEventSceneMessage(m_status.status, m_me && m_me->IsLookingOn(), body);
    case kSubTableUserEnter:
        return OnTableUserEnter(body);
    case kSubTableUserStatus:
        return OnTableUserStatus(body);
    case kSubTableUserLeave:
        return OnTableUserLeave(body);
    case kSubCustomScore:
        return OnCustomScore(body);
    default:
        return true;
    }
}

bool CGameFrameEngine::OnGameStatus(ByteView body) {
    const auto status = decode<GameStatus>(body);
    QD_CHECK(status, false);
    m_status = *status;
    return true;
}

bool CGameFrameEngine::OnTableUserEnter(ByteView body) {
    const auto info = decodeHead<tagTableUserInfo>(body);
    QD_CHECK(info, false);
    const u16 chairs = GameSocket::GetInstance()->GetUsers().GetTables().GetChairCount();
    QD_CHECK(chairs == chairCountOf(m_kind) && info->chair < chairs, true);

    IClientTableUserItem* user = m_users.SearchUserByUserID(info->userId);
    if (user) {
        m_users.UpdateUserItemInfo(user, *info);
    } else {
        user = m_users.ActiveUserItem(*info);
    }
    if (!user) {
        return true; // the most who may look on already do
    }
    if (!m_me) {
        m_me = user;
    }
    OnEventUserEnter(user, user->IsLookingOn());
    return true;
}

bool CGameFrameEngine::OnTableUserStatus(ByteView body) {
    const auto message = decode<TableUserStatus>(body);
    IClientTableUserItem* const user = message ? UserInMessage(message->chair) : nullptr;
    QD_CHECK(user, false);
    user->GetUserInfo()->status = message->status;
    OnEventUserStatus(user, user->IsLookingOn());
    return true;
}

bool CGameFrameEngine::OnTableUserLeave(ByteView body) {
    const auto message = decode<TableUserStatus>(body);
    IClientTableUserItem* const user = message ? UserInMessage(message->chair) : nullptr;
    QD_CHECK(user, false);
    if (user == m_me) {
        GameSocket::GetInstance()->LeaveRoom();
        return true;
    }
    OnEventUserLeave(user, user->IsLookingOn());
    return m_users.DeleteUserItem(user);
}

bool CGameFrameEngine::OnCustomScore(ByteView body) {
    const auto message = decode<CustomScore>(body);
    QD_CHECK(message, false);
    IClientTableUserItem* const user = UserInMessage(message->chair);
    QD_CHECK(user, true);
    OnEventCustomScore(user, message->score);
    return true;
}
