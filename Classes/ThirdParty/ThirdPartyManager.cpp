#include "Classes/ThirdParty/ThirdPartyManager.h"

#include "Classes/Global/GlobalOption.h"
#include "Classes/ThirdParty/HttpUtils.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "QDCore/QDJson.h"
#include "QDCore/QDLog.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "engine/Engine.h"
#include "engine/base/Clock.h"
#include "protocol/Web.h"

#include <cmath>

using engine::HttpClient;

namespace {

constexpr Seconds kTimeOut = 10;
constexpr int kForbidden = 403;
constexpr auto kAccessToken = "access_token";
constexpr auto kRefreshToken = "refresh_token";

QDThirdPartyRecord& Record() {
    return *QDThirdPartyRecord::GetInstance();
}

Seconds WholeSecondsNow() {
    return std::floor(engine::clock().wall());
}

/// A reply as the log may show it: its texts and whole numbers, without the tokens and the player's ids.
std::string Masked(const QDJson& reply) {
    constexpr std::array kSecrets{kAccessToken, kRefreshToken, "openid", "unionid"};
    std::vector<QDJsonText::Member> members;
    for (const auto& [name, value] : reply.members()) {
        if (std::ranges::find(kSecrets, name) != kSecrets.end()) {
            members.emplace_back(name, QDLog::kMask);
        } else if (const auto text = value.asString()) {
            members.emplace_back(name, *text);
        } else if (const auto number = value.asInt<i64>()) {
            members.emplace_back(name, *number);
        }
    }
    return QDJsonText::object(members).str();
}

/// Takes a copy, because a callback may start the operation that replaces it.
void Call(auto callback, const auto&... arguments) {
    if (callback) {
        callback(arguments...);
    }
}

} // namespace

bool ThirdPartyManager::IsNeedAuthority(int platform) const {
    return platform != kPlatformWeChat || Record().GetThirdPartyUserInfo().openid.empty();
}

bool ThirdPartyManager::AnalysisLogin(int platform) {
    if (IsNeedAuthority(platform)) {
        return false;
    }
    Call(m_onSignedIn, Record().GetThirdPartyUserInfo());
    return true;
}

void ThirdPartyManager::OnRequestHttpAccessToken(const std::string& code) {
    const auto query = [](std::string_view appId, std::string_view secret, std::string_view code) {
        return fmt::format("{}?appid={}&secret={}&code={}&grant_type=authorization_code",
                           protocol::kAccessTokenPath, appId, secret, code);
    };
    QDLog::debug("{}", query(QDLog::kMask, QDLog::kMask, QDLog::kMask));
    Request(Reply::Token,
            query(HttpClient::escape(m_appId), HttpClient::escape(m_appSecret), HttpClient::escape(code)));
}

void ThirdPartyManager::OnRequestHttpRefreshAccessToken(const std::string& refreshToken) {
    Request(Reply::Token,
            fmt::format("{}?appid={}&grant_type=refresh_token&refresh_token={}", protocol::kRefreshTokenPath,
                        HttpClient::escape(m_appId), HttpClient::escape(refreshToken)));
}

void ThirdPartyManager::OnRequestHttpUserInfo(const std::string& accessToken, const std::string& openId) {
    Request(Reply::UserInfo, fmt::format("{}?access_token={}&openid={}", protocol::kUserInfoPath,
                                         HttpClient::escape(accessToken), HttpClient::escape(openId)));
}

void ThirdPartyManager::Request(Reply kind, const std::string& pathAndQuery) {
    HttpUtils::requestHttp(std::bind_front(&ThirdPartyManager::OnResponse, this, kind),
                           CGlobalOption::GetInstance()->GetSignInUrl() + pathAndQuery, "",
                           engine::HttpRequest::Method::Get, kTimeOut);
}

void ThirdPartyManager::OnResponse(Reply kind, const std::string& body, bool error, int status) {
    if (error) {
        QDLog::error("ThirdPartyManager::onResponse,ERROR");
        status == kForbidden ? TellOfRefusal(QDJson::parse(body)["msg"].asString().value_or(""))
                             : TellOfFailure();
        return;
    }
    const QDJson reply = QDJson::parse(body);
    if (!reply) {
        QDLog::error("GetParseError={}", QDJson::errorIn(body));
        TellOfFailure();
        return;
    }
    QDLog::debug("{}", Masked(reply));
    kind == Reply::Token ? OnToken(reply) : OnUserInfo(reply);
}

/// Only the log would tell otherwise, and the logon scene would stay as it was, its button seeming dead.
void ThirdPartyManager::TellOfFailure() {
    QDMessageMGT::GetInstance()->popupMessageBox(lookUp("@SignInFailed"));
}

void ThirdPartyManager::TellOfRefusal(std::string_view reason) {
    const char* key = "@SignInRefused";
    if (reason == protocol::kRefusedProfileOfAnother) {
        key = "@SignInNameTaken";
    } else if (reason == protocol::kRefusedTooManyProfiles) {
        key = "@SignInTooManyProfiles";
    }
    QDMessageMGT::GetInstance()->popupMessageBox(lookUp(key));
}

void ThirdPartyManager::OnToken(const QDJson& reply) {
    const std::optional<std::string> accessToken = reply[kAccessToken].asString();
    if (!accessToken) {
        // Once only: a layer that answers without asking the player would go round for ever.
        if (std::exchange(m_signInRestarted, true)) {
            QDLog::error("the sign-in was refused: {}", Masked(reply));
            TellOfRefusal("");
        } else if (!AnalysisLogin(kPlatformWeChat)) {
            RequestAuthority(kPlatformWeChat);
        }
        return;
    }
    OnRequestHttpUserInfo(*accessToken, reply["openid"].asString().value_or(""));
    Record().SetTaken(*accessToken);
    Record().SetRefreshTaken(reply[kRefreshToken].asString().value_or(""));
    Record().SetExpiresTime(reply["expires_in"].asInt().value_or(0));
    Record().SetTakenTime(WholeSecondsNow());
}

void ThirdPartyManager::OnUserInfo(const QDJson& reply) {
    tagThirdPartyUserInfo profile{.sex = reply[kProfileSex].asInt().value_or(0),
                                  .lastAuthoritytime = WholeSecondsNow()};
    for (const auto& [name, text] : kProfileTexts) {
        profile.*text = reply[name].asString().value_or("");
    }
    if (profile.openid.empty()) {
        QDLog::error("the profile came without its id: {}", Masked(reply));
        TellOfFailure();
        return;
    }
    Record().SetThirdPartyUserInfo(profile);
    Call(m_onSignedIn, profile);
}

void ThirdPartyManager::OnEventPayFinish(int code) {
    Call(m_onPaid, code);
}

void ThirdPartyManager::OnEventFinishRecord() {
    Call(m_onRecorded);
}

void ThirdPartyManager::OnEventRecordFailed(const std::string& reason) {
    Call(m_onRecordFailed, reason);
}

void ThirdPartyManager::OnEventFinishPlayRecord(const std::string& path, int tag) {
    Call(m_onPlayed, path, tag);
}

void ThirdPartyManager::OnEventPlayVoiceFailed(const std::string& path, int tag, const std::string& reason) {
    Call(m_onPlayFailed, path, tag, reason);
}

void ThirdPartyManager::OnEventJoinRoom(const std::string& room) {
    constexpr std::size_t kRoomDigits = 6;
    QDLog::debug("OnEventJoinRoom:RoomNumber={}", room);
    if (room.size() >= kRoomDigits) {
        CGlobalOption::GetInstance()->SetJoinRoomData(true, room);
    }
}
