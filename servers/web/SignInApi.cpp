/*
 * Signs local profiles in and answers for them over three calls. accessToken() checks the
 * application, splits the code into name and secret, has the store claim the name and keeps a
 * grant under the open id. refreshToken() and userInfo() then answer from the grants alone, which
 * live in memory, so a client must have signed in since this object was made. One mutex covers the
 * grants and the count of profiles made by each address.
 */
#include "servers/web/SignInApi.h"

#include "QDCore/QDTools.h"
#include "protocol/Web.h"
#include "servers/Refusals.h"
#include "servers/store/Player.h"

#include <fmt/core.h>

#include <random>

namespace servers {
namespace {

constexpr std::size_t kOpenIdLength = 28;
constexpr std::size_t kMaxCodeSize = 128;
constexpr int kTokenLifetime = 7200;
constexpr int kSexMale = 1;
constexpr int kSexFemale = 2;
constexpr i64 kHour = 3600;

std::string newToken() {
    std::random_device random;
    // Padding each draw to eight digits keeps the token at 32 characters, enough for the 28 that
    // an open id takes from it.
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

/// A profile keeps its face and voice from one sign-in to the next, whatever open id it is given.
u32 faceOf(const std::string& name) {
    constexpr int kHexadecimal = 16;
    // Four hexadecimal digits give 0 to 65535, so the number fits any type used here; "00ff" gives
    // 255 before the remainder is taken.
    return static_cast<u32>(std::stoul(QDTools::md5Hex(name).substr(0, 4), nullptr, kHexadecimal)) %
           kFaceCount;
}

} // namespace

Reply SignInApi::accessToken(const std::string& appId, const std::string& secret, const std::string& code,
                             std::string_view from) {
    if (appId != m_settings.appId || secret != m_settings.appSecret) {
        refused("a sign-in with a wrong application id or secret from {}", from);
        return Reply::refusal(kHttpForbidden, "wrong application id or secret");
    }
    // The last mark divides the code, so a name may contain the mark but a secret can't. Both
    // parts must be non-empty.
    const std::size_t mark = code.rfind(protocol::kProfileSecretMark);
    if (code.size() > kMaxCodeSize || mark == 0 || mark == std::string::npos || mark + 1 == code.size()) {
        refused("a sign-in with an invalid code from {}", from);
        return Reply::refusal(kHttpBadRequest, "invalid code");
    }
    const std::string name = code.substr(0, mark);
    // Held from the count to the record of a new profile, so that two requests from one address
    // can't both take its last place.
    const std::scoped_lock lock(m_mutex);
    // Before open ids were random they were made from the name; the first claim of a name takes that account.
    const Store::Claim claim{.name = name,
                             .secretDigest = QDTools::md5Hex(code.substr(mark + 1)),
                             .openId = newToken().substr(0, kOpenIdLength),
                             .formerAccount = kPersonAccount + QDTools::md5Hex(name).substr(0, kOpenIdLength),
                             .mayMake = profilesMadeBy(from) < m_limits.newProfilesPerHour};
    const auto openId = m_store.claimProfile(claim);
    // An address at its limit may still sign in to existing profiles; it gets this answer whenever
    // the claim fails, even over a wrong secret.
    if (!openId && !claim.mayMake) {
        refused("a sign-in as {} from {}, which has made its profiles for the hour", name, from);
        return Reply::refusal(kHttpForbidden, protocol::kRefusedTooManyProfiles);
    }
    if (!openId) {
        refused("a sign-in as {} without its secret from {}", name, from);
        return Reply::refusal(kHttpForbidden, protocol::kRefusedProfileOfAnother);
    }
    // Getting back the id drawn above shows that this claim used it; a profile that already had
    // another id doesn't count against the address.
    if (*openId == claim.openId) {
        m_profilesMade[std::string(from)].push_back(m_clock());
    }
    // An open id that already has a grant keeps it, and the new tokens are dropped, so a second
    // sign-in doesn't invalidate the tokens of the first.
    return describe(m_grants.emplace(*openId, Grant{*openId, name, newToken(), newToken()}).first->second);
}

Reply SignInApi::refreshToken(const std::string& appId, const std::string& token, std::string_view from) {
    const std::scoped_lock lock(m_mutex);
    // Grants are keyed by open id, so a token is found by going through them.
    for (const auto& [openId, grant] : m_grants) {
        if (appId == m_settings.appId && token == grant.refreshToken) {
            return describe(grant);
        }
    }
    refused("a token refresh with an invalid token from {}", from);
    return Reply::refusal(kHttpForbidden, "invalid refresh token");
}

Reply SignInApi::userInfo(const std::string& token, const std::string& openId, std::string_view from) {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_grants.find(openId);
    if (found == m_grants.end() || found->second.accessToken != token) {
        refused("a profile query with an invalid token from {}", from);
        return Reply::refusal(kHttpForbidden, "invalid access token");
    }
    const Profile profile = Profile::withFace(found->second.name, faceOf(found->second.name));
    return Reply::json({{"openid", openId},
                        {"nickname", profile.nickname},
                        {"sex", profile.gender == protocol::kGenderWoman ? kSexFemale : kSexMale},
                        {"province", ""},
                        {"city", ""},
                        {"country", ""},
                        {"headimgurl", profile.avatarUrl},
                        {"unionid", openId}});
}

std::size_t SignInApi::profilesMadeBy(std::string_view address) {
    const auto found = m_profilesMade.find(address);
    if (found == m_profilesMade.end()) {
        return 0;
    }
    std::deque<i64>& made = found->second;
    // The oldest come first, so this stops at the first one still within the hour: at 7200, one
    // made at 3600 goes and one made at 3601 stays.
    while (!made.empty() && m_clock() - made.front() >= kHour) {
        made.pop_front();
    }
    // Counted before the erase, which destroys the queue that `made` refers to.
    const std::size_t count = made.size();
    if (count == 0) {
        m_profilesMade.erase(found);
    }
    return count;
}

Reply SignInApi::describe(const Grant& grant) {
    return Reply::json({{"access_token", grant.accessToken},
                        {"expires_in", kTokenLifetime},
                        {"refresh_token", grant.refreshToken},
                        {"openid", grant.openId}});
}

} // namespace servers
