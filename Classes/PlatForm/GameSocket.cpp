#include "Classes/PlatForm/GameSocket.h"

#include "Classes/Global/GlobalData.h"
#include "Classes/Global/Navigation.h"
#include "Classes/Global/SenceManager.h"
#include "QDCore/QDTools.h"
#include "core/message/QDMessageMGT.h"
#include "engine/Engine.h"
#include "protocol/Settings.h"
#include "protocol/Table.h"

using namespace protocol;

namespace {

constexpr std::size_t kLongestRequestFailure = 516;
constexpr std::size_t kLongestRoomMessage = 257;

tagGlobalUserData& Player() {
    return *CGlobalData::GetInstance()->GetGlobalUserData();
}

bool IsShowing(SenceStatus sence) {
    return SenceManager::GetInstance()->GetCurrentSence() == sence;
}

bool OnSystemNews(ByteView body) {
    const auto news = decode<SystemNews>(body);
    QD_CHECK(news, false);
    Navigation::Get().ShowNews(QDTools::UnicodeToUTF8(news->text));
    return true;
}

bool OnRoomCards(ByteView body, bool spent) {
    const auto change = decode<RoomCards>(body);
    QD_CHECK(change, false);
    u32& cards = Player().roomCards;
    cards = spent ? cards - std::min<u32>(cards, change->count) : cards + change->count;
    return true;
}

} // namespace

bool GameSocket::ConnectToRoom(ByteView reply, std::function<void(u32 roomNumber)> whenLoggedOn) {
    const auto room = decode<RoomAddress>(reply);
    QD_CHECK(room, false);
    ConnectSoon(room->server);
    SetLogonFinishCallBack(std::bind_front(std::move(whenLoggedOn), room->roomNumber));
    return true;
}

bool GameSocket::JoinRoom(ByteView reply) {
    return ConnectToRoom(reply, [this](u32 roomNumber) { SendJoinGameRoom(roomNumber); });
}

void GameSocket::ConnectSoon(const GameServerAddress& server) {
    SetGameServer(QDTools::UnicodeToUTF8(server.host), server.port, server.kind);
    Soon([this] { ConnectToWServer(); });
}

void GameSocket::SetGameServer(std::string host, u16 port, u16 kind) {
    m_host = std::move(host);
    m_port = port;
    m_kind = kind;
}

void GameSocket::SetGameServer(const tagGameServer* server) {
    QD_CHECK(server);
    m_listed = *server;
}

bool GameSocket::ConnectToWServer() {
    return m_listed ? Connect(QDTools::UnicodeToUTF8(m_listed->host), m_listed->port, true)
                    : Connect(m_host, m_port, true);
}

void GameSocket::LeaveRoom() {
    Disconnect();
    Navigation::Get().OpenLobby(Transition::Fade);
}

bool GameSocket::SendUserRule(u32 sameIpWord) {
    if (sameIpWord == 0) {
        SendData(kMainUser, kSubUserRule, encode(UserRule{}));
    }
    return true;
}

bool GameSocket::SendCreateGameRoom(u32 roomNumber, u16 innings, u32 rules) {
    SendData(kMainUser, kSubCreateGameRoom, encode(CreateGameRoom{roomNumber, innings, rules}));
    return true;
}

bool GameSocket::SendJoinGameRoom(u32 roomNumber) {
    SendData(kMainUser, kSubJoinGameRoom, encode(JoinGameRoom{roomNumber}));
    return true;
}

bool GameSocket::SendUserActionSitDown(u16 table, u16 chair, std::u16string password) {
    SendData(kMainUser, kSubSitDown, encode(SitDown{table, chair, std::move(password)}));
    SetLoading(true);
    return true;
}

bool GameSocket::SendUserActionStandUp(u16 table, u16 chair) {
    QD_CHECK(m_users.GetMeUserItem(), false);
    SendData(kMainUser, kSubStandUp, encode(StandUp{table, chair}));
    return true;
}

void GameSocket::SendData(u16 main, u16 sub, ByteView data) {
    if (IsConnected() || (main != kMainGame && sub != kSubNetCheck)) {
        ServerLink::SendData(main, sub, data);
    }
}

bool GameSocket::AutoSitDown() {
    if (SitDownAtAny(true) || SitDownAtAny(false)) {
        return true;
    }
    SetLoading(false);
    Popup("@usersiterror_50", ccMBCallBack::to<&GameSocket::AutoSitDownErrorCallback>(this));
    return false;
}

bool GameSocket::SitDownAtAny(bool inCompany) {
    CTableViewFrame& tables = m_users.GetTables();
    const int count = tables.GetTableCount();
    const int start = static_cast<int>(QDTools::random(0, count));
    for (int step = 0; step < count; ++step) {
        const auto table = static_cast<u16>((start + step) % count);
        const NullChairs empty = tables.GetNullChairCount(table);
        const bool open = !tables.GetPlayFlag(table) && !tables.GetLockerFlag(table) && empty.count > 0;
        if (open && (!inCompany || empty.count < tables.GetChairCount())) {
            return SendUserActionSitDown(table, empty.first);
        }
    }
    return false;
}

void GameSocket::OnLinked() {
    const std::u16string password =
        CGlobalData::GetInstance()->IsLoginByThirdParty()
            ? QDTools::UTF8ToUnicode(QDTools::md5Hex(settings().temporaryPassword))
            : Player().dynamicPassword;
    SendData(kMainRoomLogon, kSubRoomLogon,
             encode(RoomLogon{.userId = Player().userId, .password = password}));
}

void GameSocket::OnShut() {
    m_users.Release();
    m_listed.reset();
}

void GameSocket::OnLost(int reason) {
    Popup(KeyOfLoss(reason), ccMBCallBack::to<&GameSocket::MessageBoxCallback>(this));
}

bool GameSocket::OnMessage(TCP_Command command, ByteView body) {
    switch (command.wMainCmdID) {
    case kMainRoomLogon:
        return OnLogonMessage(command.wSubCmdID, body);
    case kMainConfig:
        return OnConfigMessage(command.wSubCmdID, body);
    case kMainUser:
        return OnUserMessage(command.wSubCmdID, body);
    case kMainFrame:
        Repost(command, body);
        return m_state != State::Serving || OnFrameMessage(command.wSubCmdID, body);
    case kMainGame:
        return Repost(command, body);
    default:
        return true;
    }
}

bool GameSocket::OnLogonMessage(u16 sub, ByteView body) {
    switch (sub) {
    case kSubRoomLogonSuccess:
        QD_CHECK(decode<RoomLogonSuccess>(body), false);
        m_state = State::LoggedOn;
        return true;
    case kSubRoomLogonFailure:
        return OnRefusal(body, kLongestRefusal);
    case kSubRoomLogonFinished:
        OnLogonFinished();
        return true;
    default:
        return true;
    }
}

bool GameSocket::OnConfigMessage(u16 sub, ByteView body) {
    if (sub == kSubConfigFinished || sub == kSubUserRight) {
        return true;
    }
    const auto config = decode<TableConfig>(body);
    QD_CHECK(sub == kSubTableConfig && config, false);
    return m_users.GetTables().ConfigTableFrame(config->tableCount, config->chairCount, config->serverRule,
                                                config->serverType);
}

bool GameSocket::OnUserMessage(u16 sub, ByteView body) {
    switch (sub) {
    case kSubUserEnter:
        return m_users.ReadUserEnterInfo(body);
    case kSubUserScore:
        return m_users.ReadUserScore(body);
    case kSubUserStatus:
        return m_users.ReadUserStatus(body);
    case kSubRequestFailure:
        return OnRefusal(body, kLongestRequestFailure);
    case kSubCreateResult:
        return OnCreateResult(body);
    case kSubJoinResult:
        return OnJoinResult(body);
    case kSubUserWaiting:
    case kSubUserTalk:
        return true;
    default:
        QD_FAIL();
        return false;
    }
}

bool GameSocket::OnFrameMessage(u16 sub, ByteView body) {
    switch (sub) {
    case kSubGameStatus:
        return OnGameStatus(body);
    case kSubGameScene:
        OnGameScene();
        return true;
    case kSubSystemNews:
        return OnSystemNews(body);
    case kSubRoomMessage:
        return OnRoomMessage(body);
    case kSubCardsSpent:
    case kSubCardsGained:
        return OnRoomCards(body, sub == kSubCardsSpent);
    case kSubFrameChat:
    case kSubTableUserEnter:
    case kSubTableUserStatus:
    case kSubTableUserLeave:
    case kSubCustomScore:
    case kSubFrameNotice:
        return true;
    default:
        QD_FAIL();
        return false;
    }
}

void GameSocket::OnLogonFinished() {
    SetLoading(false);
    m_state = State::Serving;
    if (m_users.IsMeAtTable() && IsShowing(SenceStatus::Game)) {
        SendData(kMainFrame, kSubClientOption, encode(ClientOption{m_gameStatus.allowLookOn}));
        m_users.SendTableUser();
    } else if (m_users.IsMeAtTable()) {
        OpenTable();
    } else if (const auto action = m_logonFinishAction) {
        action();
    } else {
        FailToEnter("@gameisfinish");
    }
}

bool GameSocket::OnRefusal(ByteView body, std::size_t longestExpected) {
    m_state = State::Refused;
    // The placeholder scene has no way out of its own.
    return ShowRefusal(body, longestExpected,
                       IsShowing(SenceStatus::BackGround)
                           ? ccMBCallBack::to<&GameSocket::MessageBoxCallback>(this)
                           : ccMBCallBack());
}

bool GameSocket::OnCreateResult(ByteView body) {
    const auto result = decode<CreateResult>(body);
    QD_CHECK(result, false);
    if (result->outcome == CreateOutcome::Created) {
        OpenTable();
        return true;
    }
    if (result->outcome == CreateOutcome::NoFreeTable) {
        Popup("@roomfull");
    } else if (result->outcome == CreateOutcome::TooFewCards) {
        Popup("@notenoughcard");
    }
    return Disconnect();
}

bool GameSocket::OnJoinResult(ByteView body) {
    const auto result = decode<JoinResult>(body);
    QD_CHECK(result, false);
    if (result->outcome == JoinOutcome::Joined) {
        OpenTable();
    } else {
        FailToEnter(result->outcome == JoinOutcome::RoomFull ? "@roomfull1" : "@nothaveroom");
    }
    return true;
}

bool GameSocket::OnGameStatus(ByteView body) {
    const auto status = decode<GameStatus>(body);
    QD_CHECK(status, false);
    m_gameStatus = *status;
    return true;
}

void GameSocket::OnGameScene() {
    const IClientUserItem* const me = m_users.GetMeUserItem();
    QD_CHECK(me);
    if (me->GetUserID() != Player().userId) {
        QDMessageMGT::GetInstance()->popupMessageBox("抱歉，房间拥挤，请重试！");
    }
}

bool GameSocket::OnRoomMessage(ByteView body) {
    const auto message = decode<RoomMessage>(body);
    QD_CHECK(message, false);
    QD_ASSERT(body.size() <= kLongestRoomMessage);
    QDMessageMGT::GetInstance()->popupMessageBox(
        MB_OK, QDTools::UnicodeToUTF8(message->text),
        message->leave ? ccMBCallBack::to<&GameSocket::CustomRoomCallback>(this) : ccMBCallBack());
    return true;
}

void GameSocket::OpenTable() {
    SetLoading(false);
    engine::scheduler().post(
        [kind = m_listed ? m_listed->kind : m_kind] { Navigation::Get().OpenTable(kind); });
}

void GameSocket::FailToEnter(std::string_view key) {
    Disconnect();
    Popup(key, ccMBCallBack::to<&GameSocket::EnterRoomFailedCallback>(this));
}

void GameSocket::MessageBoxCallback(engine::Node*, EMClicked) {
    Disconnect();
    if (!IsShowing(SenceStatus::Hall)) {
        Navigation::Get().ReturnToLogon(Transition::Fade);
    }
}

void GameSocket::EnterRoomFailedCallback(engine::Node*, EMClicked) {
    if (!IsShowing(SenceStatus::Hall)) {
        Navigation::Get().OpenLobby(Transition::Fade);
    }
}
