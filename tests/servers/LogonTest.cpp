/*
 * Signs clients in through the logon port, and on to the game server, and checks who is let in,
 * what the client is told and what the store keeps. A profile takes two steps: Peer::openIdOf
 * obtains an open id for a name and a secret, and a kSubLogonWeChat message then presents it. A
 * guest sends one message without an id. Where a test counts on a refusal being logged, an
 * ExpectedLog made beforehand watches for its line.
 */
#include "QDCore/QDTools.h"
#include "servers/Refusals.h"
#include "tests/servers/CoinToss.h"
#include "tests/support/LogWatch.h"

#include <future>

namespace test {
namespace {

using namespace protocol;
using namespace testing;
using QDTools::UTF8ToUnicode;

TEST(Logon, HandsOutTheAddressByWhichItWasReached) {
    TestServers servers;
    // The servers listen on a loopback address of the test's own, so the expected host is asked of
    // them and not written out.
    const std::u16string host = UTF8ToUnicode(servers.address());
    Link link(servers, kLogonPort, servers.options().settings.defaultHostPermissionKey);

    link.send({kMainLogon, kSubConfiguration}, ConfigurationQuery{});
    const auto configuration = link.await<Configuration>({kMainLogon, kSubConfiguration});
    EXPECT_EQ(configuration.createRoomHost, host);
    EXPECT_EQ(configuration.webServiceUrl, u"http://" + host + u":6380");
    EXPECT_EQ(configuration.logonModel, kModelRankList);

    // The count is 2, so kKindLandlord in third place lies beyond it. Of the two kinds asked for,
    // 7 gets no entry, which leaves kKindDDH alone.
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
    // The first number of the address, 127, is in the lowest byte.
    EXPECT_EQ(first.user().ipAddress & 0xFF, 127U);
    EXPECT_EQ(Peer(servers, u"小明").user().userId, first.user().userId);
    // An empty name signs in as a guest, and each guest is a new account.
    EXPECT_NE(Peer(servers, u"").user().userId, Peer(servers, u"").user().userId);

    Link link(servers, kLogonPort);
    // The profile decides the account, the nickname only what it asks to be called, so the two are
    // varied apart. The result is the nickname that the server granted.
    const auto signIn = [&](std::u16string profile, std::u16string nickname) {
        const std::u16string openId = Peer::openIdOf(servers, profile, "secret").value();
        link.send({kMainLogon, kSubLogonWeChat}, WeChatLogon{.openId = openId, .nickname = nickname});
        return link.await<LogonSuccess>({kMainLogon, kSubLogonSuccess}).nickname;
    };
    // The first profile's name would drop the players table if it were run as SQL, and the
    // sign-ins after it need that table. Its nickname is already held, so a 2 is added. An empty
    // nickname gets a stock one, unpaired surrogate halves are left out, and two equal names of 47
    // characters still come out different.
    EXPECT_EQ(signIn(u"'); DROP TABLE players; --", u"小明"), u"小明2");
    EXPECT_EQ(signIn(u"a", u""), u"玩家");
    EXPECT_EQ(signIn(u"d", {u'A', char16_t{0xD800}, u'B', char16_t{0xDC00}}), u"AB");
    EXPECT_NE(signIn(u"b", std::u16string(47, u'长')), signIn(u"c", std::u16string(47, u'长')));
}

TEST(Logon, KeepsOnlyAFaceThatItsWebServiceHolds) {
    // Every client that shows the player fetches the face, from wherever on the network it lies.
    TestServers servers;
    Link link(servers, kLogonPort);
    const ExpectedLog refusals("refused a face that the sign-in service does not hand out from 127.0.0.1");
    const auto faceOf = [&](std::u16string profile, std::string avatarUrl) {
        const std::u16string openId = Peer::openIdOf(servers, profile, "secret").value();
        link.send({kMainLogon, kSubLogonWeChat},
                  WeChatLogon{.openId = openId, .nickname = profile, .avatarUrl = std::move(avatarUrl)});
        const u32 userId = link.await<LogonSuccess>({kMainLogon, kSubLogonSuccess}).userId;
        return servers.store().player(userId).value().profile.avatarUrl;
    };
    // A face that is turned down is stored as empty, and the player is signed in all the same.
    // Having no face is not a refusal, so the five sign-ins give 3 log lines, not 4.
    EXPECT_EQ(faceOf(u"Ann", "/avatars/3.png"), "/avatars/3.png");
    EXPECT_EQ(faceOf(u"Bea", "http://192.168.1.1/reboot.cgi"), "");
    EXPECT_EQ(faceOf(u"Cy", "/avatars/../settings.json"), "");
    EXPECT_EQ(faceOf(u"Dan", "/avatars/12.png"), "");
    EXPECT_EQ(faceOf(u"Eve", ""), "");
    EXPECT_EQ(refusals.count(), 3);
}

TEST(Logon, TakesOnlyOpenIdsThatTheSignInServiceIssued) {
    TestServers servers;
    const std::u16string issued = Peer::openIdOf(servers, u"Ann", "secret").value();
    EXPECT_THAT(QDTools::UnicodeToUTF8(issued), MatchesRegex("[0-9a-f]{28}"));
    // An issued id looks like the first 28 digits of the name's MD5 but must not be them, since
    // those can be worked out from the name alone.
    EXPECT_NE(QDTools::UnicodeToUTF8(issued), QDTools::md5Hex("Ann").substr(0, 28));

    const ExpectedLog refusals("refused a sign-in with an unknown open id");
    Link link(servers, kLogonPort);
    // The last of these would pass if only the beginning of an id were compared.
    for (const std::u16string& openId :
         {std::u16string(), std::u16string(u"Ann"), UTF8ToUnicode(QDTools::md5Hex("Ann").substr(0, 28)),
          issued + u"0"}) {
        link.send({kMainLogon, kSubLogonWeChat}, WeChatLogon{.openId = openId, .nickname = u"Ann"});
        const ServerText refusal = link.await<ServerText>({kMainLogon, kSubLogonFailure});
        EXPECT_EQ(refusal.text, u"登录信息无效，请重新登录。");
        EXPECT_EQ(refusal.code, kUnknownSignIn);
    }
    EXPECT_EQ(refusals.count(), 4);
    // The same link is used again: a refused sign-in leaves the connection open for another try.
    link.send({kMainLogon, kSubLogonWeChat}, WeChatLogon{.openId = issued, .nickname = u"Ann"});
    EXPECT_TRUE(link.has({kMainLogon, kSubLogonSuccess}));
}

TEST(Logon, AProfileTakesOverTheAccountThatItsNameUsedToGive) {
    TestServers servers;
    const std::string formerOpenId = QDTools::md5Hex("Mei").substr(0, 28);
    // The account goes straight into the store under the id made from the name alone. Its 5 room
    // cards, where a new player gets 1000, show below that the account was taken over and not made
    // anew.
    const u32 userId = servers.store().signIn(servers::kPersonAccount + formerOpenId, {"Mei"}, 5).userId;
    EXPECT_EQ(Peer(servers, u"Mei").user().userId, userId);
    EXPECT_EQ(Peer(servers, u"Mei").user().roomCards, 5U);

    Link link(servers, kLogonPort);
    link.send({kMainLogon, kSubLogonWeChat}, WeChatLogon{.openId = UTF8ToUnicode(formerOpenId)});
    EXPECT_EQ(link.await<ServerText>({kMainLogon, kSubLogonFailure}).text, u"登录信息无效，请重新登录。");
}

TEST(Logon, LimitsTheNewGuestsOfAnAddress) {
    servers::Options options = TestServers::defaults();
    options.limits.newGuestsPerHour = 2;
    TestServers servers(options);
    const auto signIn = [&](const std::string& from) {
        Link link(servers, kLogonPort, {}, from);
        link.send({kMainLogon, kSubLogonGuest}, GuestLogon{});
        link.sync();
        // Exactly one of the two answers must have come.
        EXPECT_NE(link.has({kMainLogon, kSubLogonSuccess}), link.has({kMainLogon, kSubLogonFailure}));
        return link.has({kMainLogon, kSubLogonSuccess});
    };
    EXPECT_TRUE(signIn(""));
    servers.step(1800);
    EXPECT_TRUE(signIn(""));
    {
        const ExpectedLog refusal("refused a new guest from 127.0.0.1");
        EXPECT_FALSE(signIn(""));
    }
    // Another address has an allowance of its own, and a named profile does not draw on that for
    // guests.
    EXPECT_TRUE(signIn("127.0.0.2"));
    EXPECT_NE(Peer(servers, u"Ann").user().userId, 0U);
    // An hour after the first guest its place is free again, while the second, made at 1800 s,
    // still counts. So one more guest gets in and the next does not.
    servers.step(1800);
    EXPECT_TRUE(signIn(""));
    EXPECT_FALSE(signIn(""));
}

TEST(Logon, LimitsTheNewProfilesOfAnAddress) {
    // A profile is an account with room cards, as a guest is.
    static std::atomic<i64> now = 0;
    servers::Options options = TestServers::defaults();
    options.limits.newProfilesPerHour = 2;
    // Profiles are counted by this clock, which stands still until the test moves it. The variable
    // is static, so the lambda needs no capture, and atomic, so another thread may read it.
    options.wallClock = [] { return now.load(); };
    TestServers servers(options);
    const auto signIn = [&](std::u16string name) {
        return Peer::openIdOf(servers, name, "secret").has_value();
    };
    EXPECT_TRUE(signIn(u"Ann"));
    now += 1800;
    EXPECT_TRUE(signIn(u"Bea"));
    {
        const ExpectedLog refusal(
            "refused a sign-in as Cy from 127.0.0.1, which has made its profiles for the hour");
        EXPECT_FALSE(signIn(u"Cy"));
    }
    // Ann's profile exists already, so this takes nothing from the allowance. At 3600 s her place
    // is free and Cy takes it; Bea's, from 1800 s, still counts, which leaves none for Dan.
    EXPECT_TRUE(signIn(u"Ann"));
    now += 1800;
    EXPECT_TRUE(signIn(u"Cy"));
    EXPECT_FALSE(signIn(u"Dan"));
}

TEST(Logon, AFullDiskIsToldToTheClientAndLoggedAsARefusal) {
    // The database is a file because the trigger is added over a second connection to it. The
    // process id keeps runs side by side out of each other's folder.
    const std::string folder = TempDir() + "fellmoore-full-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    servers::Options options = TestServers::defaults();
    options.databaseFile = folder + "/test.db";
    {
        TestServers servers(options);
        // Makes each insert into players fail with SQLite's own message for a full disk. The
        // servers are started first, since the trigger needs their table.
        servers::Database(options.databaseFile)
            .runScript("CREATE TRIGGER full BEFORE INSERT ON players "
                       "BEGIN SELECT RAISE(FAIL, 'database or disk is full'); END");
        // Lines beyond the refusals' few a second are left out, so that a disk that stays full cannot fill
        // the log.
        const ExpectedLog refusal("refused a request and dropping a client from 127.0.0.1");
        Link link(servers, kLogonPort);
        link.send({kMainLogon, kSubLogonGuest}, GuestLogon{});
        EXPECT_EQ(link.await<ServerText>({kMainLogon, kSubLogonFailure}).text, servers::kCannotStore);
        EXPECT_FALSE(link.sync());
    }
    // The block above has ended, so the servers are gone before their database file is removed.
    std::filesystem::remove_all(folder);
}

TEST(Logon, ASignInIsWrittenOnTheStoresThreadWhileOtherClientsAreAnswered) {
    TestServers servers;
    servers.store().workInPlace(false);
    std::promise<void> gate;
    // This job waits at the gate on the store's thread and holds up the guest's write behind it.
    // Sharing the future makes it, and so the lambda, copyable.
    servers.store().later([opened = gate.get_future().share()] { opened.wait(); }, {});
    Link guest(servers, kLogonPort);
    guest.send({kMainLogon, kSubLogonGuest}, GuestLogon{});
    Link other(servers, kLogonPort);
    other.send({kMainServerList, kSubServerList}, ServerListQuery{1, {kKindLandlord}});
    // Were the servers themselves waiting for the store, this answer could not come while the gate
    // is shut.
    EXPECT_TRUE(other.has({kMainServerList, kSubServerListFinished}));
    EXPECT_FALSE(guest.has({kMainLogon, kSubLogonSuccess})) << "before the store's thread has the player";

    // The gate must open before the await, as the guest's answer depends on the write.
    gate.set_value();
    const u32 userId = guest.await<LogonSuccess>({kMainLogon, kSubLogonSuccess}).userId;
    EXPECT_EQ(servers.store().player(userId).value().userId, userId);
}

TEST(Logon, TheGameServerChecksThePassword) {
    TestServers servers;
    const u32 person = Peer(servers, u"Ann").user().userId;
    const u32 guest = Peer(servers, u"").user().userId;
    const u32 computer = 1;
    const std::string password = servers.options().settings.temporaryPassword;
    // A person needs the temporary password and a guest the empty one, and neither gets in with
    // the other's. The computer player and the unknown number 999 are turned away even with the
    // right password for a person.
    const std::vector<std::tuple<u32, std::string, bool>> cases{
        {person, password, true}, {guest, "", true},           {person, "", false},
        {guest, password, false}, {computer, password, false}, {999, password, false}};
    for (const auto& [userId, tried, accepted] : cases) {
        // Each case has its own link, so a logon that was accepted cannot count for the next.
        Link link(servers, servers.options().settings.gamePort);
        link.send({kMainRoomLogon, kSubRoomLogon},
                  RoomLogon{.userId = userId, .password = UTF8ToUnicode(QDTools::md5Hex(tried))});
        // Both answers are looked for, so that silence fails the test as well as a wrong answer.
        EXPECT_EQ(link.has({kMainRoomLogon, kSubRoomLogonFinished}), accepted) << userId;
        EXPECT_EQ(link.has({kMainRoomLogon, kSubRoomLogonFailure}), !accepted) << userId;
    }
}

} // namespace
} // namespace test
