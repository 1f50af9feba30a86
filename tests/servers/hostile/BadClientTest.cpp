/*
 * Throws damaged messages at the real games and at the ports while a CoinToss hand is under way at
 * another table, then checks that this hand can still be finished. BadClient supplies well-formed
 * talk and spoils it with one seeded generator, so a seed repeats the same choices. abuseTable
 * speaks from a seat and expects to stay connected; abuseDoor reckons with being thrown out and
 * connects again.
 */
#include "QDCore/QDTools.h"
#include "tests/servers/CoinToss.h"
#include "tests/support/Seeds.h"

#include <random>

namespace test {
namespace {

using namespace protocol;
using Message = Link::Message;

// Marks the bystander's room, so that makeReferee gives it a CoinToss. The bad client's rooms take
// rules below 0x1000 and cannot match it, so they get the real games.
constexpr u32 kBystanderRules = 0xC011'0000;
constexpr int kMessagesPerGame = 1000;
constexpr int kMessagesPerDoor = 100;

class BadClient {
public:
    explicit BadClient(u32 seed) : m_random(seed) {}

    // A count of 0 would divide by zero; callers whose data may be empty add 1 or check first.
    u32 below(std::size_t count) { return static_cast<u32>(m_random() % count); }

    /// One of the messages: whole, cut, lengthened, with a byte changed, or under another's command.
    Message damagedOneOf(const std::vector<Message>& messages) {
        Message message = messages[below(messages.size())];
        Bytes& data = message.data;
        // Values 4 and 5 have no case, so on average at least two messages in six go out whole.
        switch (below(6)) {
        case 0:
            // The + 1 lets the length stay as it is: 3 bytes become 0 to 3.
            data.resize(below(data.size() + 1));
            break;
        case 1:
            data.resize(data.size() + below(300), static_cast<u8>(m_random()));
            break;
        case 2:
            if (!data.empty()) {
                data[below(data.size())] = static_cast<u8>(m_random());
            }
            break;
        case 3:
            message.command = messages[below(messages.size())].command;
            break;
        }
        return message;
    }

    /// What a seated client says, with moves of every game's shape. It never asks to leave.
    std::vector<Message> tableTalk() {
        // The upper four bits are 0 to 3 and the lower four 1 to 9: 2 and 5 make 0x25.
        const auto piece = [this] { return static_cast<u8>(below(4) << 4 | (1 + below(9))); };
        // Shifts up, then down: 0 leaves no bit at all, and 1 to 7 give 1 to 64.
        const auto action = static_cast<u8>(1 << below(8) >> 1);
        return {{{kMainFrame, kSubClientOption}, encode(ClientOption{})},
                {{kMainFrame, kSubUserReady}},
                {{kMainGame, kSubDismissAnswer}, {1}},
                {{kMainGame, kSubNetCheck}, encode(CMD_C_NetCheck{})},
                {{kMainGame, kSubUserChat}, encode(CMD_C_UserChat{CHAT_TEXT, 0, 0, {'a', 0}})},
                {{kMainGame, 1}, {piece()}},
                {{kMainGame, 1}, {piece()}},
                {{kMainGame, 2}, {static_cast<u8>(below(3))}},
                {{kMainGame, 3}, {action, piece()}},
                {{kMainGame, 3}, {action, 0, piece()}},
                {{kMainGame, 5}, {static_cast<u8>(below(3) << 4 | 1)}},
                {{kMainGame, 5}, {1, piece()}},
                {{kMainGame, 6}},
                {{kMainGame, 8}, {piece(), piece(), piece()}},
                {{kMainGame, 18}, {0, 0, static_cast<u8>(below(4))}}};
    }

private:
    std::mt19937 m_random;
};

/// What a guest says before sitting down, by port.
std::map<u16, std::vector<Message>> doorTalk(const Settings& settings, u32 userId, u32 roomNumber) {
    const std::u16string password = QDTools::UTF8ToUnicode(QDTools::md5Hex(""));
    // The front message of each list is what abuseDoor sends whole on a new connection; at the
    // game port that is the logon, which opens the way for the rest. The WeChat strings are lone
    // surrogates, which are not valid UTF-16.
    return {
        {kLogonPort,
         {{{kMainLogon, kSubConfiguration}, encode(ConfigurationQuery{})},
          {{kMainLogon, kSubLogonGuest}, encode(GuestLogon{})},
          {{kMainLogon, kSubLogonWeChat}, encode(WeChatLogon{.openId = u"\xD800", .nickname = u"\xDFFF"})},
          {{kMainServerList, kSubServerList}, encode(ServerListQuery{1, {kKindDDH}})},
          {{kMainHall, kSubHallMessage}}}},
        {kCreateRoomPort,
         {{{kMainCreateRoom, kSubQuerySeat}, encode(SeatQuery{userId})},
          {{kMainCreateRoom, kSubReserveRoom}, encode(ReserveRoom{kKindDDH, userId})},
          {{kMainCreateRoom, kSubFindRoom}, encode(FindRoom{userId, roomNumber})},
          {{kMainCreateRoom, kSubParameters}}}},
        {settings.gamePort,
         {{{kMainRoomLogon, kSubRoomLogon}, encode(RoomLogon{.userId = userId, .password = password})},
          {{kMainUser, kSubCreateGameRoom}, encode(CreateGameRoom{roomNumber, 2})},
          {{kMainUser, kSubJoinGameRoom}, encode(JoinGameRoom{roomNumber})},
          {{kMainUser, kSubStandUp}, encode(StandUp{})},
          {{kMainFrame, kSubClientOption}, encode(ClientOption{})},
          {{kMainGame, kSubDismissRequest}}}}};
}

/// The bystanders are in the middle of a hand while a bad client tries the real games and every port.
class BadClients : public testing::TestWithParam<u32> {
protected:
    static servers::Options options() {
        servers::Options options = CoinToss::options();
        options.seed = GetParam();
        options.rooms.fillAfter = 0;
        options.rooms.makeReferee = [](servers::TableHost& host) {
            return host.room().rules == kBystanderRules ? std::make_unique<CoinToss>(host)
                                                        : servers::makeReferee(host);
        };
        return options;
    }

    void abuseTable(u16 kind) {
        Peer peer(servers, u"");
        peer.createRoom(kind, 2, bad.below(0x1000));
        for (int sent = 0; sent < kMessagesPerGame; ++sent) {
            // The talk is built anew for each message, so the pieces and actions keep changing.
            const Message message = bad.damagedOneOf(bad.tableTalk());
            peer.link().sendBytes(message.command, message.data);
            // A thousand messages at half a second each take the servers through 500 seconds, so
            // timers come due between the moves.
            servers.step(0.5);
            peer.link().inbox.clear();
        }
        EXPECT_TRUE(peer.link().sync());
    }

    void abuseDoor(u16 port, const std::vector<Message>& talk) {
        std::optional<Link> link;
        for (int sent = 0; sent < kMessagesPerDoor; ++sent) {
            // The servers may have hung up after the last message; sync tells, and a new link
            // starts with an undamaged opening.
            if (!link || !link->sync()) {
                link.emplace(servers, port);
                link->sendBytes(talk.front().command, talk.front().data);
            }
            const Message message = bad.damagedOneOf(talk);
            link->sendBytes(message.command, message.data);
            // About one time in twenty the bare payload follows without a command, and the link is
            // dropped.
            if (bad.below(20) == 0) {
                link->sendRaw(message.data);
                link.reset();
            }
        }
    }

    BadClient bad{GetParam()};
    TestServers servers{options()};
};

TEST_P(BadClients, LeaveTheOtherTablesPlaying) {
    Peer bystander(servers, u"Ann");
    bystander.createRoom(kKindDDH, 2, kBystanderRules);
    bystander.ready();
    // Waits until the hand is dealt, so that the abuse falls in the middle of it.
    bystander.link().awaitBytes(CoinToss::kDeal);

    for (const u16 kind : kGameKinds) {
        abuseTable(kind);
    }
    // Its user id and reserved room number go into the door talk, which therefore names a user and
    // a room that the servers know.
    Peer intruder(servers, u"");
    for (const auto& [port, talk] :
         doorTalk(servers.options().settings, intruder.user().userId, intruder.reserve(kKindBloodBattle))) {
        abuseDoor(port, talk);
    }

    bystander.play(CoinToss::kClaim);
    EXPECT_TRUE(bystander.link().has(CoinToss::kHandEnd));
}

INSTANTIATE_TEST_SUITE_P(Seeds, BadClients, testing::ValuesIn(seeds(3)));

} // namespace
} // namespace test
