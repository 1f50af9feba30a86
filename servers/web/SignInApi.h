#pragma once

#include "servers/Options.h"
#include "servers/web/Reply.h"

#include <deque>
#include <map>
#include <mutex>

namespace servers {

/// Stands in for the sign-in API. The code names a local profile and carries its secret: the first code with
/// a free name makes the profile, with a random open id, and later ones must carry the same secret. Each
/// address makes a bounded number of profiles an hour. Any thread may ask.
///
/// A refusal carries an error status, because a client that is merely given no token tries again at once. It
/// is logged with `from`, the address that asked.
class SignInApi {
public:
    SignInApi(const Options& options, Store& store)
        : m_settings(options.settings),
          m_limits(options.limits),
          m_clock(options.wallClock),
          m_store(store) {}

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

    /// Within the last hour, the lock held. It forgets an address that has made none.
    std::size_t profilesMadeBy(std::string_view address);
    static Reply describe(const Grant& grant);

    const protocol::Settings& m_settings;
    const Limits& m_limits;
    WallClock m_clock;
    Store& m_store;
    std::mutex m_mutex;
    std::map<std::string, Grant> m_grants; ///< By open id.
    /// By address: when it made each profile, the oldest first.
    std::map<std::string, std::deque<i64>, std::less<>> m_profilesMade;
};

} // namespace servers
