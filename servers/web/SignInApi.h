#pragma once

#include "protocol/Settings.h"
#include "servers/store/Store.h"
#include "servers/web/Reply.h"

#include <map>
#include <mutex>

namespace servers {

/// Stands in for the sign-in API. The code names a local profile and carries its secret: the first code with
/// a free name makes the profile, with a random open id, and later ones must carry the same secret. Any
/// thread may ask.
///
/// A refusal carries an error status, because a client that is merely given no token tries again at once. It
/// is logged with `from`, the address that asked.
class SignInApi {
public:
    SignInApi(const protocol::Settings& settings, Store& store) : m_settings(settings), m_store(store) {}

    Reply accessToken(const std::string& appId, const std::string& secret, const std::string& code,
                      std::string_view from);
    Reply refreshToken(const std::string& appId, const std::string& token, std::string_view from);
    Reply userInfo(const std::string& token, const std::string& openId, std::string_view from);

private:
    struct Grant {
        std::string openId;
        std::string name;
        std::string accessToken;
        std::string refreshToken;
    };

    static Reply describe(const Grant& grant);

    const protocol::Settings& m_settings;
    Store& m_store;
    std::mutex m_mutex;
    std::map<std::string, Grant> m_grants; ///< By open id.
};

} // namespace servers
