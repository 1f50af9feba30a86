/*
 * Answers the commands of a client that wants to sign in or learn where to play. `onMessage` picks
 * the handler for a command; the configuration, the hall text and the server list are answered at
 * once, while both kinds of sign-in end in `signIn`, which leaves the account to the store. The
 * result comes back in a shared `Outcome`, and the second callback turns it into a success, a
 * refusal that leaves the connection open, or a failure that closes it.
 */
#include "servers/sessions/LogonSession.h"

#include "QDCore/QDLog.h"
#include "QDCore/QDTools.h"
#include "servers/Refusals.h"

#include <fmt/core.h>

namespace servers {

using namespace protocol;
using QDTools::UnicodeToUTF8;
using QDTools::UTF8ToUnicode;

namespace {

constexpr auto kHallMessage =
    u"欢迎光临！创建房间后把房号告诉好友即可同桌，空位会由电脑玩家补上。祝您手气长红！";
constexpr u32 kGuestNumbers = 10000;

/// Whether the face is one that the sign-in service hands out. Every client that shows the player would
/// fetch any other, wherever on the network it points.
bool isOwnFace(const std::string& avatarUrl) {
    // The whole address is compared, so "/avatars/0.png" to "/avatars/11.png" match, while
    // "/avatars/12.png", the same path behind a host, or an empty address does not.
    for (u32 face = 0; face < kFaceCount; ++face) {
        if (avatarUrl == Profile::withFace("", face).avatarUrl) {
            return true;
        }
    }
    return false;
}

} // namespace

// Leaves the connection open; `answerSignIn` closes it itself afterwards.
void LogonSession::tellFailure() {
    m_connection.send({kMainLogon, kSubLogonFailure}, ServerText{.text = kCannotStore});
}

// A command that no case knows is passed over with the same true that an answered hall message
// gives.
bool LogonSession::onMessage(TCP_Command command, ByteView payload) {
    if (command == TCP_Command{kMainLogon, kSubConfiguration}) {
        return handle(payload, &LogonSession::sendConfiguration);
    }
    if (command == TCP_Command{kMainLogon, kSubLogonGuest}) {
        return handle(payload, &LogonSession::signInGuest);
    }
    if (command == TCP_Command{kMainLogon, kSubLogonWeChat}) {
        return handle(payload, &LogonSession::signInPerson);
    }
    if (command == TCP_Command{kMainServerList, kSubServerList}) {
        return handle(payload, &LogonSession::sendServerList);
    }
    if (command == TCP_Command{kMainHall, kSubHallMessage}) {
        m_connection.send(command, ServerText{.text = kHallMessage});
    }
    return true;
}

void LogonSession::sendConfiguration(const ConfigurationQuery&) {
    const std::string& host = m_connection.serverHost();
    const auto web = UTF8ToUnicode(fmt::format("http://{}:{}", host, m_context.options.settings.webPort));
    m_connection.send({kMainLogon, kSubConfiguration}, Configuration{.shareUrl = web + u"/",
                                                                     .agentUrl = web + u"/",
                                                                     .webServiceUrl = web,
                                                                     .createRoomHost = UTF8ToUnicode(host),
                                                                     .logonModel = kModelRankList});
}

void LogonSession::signInGuest(const GuestLogon&) {
    if (!m_context.doorkeeper.mayAddGuest(m_connection.ipAddress())) {
        refuse("a new guest", u"游客登录过于频繁，请稍后再试。");
        return;
    }
    // The number 26 gives the name 游客0026 and the face 26 % 12 = 2, an even one and so a woman's.
    // Numbers may repeat, in which case the store makes the name unique.
    const u32 number = m_context.dealer.below(kGuestNumbers);
    // With an empty account the store finds nobody, so each guest sign-in makes a new player.
    signIn("", Profile::withFace(fmt::format("游客{:04}", number), number % kFaceCount));
}

void LogonSession::signInPerson(const WeChatLogon& logon) {
    if (logon.openId.empty()) {
        refuseUnknownOpenId();
        return;
    }
    // The client sends no surrogates, and a lone one would reach every table that the player sits at.
    std::u16string nickname = logon.nickname;
    // Whole pairs go as well as lone halves, so a name made of nothing else ends up empty and gets
    // the default name below.
    std::erase_if(nickname, [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; });
    // A foreign face does not end the sign-in; the profile just goes to the store without a
    // picture.
    if (!logon.avatarUrl.empty() && !isOwnFace(logon.avatarUrl)) {
        refused("a face that the sign-in service does not hand out from {}",
                QDTools::cvtAddressToStr(m_connection.ipAddress()));
    }
    const std::string openId = UnicodeToUTF8(logon.openId);
    // The open id abc becomes the account person:abc. The profile counts at the first sign-in
    // alone, since the store returns a known account as it has it on record. Any gender other than
    // a woman's becomes a man's.
    signIn(kPersonAccount + openId,
           {nickname.empty() ? "玩家" : UnicodeToUTF8(nickname),
            logon.gender == kGenderWoman ? kGenderWoman : kGenderMan,
            isOwnFace(logon.avatarUrl) ? logon.avatarUrl : ""},
           openId);
}

void LogonSession::signIn(const std::string& account, Profile profile, const std::string& openId) {
    // On the store's thread: a crowd signing in at once, as when rooms beyond the most are asked for, would
    // otherwise hold up every room for its writes.
    struct Outcome {
        std::optional<Player> player;
        bool isUnknown = false;
        std::string error;
    };
    // Shared by both callbacks, because `signIn` may have returned before either runs: the first
    // fills it in, the second reads it.
    auto outcome = std::make_shared<Outcome>();
    // The first callback captures no `this`, as the session may be destroyed while the work waits
    // or runs; it takes copies of what it needs and a reference to the store.
    m_context.store.later(
        [&store = m_context.store, outcome, account, profile = std::move(profile), openId,
         cards = m_context.options.newPlayerCards] {
            // Caught here to keep the error's text for the log; the store itself would pass on
            // just a bool, which the second callback ignores.
            try {
                // An open id that the sign-in service did not hand out may be anybody's name.
                outcome->isUnknown = !openId.empty() && !store.isIssued(openId);
                if (!outcome->isUnknown) {
                    outcome->player = store.signIn(account, profile, cards);
                }
            } catch (const std::runtime_error& error) {
                outcome->error = error.what();
            }
        },
        [this, alive = std::weak_ptr(m_lifetime), outcome](bool) {
            // Must come before any use of `this`: the weak pointer is expired once the session,
            // and `m_lifetime` with it, is gone.
            if (!alive.lock()) {
                return;
            }
            if (outcome->isUnknown) {
                refuseUnknownOpenId();
            } else {
                answerSignIn(outcome->player, outcome->error);
            }
        });
}

void LogonSession::refuseUnknownOpenId() {
    refuse("a sign-in with an unknown open id", u"登录信息无效，请重新登录。", kUnknownSignIn);
}

void LogonSession::answerSignIn(const std::optional<Player>& signedIn, const std::string& error) {
    // No player here means that the store threw, as an unknown open id has been turned away
    // before. The client is told first, and the connection closes once that is written.
    if (!signedIn) {
        refused("a request and dropping a client from {}: {}",
                QDTools::cvtAddressToStr(m_connection.ipAddress()), error);
        tellFailure();
        m_connection.closeWhenWritten();
        return;
    }
    const Player& player = *signedIn;
    m_context.doorkeeper.signedIn(player.userId, m_connection.ipAddress());
    QDLog::debug("user {} signed in from {}", player.userId,
                 QDTools::cvtAddressToStr(m_connection.ipAddress()));
    m_connection.send({kMainLogon, kSubLogonSuccess},
                      LogonSuccess{.gender = player.profile.gender,
                                   .userId = player.userId,
                                   .gameId = player.gameId(),
                                   .nickname = UTF8ToUnicode(player.profile.nickname),
                                   .roomCards = player.roomCards,
                                   .ipAddress = m_connection.ipAddress()});
}

// Does not close the connection, so the client can try again on it.
void LogonSession::refuse(std::string_view what, std::u16string text, u32 code) {
    refused("{} from {}", what, QDTools::cvtAddressToStr(m_connection.ipAddress()));
    m_connection.send({kMainLogon, kSubLogonFailure}, ServerText{.code = code, .text = std::move(text)});
}

void LogonSession::sendServerList(const ServerListQuery& query) {
    ServerList list;
    // Kinds without chairs are left out, and a kind asked for twice is listed twice.
    for (const u16 kind : std::span(query.kinds).first(query.count)) {
        if (chairCountOf(kind) > 0) {
            list.servers.push_back({.kind = kind,
                                    .port = m_context.options.settings.gamePort,
                                    .host = UTF8ToUnicode(m_connection.serverHost())});
        }
    }
    m_connection.send({kMainServerList, kSubServerList}, list);
    // Sent even after an empty list, so the client learns in any case that nothing more follows.
    m_connection.sendBytes({kMainServerList, kSubServerListFinished});
}

} // namespace servers
