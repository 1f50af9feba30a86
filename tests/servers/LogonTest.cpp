#include "QDCore/QDTools.h"
#include "tests/servers/CoinToss.h"

namespace test {
namespace {

using namespace protocol;
using namespace testing;
using QDTools::UTF8ToUnicode;

TEST(Logon, HandsOutTheAddressByWhichItWasReached) {
    TestServers servers;
    const std::u16string host = UTF8ToUnicode(servers.address());
    Link link(servers, kLogonPort, servers.options().settings.defaultHostPermissionKey);

    link.send({kMainLogon, kSubConfiguration}, ConfigurationQuery{});
    const auto configuration = link.await<Configuration>({kMainLogon, kSubConfiguration});
    EXPECT_EQ(configuration.createRoomHost, host);
    EXPECT_EQ(configuration.webServiceUrl, u"http://" + host + u":6380");
    EXPECT_EQ(configuration.logonModel, kModelRankList);

    link.send({kMainServerList, kSubServerList}, ServerListQuery{2, {7, kKindDDH, kKindLandlord}});
    EXPECT_THAT(link.await<ServerList>({kMainServerList, kSubServerList}).servers,
                ElementsAre(FieldsAre(kKindDDH, _, 6340, host)));
    EXPECT_TRUE(link.has({kMainServerList, kSubServerListFinished}));

    link.sendBytes({kMainHall, kSubHallMessage});
    EXPECT_FALSE(link.await<ServerText>({kMainHall, kSubHallMessage}).text.empty());
}

TEST(Logon, KnowsAnAccountAgainAndKeepsNicknamesApart) {
    TestServers servers;
    const Peer first(servers, u"小明");
    EXPECT_EQ(first.user().roomCards, 1000U);
    EXPECT_EQ(first.user().ipAddress & 0xFF, 127U);
    EXPECT_EQ(Peer(servers, u"小明").user().userId, first.user().userId);
    EXPECT_NE(Peer(servers, u"").user().userId, Peer(servers, u"").user().userId);

    Link link(servers, kLogonPort);
    const auto signIn = [&](std::u16string openId, std::u16string nickname) {
        link.send({kMainLogon, kSubLogonWeChat}, WeChatLogon{.openId = openId, .nickname = nickname});
        return link.await<LogonSuccess>({kMainLogon, kSubLogonSuccess}).nickname;
    };
    EXPECT_EQ(signIn(u"'); DROP TABLE players; --", u"小明"), u"小明2");
    EXPECT_EQ(signIn(u"a", u""), u"玩家");
    EXPECT_NE(signIn(u"b", std::u16string(47, u'长')), signIn(u"c", std::u16string(47, u'长')));

    link.send({kMainLogon, kSubLogonWeChat}, WeChatLogon{});
    EXPECT_TRUE(link.has({kMainLogon, kSubLogonFailure}));
}

TEST(Logon, TheGameServerChecksThePassword) {
    TestServers servers;
    const u32 person = Peer(servers, u"Ann").user().userId;
    const u32 guest = Peer(servers, u"").user().userId;
    const u32 computer = 1;
    const std::string password = servers.options().settings.temporaryPassword;
    const std::vector<std::tuple<u32, std::string, bool>> cases{
        {person, password, true}, {guest, "", true},           {person, "", false},
        {guest, password, false}, {computer, password, false}, {999, password, false}};
    for (const auto& [userId, tried, accepted] : cases) {
        Link link(servers, servers.options().settings.gamePort);
        link.send({kMainRoomLogon, kSubRoomLogon},
                  RoomLogon{.userId = userId, .password = UTF8ToUnicode(QDTools::md5Hex(tried))});
        EXPECT_EQ(link.has({kMainRoomLogon, kSubRoomLogonFinished}), accepted) << userId;
        EXPECT_EQ(link.has({kMainRoomLogon, kSubRoomLogonFailure}), !accepted) << userId;
    }
}

} // namespace
} // namespace test
