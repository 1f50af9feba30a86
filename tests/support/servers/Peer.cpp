/*
 * Plays a user through the servers' own messages: it signs in on a short logon connection,
 * reserves a room number on another, then logs on to the game server over the link that is kept.
 * Creating and joining both connect first, and with a seat they enter the table, which sets the
 * limits for decoding its messages. Steps end by awaiting an answer or syncing, so a test can look
 * at the outcome right after them.
 */
#include "tests/support/servers/Peer.h"

#include "QDCore/QDJson.h"
#include "QDCore/QDTools.h"
#include "protocol/Web.h"

#include <httplib.h>

namespace test {

using namespace protocol;

Peer::Peer(Endpoint& servers, std::u16string name, Machine machine)
    : m_servers(servers), m_machine(std::move(machine)), m_isGuest(name.empty()) {
    Link logon(servers, kLogonPort, {}, m_machine.address);
    if (m_isGuest) {
        logon.send({kMainLogon, kSubLogonGuest}, GuestLogon{});
    } else {
        const auto openId = openIdOf(servers, name, m_machine.secret, m_machine.address);
        if (!openId) {
            throw std::runtime_error("the sign-in service refused the profile");
        }
        logon.send({kMainLogon, kSubLogonWeChat},
                   WeChatLogon{.openId = *openId, .nickname = name, .avatarUrl = "/avatars/7.png"});
    }
    m_user = logon.await<LogonSuccess>({kMainLogon, kSubLogonSuccess});
}

std::optional<std::u16string> Peer::openIdOf(const Endpoint& servers, std::u16string_view name,
                                             const std::string& secret, const std::string& from) {
    const Settings& settings = servers.settings();
    httplib::Client client(servers.address(), settings.webPort);
    if (!from.empty()) {
        client.set_interface(from); // taken for an address, since no interface has that name
    }
    const std::string code = QDTools::UnicodeToUTF8(name) + kProfileSecretMark + secret;
    const httplib::Params query{{"appid", settings.appId},
                                {"secret", settings.appSecret},
                                {"code", code},
                                {"grant_type", "authorization_code"}};
    const auto reply = client.Get(kAccessTokenPath, query, httplib::Headers{});
    if (!reply) {
        throw std::runtime_error("the sign-in service does not answer");
    }
    const auto openId = QDJson::parse(reply->body)["openid"].asString();
    // A reply without an open id is a refusal and gives nothing; no reply at all throws above.
    return openId ? std::optional(QDTools::UTF8ToUnicode(*openId)) : std::nullopt;
}

u32 Peer::createRoom(u16 kind, u16 hands, u32 rules) {
    // The number comes first, over a connection of its own, because the creation message has to
    // carry it.
    const u32 number = reserve(kind);
    connect();
    link().send({kMainUser, kSubCreateGameRoom}, CreateGameRoom{number, hands, rules});
    // Only its arrival matters here; the content is not looked at, and it is the user status that
    // names the chair.
    link().awaitBytes({kMainUser, kSubCreateResult}, "the result of the creation");
    enterTable(link().await<UserStatus>({kMainUser, kSubUserStatus}).status.chair);
    return number;
}

JoinOutcome Peer::join(u32 roomNumber) {
    connect();
    link().send({kMainUser, kSubJoinGameRoom}, JoinGameRoom{roomNumber});
    const JoinOutcome outcome = link().await<JoinResult>({kMainUser, kSubJoinResult}).outcome;
    // After a refusal the peer stays connected and m_chair keeps what connect found.
    if (outcome == JoinOutcome::Joined) {
        enterTable(link().await<UserStatus>({kMainUser, kSubUserStatus}).status.chair);
    }
    return outcome;
}

void Peer::ready() {
    link().sendBytes({kMainFrame, kSubUserReady});
    link().sync();
}

void Peer::play(u16 sub) {
    link().sendBytes({kMainGame, sub});
    link().sync();
}

void Peer::disconnect() {
    m_link.reset();
    m_servers.serveUntil(
        [this] {
            const auto place = m_servers.placeOf(m_user.userId);
            // Where placeOf knows nothing, as in the plain Endpoint, the wait ends at once.
            return !place || place->room->seating().statusOf(place->chair) == kUserOffline;
        },
        "the seat to go offline");
}

u32 Peer::reserve(u16 kind) {
    Link directory(m_servers, kCreateRoomPort, {}, m_machine.address);
    directory.send({kMainCreateRoom, kSubReserveRoom}, ReserveRoom{kind, m_user.userId});
    return directory.await<RoomAddress>({kMainCreateRoom, kSubRoomReserved}).roomNumber;
}

void Peer::connect() {
    const Settings& settings = m_servers.settings();
    const std::string digest = QDTools::md5Hex(m_isGuest ? "" : settings.temporaryPassword);
    // Any earlier link is destroyed before the new one is made, so reconnecting starts with an
    // empty inbox and default limits.
    m_link.emplace(m_servers, settings.gamePort, std::nullopt, m_machine.address);
    link().send({kMainRoomLogon, kSubRoomLogon},
                RoomLogon{.userId = m_user.userId, .password = QDTools::UTF8ToUnicode(digest)});
    link().awaitBytes({kMainRoomLogon, kSubRoomLogonSuccess}, "the room's welcome");
    link().awaitBytes({kMainConfig, kSubConfigFinished}, "the end of the configuration");
    link().awaitBytes({kMainRoomLogon, kSubRoomLogonFinished}, "the end of the room logon");
    // A seat kept from before, for instance after disconnect, shows up here, and the table is
    // entered again at once.
    m_chair = link().await<UserEnter>({kMainUser, kSubUserEnter}).status.chair;
    if (m_chair != kNoChair) {
        enterTable(m_chair);
    }
}

void Peer::enterTable(u16 chair) {
    m_chair = chair;
    // The chair count replaces all limits, so the kind has to be set after it; without a known
    // place it stays at its default.
    link().limits = {link().await<TableConfig>({kMainConfig, kSubTableConfig}).chairCount};
    if (const auto place = m_servers.placeOf(m_user.userId)) {
        link().limits.kind = place->room->kind();
    }
    link().send({kMainFrame, kSubClientOption}, ClientOption{});
    link().sync();
}

} // namespace test
