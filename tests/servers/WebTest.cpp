/*
 * Runs the servers with CoinToss hands and queries their web port over real HTTP: signed forms,
 * SOAP calls, the sign-in exchange and static pages. The fixture sets the time zone and the wall
 * clock before the servers start, because dates and ranking periods depend on both. Game data
 * comes either from hands that are played through or straight from the store, and the requests
 * then read it back. Several refusals are checked both in the answer and in the log, where an
 * ExpectedLog covers the requests made during its lifetime.
 */
#include "tests/servers/CoinToss.h"
#include "tests/support/LogWatch.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <httplib.h>
#include <poll.h>

#include <chrono>
#include <thread>

namespace test {
namespace {

using namespace protocol;
using namespace testing;

constexpr i64 kDay = 86400;
constexpr i64 kWednesday = 1781085600; // 2026-06-10 10:00 UTC

class Web : public ThreePlayers {
protected:
    Web() : ThreePlayers(optionsWithClock()) {}

    // Static because it supplies the base class's argument, before this object's members exist;
    // the clock reads a static for the same reason.
    static servers::Options optionsWithClock() {
        // POSIX counts offsets westward, so CST-8 is eight hours ahead of UTC, and the 10:00 of
        // kWednesday reads as 18:00.
        setenv("TZ", "CST-8", 1);
        tzset();
        servers::Options options = CoinToss::options();
        options.wallClock = [] { return now.load(); };
        options.limits.webConnections = 12; // not the default, so that it is seen to reach the gate
        return options;
    }

    httplib::Response get(const std::string& path) { return client.Get(path).value(); }

    httplib::Response post(const std::string& body) {
        return client.Post(kFormPath, body, "application/x-www-form-urlencoded").value();
    }

    httplib::Response call(std::string_view method, std::string_view param) {
        return post(signedForm(method, param, settings.signKey));
    }

    QDJson data(std::string_view method, std::string_view param) {
        return QDJson::parse(call(method, param).body)["data"];
    }

    QDJson roomsOfBob(u16 kind, int page, int size) {
        return data(kQueryRooms, fmt::format(R"({{"GameID":{},"KindID":{},"PageIndex":{},"PageSize":{}}})",
                                             bob.user().gameId, kind, page, size))["list"];
    }

    // Shared by the fixture's tests within one process, so a test that moves it has to put it back
    // to kWednesday. Atomic because the servers answer on other threads while the test waits in
    // the client.
    static inline std::atomic<i64> now = kWednesday;
    const Settings& settings = servers.options().settings;
    httplib::Client client{servers.address(), settings.webPort};
};

TEST_F(Web, LeadsFromARoomToItsHandsToARecording) {
    seatAll();
    playHand(bob);
    // The second hand is broken off: Cat asks, Bob agrees, and Ann stays silent until the vote
    // runs out. That is why the room shows the first hand's scores alone, 20 for Bob and -10 for
    // Cat, while its list has two hands.
    cat.play(kSubDismissRequest);
    bob.play(kSubDismissAnswer, CMD_C_DismissAnswer{true});
    servers.run(servers::DissolveVote::kDuration);

    const QDJson room = roomsOfBob(kKind, 1, 10)[0];
    EXPECT_EQ(room["RoomID"].asInt<u32>(), number);
    EXPECT_EQ(room["Score"].asInt(), 20);
    EXPECT_EQ(room["PlayedTime"].asString(), "2026-06-10 18:00:00");
    EXPECT_EQ(room["ScoreInfo"][2]["Name"].asString(), "Cat");
    EXPECT_EQ(room["ScoreInfo"][2]["ChairID"].asInt(), 2);
    EXPECT_EQ(room["ScoreInfo"][2]["Score"].asInt(), -10);

    const QDJson hands =
        data(kQueryHands, QDJsonText::object({{"RoomSoleID", *room["RoomSoleID"].asString()}}).str());
    ASSERT_THAT(hands.elements(), SizeIs(2));
    EXPECT_EQ(hands[0]["Inning"].asInt(), 1);
    EXPECT_EQ(hands[0]["AgreeDismiss"].asBool(), false);
    EXPECT_EQ(hands[0]["ScoreInfo"][1]["GameID"].asInt<u32>(), bob.user().gameId);
    EXPECT_EQ(hands[1]["AgreeDismiss"].asBool(), true);
    EXPECT_EQ(hands[1]["ScoreInfo"][0]["AgreeDismiss"].asBool(), false);
    EXPECT_EQ(hands[1]["ScoreInfo"][1]["AgreeDismiss"].asBool(), true);

    const std::string blob =
        call(kQueryRecording,
             QDJsonText::object({{"RecordNumber", *hands[0]["RecordNumber"].asString()}}).str())
            .body;
    const auto items = decode<Recording>(viewBytes(blob.data(), blob.size())).value().items;
    // The items come in order: version, table setup, players, then the hand's one move. The
    // assertion has to stop the test here, since the next lines index into the list.
    ASSERT_THAT(items, ElementsAre(FieldsAre(0, encode(kRecordingVersion)), FieldsAre(1, _), FieldsAre(2, _),
                                   FieldsAre(CoinToss::kClaimItem, Bytes{1, 0})));
    EXPECT_THAT(decode<tagInitGame>(items[1].data), Optional(FieldsAre(kKind, number, 0x42, 1)));
    EXPECT_EQ(decodeInitUser(items[2].data, kKind).value().nicknames[1], u"Bob");
}

TEST_F(Web, PagesRoomsOfOneGameNewestFirst) {
    for (const u32 roomNumber : {1, 2, 3}) {
        servers.store().addFirstHand({roomNumber, kKind}, {1, {{bob.user().userId}}, {0}});
    }
    // Ann's room is the newest of the four, so a query that did not filter by player would put 4
    // first.
    servers.store().addFirstHand({4, kKind}, {1, {{ann.user().userId}}, {0}});
    // Bob's three rooms fill page 1 with 3 and 2 and leave 1 for page 2.
    EXPECT_THAT(roomsOfBob(kKind, 1, 2).elements(), SizeIs(2));
    EXPECT_EQ(roomsOfBob(kKind, 1, 2)[0]["RoomID"].asInt(), 3);
    EXPECT_EQ(roomsOfBob(kKind, 2, 2)[0]["RoomID"].asInt(), 1);
    // A page past the end and a game without rooms both give an empty array; isArray tells that
    // apart from a missing list.
    for (const QDJson& empty : {roomsOfBob(kKind, 3, 2), roomsOfBob(kKindDDH, 1, 2)}) {
        EXPECT_TRUE(empty.isArray() && empty.elements().empty());
    }
}

TEST_F(Web, RanksByLocalDayWeekAndMonth) {
    constexpr i64 kLocalMidnight = kWednesday - 18 * 3600;
    // Powers of two, so that a sum tells which wins it took in. The day holds 1; the week, from
    // Monday two days earlier, 1 + 2 + 4 = 7; the month, from the 1st nine days earlier, 7 + 8 =
    // 15. The wins one second before a boundary must fall out, and 16 belongs to the previous
    // month.
    const std::vector<std::pair<i64, i32>> wins{{kLocalMidnight, 1},
                                                {kLocalMidnight - 1, 2},
                                                {kLocalMidnight - 2 * kDay, 4},
                                                {kLocalMidnight - 2 * kDay - 1, 8},
                                                {kLocalMidnight - 9 * kDay - 1, 16}};
    for (const auto& [time, score] : wins) {
        // The store stamps a hand with the wall clock, so the clock goes to the time of the win
        // first.
        now = time;
        servers.store().addFirstHand({}, {1, {{ann.user().userId, -score}, {bob.user().userId, score}}, {0}});
    }
    now = kWednesday;
    // With one row a page, the page number is the rank.
    const auto row = [&](int type, int page) {
        return data(kQueryRankList,
                    fmt::format(R"({{"PageSize":1,"Type":{},"PageIndex":{}}})", type, page))[0];
    };
    EXPECT_EQ(row(0, 1)["Score"].asInt(), 1);
    EXPECT_EQ(row(1, 1)["Score"].asInt(), 7);
    EXPECT_EQ(row(2, 1)["Score"].asInt(), 15);
    EXPECT_EQ(row(2, 2)["NickName"].asString(), "Ann");
    EXPECT_EQ(row(2, 2)["UserID"].asInt<u32>(), ann.user().userId);
    // Two players have results, so the third page is empty, and indexing it gives a value that
    // tests false.
    EXPECT_FALSE(row(2, 3));
}

TEST_F(Web, RefusesBadPosts) {
    // Counts three lines: for the wrong key, the empty body and the form with empty fields. The
    // later posts are signed properly and fail for what they ask: 404 for an unknown method or
    // record, 400 for parameters that are out of range or unreadable.
    const ExpectedLog refusals("refused a form with a wrong signature from 127.");
    const std::string_view param = R"({"PageSize":1,"Type":0,"PageIndex":1})";
    EXPECT_EQ(call(kQueryRankList, param).status, 200);
    EXPECT_EQ(post(signedForm(kQueryRankList, param, "another key")).status, 403);
    EXPECT_EQ(post("").status, 403);
    EXPECT_EQ(post("&sign=&param=method=").status, 403);
    EXPECT_EQ(call("Other", param).status, 404);
    EXPECT_EQ(call(kQueryRankList, R"({"PageSize":-1,"Type":0,"PageIndex":1})").status, 400);
    EXPECT_EQ(call(kQueryRankList, R"({"PageSize":1,"Type":3,"PageIndex":1})").status, 400);
    EXPECT_EQ(call(kQueryRooms, "rubbish").status, 400);
    EXPECT_EQ(call(kQueryRecording, R"({"RecordNumber":"1 OR 1=1"})").status, 404);
    EXPECT_EQ(refusals.count(), 3);
}

TEST_F(Web, AnswersASignedSoapCall) {
    // The signature covers the method and the parameter with the key, so changing the key alone
    // must turn the answer into a failure. That failure is read from the success field in the
    // body, not from the HTTP status.
    const auto soap = [&](std::string_view key) {
        constexpr auto kParam = "Function:GetContact,";
        const std::string envelope = fmt::format(
            "<?xml "
            "version=\"1.0\"?><soap:Envelope><soap:Body><GetWay>\n<method>{}</method>\n<param>{}</param>\n"
            "<sign>{}</sign>\n</GetWay></soap:Body></soap:Envelope>",
            kSoapPublicFunction, kParam, soapSignature(kSoapPublicFunction, kParam, key));
        return client.Post(kSoapPath, envelope, "text/xml").value().body;
    };
    EXPECT_THAT(soap(settings.signKey), HasSubstr(R"(<GetWayResult>{"success":"success","MedalBuy":")"));
    const ExpectedLog refusal("refused a call with a wrong signature from 127.");
    EXPECT_THAT(soap("another key"), HasSubstr(R"(<GetWayResult>{"success":"fail","msg":")"));
    EXPECT_EQ(client.Post(kSoapPath, "<a", "text/xml").value().status, 400);
}

TEST_F(Web, SignsInAProfileAndServesItsFace) {
    // The code is a percent-encoded name, a colon (%3A) and a secret.
    const auto exchange = [&](std::string_view secret, std::string_view code) {
        return get(
            fmt::format("{}?appid={}&secret={}&code={}", kAccessTokenPath, settings.appId, secret, code));
    };
    {
        const ExpectedLog refusal("refused a sign-in with a wrong application id or secret from 127.0.0.1");
        EXPECT_EQ(exchange("wrong", "%E5%B0%8F%20A%3Ahis").status, 403);
    }
    {
        const ExpectedLog refusals("refused a sign-in with an invalid code from 127.0.0.1");
        // In turn: no colon, an empty name, an empty secret.
        for (const std::string_view code : {"%E5%B0%8F%20A", "%3Ahis", "%E5%B0%8F%20A%3A"}) {
            EXPECT_EQ(exchange(settings.appSecret, code).status, 400) << code;
        }
    }
    const QDJson grant = QDJson::parse(exchange(settings.appSecret, "%E5%B0%8F%20A%3Ahis").body);
    // The first exchange ties the name to its secret, and repeating it gives the same openid. The
    // refusal below needs this order, as there the same name comes with another secret.
    EXPECT_EQ(QDJson::parse(exchange(settings.appSecret, "%E5%B0%8F%20A%3Ahis").body)["openid"].asString(),
              grant["openid"].asString());
    {
        const ExpectedLog refusal("refused a sign-in as 小 A without its secret from 127.0.0.1");
        EXPECT_EQ(exchange(settings.appSecret, "%E5%B0%8F%20A%3Amine").status, 403);
    }

    const auto userInfo = [&](std::string_view token) {
        return get(
            fmt::format("{}?access_token={}&openid={}", kUserInfoPath, token, *grant["openid"].asString()));
    };
    const auto refresh = [&](std::string_view token) {
        return get(fmt::format("{}?appid={}&refresh_token={}", kRefreshTokenPath, settings.appId, token));
    };
    {
        const ExpectedLog refusal("refused a profile query with an invalid token from 127.0.0.1");
        EXPECT_EQ(userInfo("wrong").status, 403);
    }
    {
        const ExpectedLog refusal("refused a token refresh with an invalid token from 127.0.0.1");
        EXPECT_EQ(refresh("wrong").status, 403);
    }

    // The profile is fetched with the token from the refresh, not the one first granted, which
    // shows that the renewed token works.
    const QDJson renewed = QDJson::parse(refresh(*grant["refresh_token"].asString()).body);
    const QDJson user = QDJson::parse(userInfo(renewed["access_token"].asString().value()).body);
    EXPECT_EQ(user["nickname"].asString(), "小 A");
    EXPECT_THAT(get(user["headimgurl"].asString().value()).body, StartsWith("\x89PNG"));
    EXPECT_EQ(get("/avatars/../settings.json").status, 404);
    EXPECT_THAT(get(kNoticePath).body, HasSubstr("系统公告"));
}

/// Eight addresses whose peers each hold their share of connections and drip their requests a byte at a
/// time: another address's requests are answered at once all the same.
TEST_F(Web, SlowPeersDelayNoOtherRequest) {
    using Clock = std::chrono::steady_clock;
    constexpr std::size_t kAddresses = 8;
    constexpr std::size_t kBeyond = 4;
    const std::size_t share = servers.options().limits.webConnections;
    // The peers take the last octet of the servers' address, so runs on addresses that differ
    // there get peers that differ too.
    const std::string ownLast = servers.address().substr(servers.address().rfind('.') + 1);
    std::vector<pollfd> drips;
    for (std::size_t count = 0; count < kAddresses * share + kBeyond; ++count) {
        const int drip = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // With a share of 12 the loop opens 8 * 12 + 4 = 100 connections. Counts 96 to 99 would
        // give index 8, which min brings back to 7, so the last address holds 16, four beyond its
        // share.
        const std::string from =
            fmt::format("127.250.{}.{}", std::min(count / share, kAddresses - 1), ownLast);
        const auto near =
            std::bit_cast<sockaddr>(sockaddr_in{.sin_family = AF_INET, .sin_addr{inet_addr(from.c_str())}});
        const auto web =
            std::bit_cast<sockaddr>(sockaddr_in{.sin_family = AF_INET,
                                                .sin_port = htons(settings.webPort),
                                                .sin_addr{inet_addr(servers.address().c_str())}});
        // Binding before connecting sets the source address, by which the shares are counted; port
        // 0 leaves the port to the system.
        ASSERT_EQ(bind(drip, &near, sizeof near), 0);
        ASSERT_EQ(connect(drip, &web, sizeof web), 0);
        drips.push_back({.fd = drip, .events = POLLIN, .revents = 0});
    }
    // Announces 40 bytes of body and brings 8, so the exchange stays unfinished even once the
    // whole string is sent.
    const std::string request =
        fmt::format("POST {} HTTP/1.1\r\nContent-Length: 40\r\n\r\nCommand=", kFormPath);
    std::atomic<bool> done = false;
    std::jthread dripping([&] {
        for (std::size_t sent = 0; sent < request.size() && !done; ++sent) {
            for (const pollfd& drip : drips) {
                // Without MSG_NOSIGNAL a send on a connection that the servers closed would raise
                // SIGPIPE and end the test; MSG_DONTWAIT keeps one full socket from holding up the
                // others.
                send(drip.fd, &request[sent], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // A request that waited for a worker which a slow peer held would wait until that peer's five seconds for
    // its exchange were over; a loaded host answers well within this.
    const auto quickly = [](auto answer) {
        constexpr auto kAtOnce = std::chrono::seconds(2);
        const Clock::time_point start = Clock::now();
        const int status = answer();
        EXPECT_LT(Clock::now() - start, kAtOnce);
        return status;
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(quickly([&] { return get(kNoticePath).status; }), 200);
        EXPECT_EQ(
            quickly([&] { return call(kQueryRankList, R"({"PageSize":1,"Type":0,"PageIndex":1})").status; }),
            200);
        EXPECT_EQ(quickly([&] { return call(kQueryRecording, R"({"RecordNumber":"1"})").status; }), 404);
        EXPECT_EQ(
            quickly([&] {
                return get(fmt::format("{}?appid={}&secret=wrong&code=A", kAccessTokenPath, settings.appId))
                    .status;
            }),
            403);
    }
    // The sender must be gone before the descriptors it uses are closed below.
    done = true;
    dripping.join();

    // Beyond its share, an address's connections are closed at once.
    std::size_t closed = 0;
    for (int round = 0; round < 20 && closed < kBeyond; ++round) {
        poll(drips.data(), drips.size(), 50);
        // A read of 0 bytes means that the servers closed the connection. Peeking takes nothing
        // out, and the count starts anew each round, so a connection is not counted twice.
        closed = static_cast<std::size_t>(std::ranges::count_if(drips, [](const pollfd& drip) {
            char byte = 0;
            return (drip.revents & POLLIN) && recv(drip.fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
        }));
    }
    EXPECT_EQ(closed, kBeyond);
    for (const pollfd& drip : drips) {
        close(drip.fd);
    }
}

} // namespace
} // namespace test
