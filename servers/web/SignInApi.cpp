#include "servers/web/SignInApi.h"

#include "QDCore/QDTools.h"
#include "servers/store/Player.h"

#include <fmt/core.h>

#include <random>

namespace servers {
namespace {

constexpr std::size_t kOpenIdLength = 28;
constexpr std::size_t kMaxNameSize = 128;
constexpr int kTokenLifetime = 7200;
constexpr int kSexMale = 1;
constexpr int kSexFemale = 2;

std::string newToken() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

u32 faceOf(const std::string& openId) {
    constexpr int kHexadecimal = 16;
    return static_cast<u32>(std::stoul(openId.substr(0, 4), nullptr, kHexadecimal)) % kFaceCount;
}

} // namespace

Reply SignInApi::accessToken(const std::string& appId, const std::string& secret, const std::string& code) {
    if (appId != m_settings.appId || secret != m_settings.appSecret) {
        return Reply::refusal(kHttpForbidden, "wrong application id or secret");
    }
    if (code.empty() || code.size() > kMaxNameSize) {
        return Reply::refusal(kHttpBadRequest, "invalid code");
    }
    const std::string openId = QDTools::md5Hex(code).substr(0, kOpenIdLength);
    const std::scoped_lock lock(m_mutex);
    return describe(m_grants.emplace(openId, Grant{openId, code, newToken(), newToken()}).first->second);
}

Reply SignInApi::refreshToken(const std::string& appId, const std::string& token) {
    const std::scoped_lock lock(m_mutex);
    for (const auto& [openId, grant] : m_grants) {
        if (appId == m_settings.appId && token == grant.refreshToken) {
            return describe(grant);
        }
    }
    return Reply::refusal(kHttpForbidden, "invalid refresh token");
}

Reply SignInApi::userInfo(const std::string& token, const std::string& openId) {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_grants.find(openId);
    if (found == m_grants.end() || found->second.accessToken != token) {
        return Reply::refusal(kHttpForbidden, "invalid access token");
    }
    const Profile profile = Profile::withFace(found->second.name, faceOf(openId));
    return Reply::json({{"openid", openId},
                        {"nickname", profile.nickname},
                        {"sex", profile.gender == protocol::kGenderWoman ? kSexFemale : kSexMale},
                        {"province", ""},
                        {"city", ""},
                        {"country", ""},
                        {"headimgurl", profile.avatarUrl},
                        {"unionid", openId}});
}

Reply SignInApi::describe(const Grant& grant) {
    return Reply::json({{"access_token", grant.accessToken},
                        {"expires_in", kTokenLifetime},
                        {"refresh_token", grant.refreshToken},
                        {"openid", grant.openId}});
}

} // namespace servers
