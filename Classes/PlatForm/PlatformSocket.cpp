/*
 * Sends the requests to the logon server and deals with its answers. A public call stores one
 * request and asks for a connection; the request goes out once the link is up, or at once if it
 * already is. The answer comes back through OnMessage, which sorts it by main command: some
 * answers are posted on as they are, a logon fills CGlobalData, and server lists fill
 * CGlobalListData. The end of the server lists closes this connection and hands over to
 * CreateRoomSocket.
 */
#include "Classes/PlatForm/PlatformSocket.h"

#include "Classes/Global/GlobalData.h"
#include "Classes/Global/GlobalListData.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/PlatForm/CreateRoomSocket.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "QDCore/QDAssert.h"
#include "QDCore/QDTools.h"
#include "core/message/QDMessageMGT.h"
#include "engine/Engine.h"

using namespace protocol;

namespace {

// Names both the request and its answer, so that OnMessage can match the answer with the stored
// question.
constexpr TCP_Command kHallMessage{kMainHall, kSubHallMessage};

/// One unit for each byte.
std::u16string Widen(std::string_view text) {
    // Nothing is decoded here: ASCII text keeps its characters, while a UTF-8 character of three
    // bytes becomes three units.
    const ByteView bytes = viewBytes(text.data(), text.size());
    return {bytes.begin(), bytes.end()};
}

// Filters after the conversion, since isFilter judges UTF-16 units: "Li_7!" becomes "Li7", and a
// name without an accepted character becomes empty.
std::u16string NicknameForLogon(std::string_view nickname) {
    std::u16string name = QDTools::UTF8ToUnicode(nickname);
    std::erase_if(name, isFilter);
    if (CGlobalOption::GetInstance()->IsDebugWithWeiXin()) {
        // The suffix is added after the filtering and consists of accepted letters, so "Li" may go
        // out as "Liteqz".
        const auto anyLetter = [] { return static_cast<char16_t>(QDTools::random(u'a', u'z' + 1)); };
        name += {u't', u'e', anyLetter(), anyLetter()};
    }
    return name;
}

/// Replaces all that an earlier logon has left. A guest has neither profile nor password.
void RememberSignIn(bool byWeChat, tagThirdPartyUserInfo profile, std::string password) {
    CGlobalData& player = *CGlobalData::GetInstance();
    player.SetThirdLogin(byWeChat);
    player.SetThirdPartyUserInfo(std::move(profile));
    player.SetTempPassWord(std::move(password));
}

void TellLogonScene(int command) {
    QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_LOGON_SCENE, command);
}

} // namespace

// True means that the unit is to be dropped. Both ends of each range are accepted. Units are
// judged singly, and both halves of a surrogate pair lie above U+9FA5, so an emoji made of such a
// pair disappears whole.
bool isFilter(char16_t character) {
    const auto within = [character](char16_t first, char16_t last) {
        return character >= first && character <= last;
    };
    return !(within(u'0', u'9') || within(u'A', u'Z') || within(u'a', u'z') || within(u'\u4E00', u'\u9FA5'));
}

void PlatformSocket::SendQueryConfiguration() {
    Ask({kMainLogon, kSubConfiguration}, encode(ConfigurationQuery{}));
}

void PlatformSocket::LogonByVisitor() {
    // Comes before the request because OnLogonFailure later asks CGlobalData which kind of logon
    // was refused.
    RememberSignIn(false, {}, "");
    Ask({kMainLogon, kSubLogonGuest}, encode(GuestLogon{}));
}

void PlatformSocket::LogonByThirdPartyInfo(const tagThirdPartyUserInfo& profile) {
    RememberSignIn(true, profile, settings().temporaryPassword);
    // Any sex other than kFemale, an unknown one included, is sent as kGenderMan.
    Ask({kMainLogon, kSubLogonWeChat},
        encode(
            WeChatLogon{.gender = profile.sex == tagThirdPartyUserInfo::kFemale ? kGenderWoman : kGenderMan,
                        .openId = Widen(profile.openid),
                        .nickname = NicknameForLogon(profile.nickname),
                        .avatarUrl = profile.headimgurl}));
}

void PlatformSocket::SendQueryGameList() {
    const std::vector<u16>& kinds = CGlobalOption::GetInstance()->GetGameKinds();
    // The same limited count governs the copy below, so the array cannot overrun; kinds beyond
    // kMaxKinds are not asked for.
    ServerListQuery query{.count = static_cast<u16>(std::min(kinds.size(), ServerListQuery::kMaxKinds))};
    std::copy_n(kinds.begin(), query.count, query.kinds.begin());
    Ask({kMainServerList, kSubServerList}, encode(query));
}

void PlatformSocket::SendQueryHallMessage() {
    Store(kHallMessage);
    ConnectToLogonServer(false);
}

void PlatformSocket::SendCustomRecord(u32 userId) {
    Ask({kMainCustomRecord, kSubCustomRecord}, encode(CustomRecordQuery{userId}));
}

void PlatformSocket::SenCustomRecordItem(u32 userId, int roomNumber, std::string_view key) {
    Ask({kMainCustomRecord, kSubCustomRecordItem},
        encode(CustomRecordItemQuery{userId, roomNumber, Widen(key)}));
}

void PlatformSocket::SendCustomRecordItemVideo(std::string_view key) {
    Ask({kMainCustomRecord, kSubCustomRecordVideo}, encode(CustomRecordVideoQuery{Widen(key)}));
}

void PlatformSocket::SendRankList(u8 type) {
    const u32 userId = CGlobalData::GetInstance()->GetGlobalUserData()->userId;
    Ask({kMainRank, kSubRankList}, encode(RankListQuery{type, userId}));
}

bool PlatformSocket::ConnectToLogonServer(bool loading) {
    return SendStored(CGlobalOption::GetInstance()->GetLogonAddress(), kLogonPort, loading);
}

void PlatformSocket::MessageBoxNetCallback(engine::Node*, EMClicked) {
    engine::instance().quit();
}

// Storing must come first: on a live connection ConnectToLogonServer sends whatever is stored at
// that moment, which would otherwise be the previous request.
void PlatformSocket::Ask(TCP_Command command, ByteView data) {
    Store(command, data);
    ConnectToLogonServer(true);
}

void PlatformSocket::OnLost(int reason) {
    Popup(reason == engine::CloseReason::kConnectFailed ? "@unknow" : KeyOfLoss(reason),
          ccMBCallBack::to<&PlatformSocket::MessageBoxNetCallback>(this));
}

bool PlatformSocket::OnMessage(TCP_Command command, ByteView body) {
    switch (command.wMainCmdID) {
    case kMainLogon:
        return OnLogonMessage(command, body);
    case kMainServerList:
        return OnServerListMessage(command.wSubCmdID, body);
    case kMainHall:
        Repost(command, body);
        // Other hall messages leave the connection open; only the answer to the hall question may
        // end it.
        return command != kHallMessage || FinishQuestion(kHallMessage);
    case kMainRank:
    case kMainCustomRecord:
        return Repost(command, body);
    default:
        return true;
    }
}

bool PlatformSocket::OnLogonMessage(TCP_Command command, ByteView body) {
    switch (command.wSubCmdID) {
    case kSubConfiguration:
        // The connection is closed only if Repost returns true.
        return Repost(command, body) && Disconnect();
    case kSubLogonSuccess:
        return OnLogonSuccess(body);
    case kSubLogonFailure:
        return OnLogonFailure(body);
    default:
        QD_FAIL();
        return false;
    }
}

/// A stored sign-in is kept through a refusal that may pass, such as too many sign-ins, and forgotten only
/// when the servers no longer know it (they are new, or others): sent again, it would be refused again.
bool PlatformSocket::OnLogonFailure(ByteView body) {
    const auto refusal = decodeHead<ServerText>(body);
    // A guest refused with the same code leaves a stored WeChat sign-in alone, and so does a body
    // that cannot be decoded. Either way the scene still hears of the failure.
    if (refusal && refusal->code == kUnknownSignIn && CGlobalData::GetInstance()->IsLoginByThirdParty()) {
        QDThirdPartyRecord::GetInstance()->ClearThirdPartyUserInfo();
    }
    TellLogonScene(LOCAL_CMD_LOGON_FAILURE);
    return ShowRefusal(body);
}

bool PlatformSocket::OnLogonSuccess(ByteView body) {
    const auto record = decodeHead<LogonSuccess>(body);
    QD_CHECK(record, false);
    // The reset must precede the assignment, or it would wipe the new record. A malformed answer
    // has already returned above and leaves the earlier data untouched.
    CGlobalData::GetInstance()->ResetUserInfoData();
    *CGlobalData::GetInstance()->GetGlobalUserData() = {*record};
    TellLogonScene(LOCAL_CMD_LOGON_SUCCESS);
    return true;
}

bool PlatformSocket::OnServerListMessage(u16 sub, ByteView body) {
    // Tested before any decoding, because the end mark is not read as a list. Lists only add their
    // servers and keep the connection open for more.
    if (sub == kSubServerListFinished) {
        Soon([] { CreateRoomSocket::GetInstance()->SendQuery(); });
        return Disconnect();
    }
    const auto list = decode<ServerList>(body);
    QD_CHECK(sub == kSubServerList && list, false);
    for (const tagGameServer& server : list->servers) {
        CGlobalListData::GetInstance()->InsertGameServer(server);
    }
    return true;
}
