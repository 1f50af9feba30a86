#pragma once

#include "servers/sessions/Context.h"

#include <memory>

namespace servers {

/// A client of the logon server.
class LogonSession : public Session {
public:
    LogonSession(const Context& context, Connection& connection)
        : m_context(context), m_connection(connection) {}

    bool onMessage(TCP_Command command, ByteView payload) override;
    void tellFailure() override;

private:
    void sendConfiguration(const protocol::ConfigurationQuery&);
    void signInGuest(const protocol::GuestLogon&);
    void signInPerson(const protocol::WeChatLogon& logon);
    /// A person's `openId` is checked first; a guest has none.
    void signIn(const std::string& account, Profile profile, const std::string& openId = {});
    void refuseUnknownOpenId();
    /// `error` says why there is no player.
    void answerSignIn(const std::optional<Player>& signedIn, const std::string& error);
    /// `code` is that of the ServerText: kUnknownSignIn, or 0.
    void refuse(std::string_view what, std::u16string text, u32 code = 0);
    void sendServerList(const protocol::ServerListQuery& query);

    const Context& m_context;
    Connection& m_connection;
    /// The store's word on a sign-in may come after the session has gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};

} // namespace servers
