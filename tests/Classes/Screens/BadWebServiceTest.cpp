/*
 * Opens the rank list, the list of rooms and a room's hands against a local HTTP server that gives
 * whatever body and status a test has set, and checks the rows, the message boxes and the requests
 * in the log. The server handles requests on threads of its own, so what it shares with the test
 * goes through a mutex or an atomic. A reply can also be held back while the player goes on, which
 * is how slow and late replies are made. The last step of many cases is that the list can still be
 * used or left.
 */
#include "Classes/Record/ParserRecord.h"
#include "Classes/Screens/GameRecordLayer.h"
#include "Classes/Screens/Pager.h"
#include "Classes/Screens/RankListLayer.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "core/ui/QDMessageBox.h"
#include "protocol/Web.h"
#include "tests/Classes/Screens/ScoresTest.h"
#include "tests/support/FrameTime.h"
#include "tests/support/Seeds.h"
#include "tests/support/Serving.h"

#include <condition_variable>
#include <random>

namespace test {
namespace {

using namespace testing;

constexpr auto kRank = R"({"UserID":7,"Score":3,"NickName":"Ann","IconUrl":""})";

// The doubled braces come out of fmt::format as single ones. `players` is put in as it is, without
// escaping, so a test can pass members of the wrong type.
std::string roomOf(std::string_view players) {
    return fmt::format(R"({{"RoomID":1,"PlayedTime":"noon","Score":0,"RoomSoleID":"1","ScoreInfo":[{}]}})",
                       players);
}

// `gameId` decides whether the player took part in the hand. A recording is asked for only if it
// is the player's own id.
std::string handOf(u32 gameId) {
    return fmt::format(R"({{"RoomID":1,"Inning":1,"PlayedTime":"noon","RecordNumber":"1","AgreeDismiss":false,
        "ScoreInfo":[{{"NickName":"A","Score":1,"SoleID":"1","GameID":{},"AgreeDismiss":false}}]}})",
                       gameId);
}

std::string listOf(std::string_view entries) {
    return fmt::format(R"({{"success":true,"data":[{}]}})", entries);
}

// The rooms sit one level deeper than the entries of the other replies, in data.list and not in
// data itself.
std::string roomsOf(std::string_view entries) {
    return fmt::format(R"({{"success":true,"data":{{"list":[{}]}}}})", entries);
}

/// The forms go to a web service that says what the test wants, when the test wants.
class BadWebService : public ScoresTest {
protected:
    void SetUp() override {
        // The order matters: the route must exist before the server starts, and the address can be
        // set only once `m_serving` knows its host.
        enterLobby();
        m_server.Post(protocol::kFormPath, [this](const httplib::Request&, httplib::Response& response) {
            // Status and body are copied before the wait, so a held request keeps the reply that
            // was set when it arrived, even if `answer` is called again meanwhile. The wait gives
            // up the lock, which is what lets `answer` and further requests in.
            std::unique_lock lock(m_mutex);
            response.status = m_status;
            response.body = m_body;
            // Counted before the wait, since `askInVain` watches this number to learn that a
            // request is being held.
            ++m_requests;
            m_released.wait(lock, [this] { return !m_holding; });
        });
        m_serving.emplace(m_server);
        comeBack();
    }

    // A handler that is still held would wait on for ever, so it is let go before the server is
    // taken down.
    void TearDown() override { release(); }

    void answer(std::string body, int status = 200) {
        const std::scoped_lock lock(m_mutex);
        m_body = std::move(body);
        m_status = status;
    }

    // The server itself keeps running. Only the client's address changes, to a port where no
    // answer is expected, and `comeBack` sets the right one again.
    void goDown() {
        QDWebServiceReq::GetInstance()->SetWebServiceAddr("http://" + servers->address() + ":1");
    }
    void comeBack() { QDWebServiceReq::GetInstance()->SetWebServiceAddr("http://" + m_serving->host()); }

    /// Taps, and keeps the answer back until `release`.
    void askInVain(const engine::Node& button) {
        // Switched off before the tap, because waiting for the web could not end while the reply
        // is held. `release` switches it on again.
        waitsForWeb = false;
        m_holding = true;
        // Read before the tap, so that a request that arrives at once is not missed.
        const int before = m_requests;
        tap(button);
        servers->serveUntil([&] { return m_requests > before; }, "a request");
        advance(0.1);
    }

    void release() {
        // The flag is atomic, but it is changed under the lock all the same: otherwise a handler
        // could test it, miss the notification and then go to sleep.
        const std::scoped_lock lock(m_mutex);
        m_holding = false;
        m_released.notify_all();
        waitsForWeb = true;
    }

    /// As any of the links does when it has its own answer.
    void endLoading() {
        QDMessageMGT::GetInstance()->setNetWorkLoading(false);
        awaitWeb();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::string m_body;
    int m_status = 200;
    std::atomic<bool> m_holding = false;
    std::atomic<int> m_requests = 0;
    httplib::Server m_server;
    // Declared last and so destroyed first: the serving ends while the server, the mutex and the
    // condition that its handlers use still exist.
    std::optional<Serving> m_serving;
};

TEST_F(BadWebService, APageThatFailedCanBeAskedForAgain) {
    goDown();
    press("Btn_RankList");
    EXPECT_THAT(rows(), IsEmpty());
    EXPECT_EQ(confirmMessageBox(), lookUp("@netError"));
    comeBack();
    answer(listOf(kRank), 500);
    pullUp();
    EXPECT_EQ(confirmMessageBox(), lookUp("@replyDamaged"));
    // An empty body, no JSON, JSON that is no object, a missing list, and a `success` that is a
    // number. All of them have to look the same to the player.
    for (const char* rubbish :
         {"", "<html>", "7", "[]", R"({"success":true})", R"({"success":1,"data":[]})"}) {
        answer(rubbish);
        pullUp();
        EXPECT_THAT(rows(), IsEmpty()) << rubbish;
        EXPECT_FALSE(isLoading()) << rubbish;
        EXPECT_EQ(confirmMessageBox(), lookUp("@replyDamaged")) << rubbish;
    }
    answer(listOf(kRank));
    pullUp();
    EXPECT_THAT(row(0), ElementsAre("1", "Ann", "3", "分"));
    // A failed page does not move the index on. Page 1 is asked for once with the service down,
    // once with status 500, six times with rubbish and once with success, which makes 9.
    EXPECT_EQ(timesLogged(R"("PageIndex":1})"), 9);

    // A well-formed refusal counts as the end of the list and not as damage, so the second pull
    // sends no request and page 2 is asked for once.
    answer(R"({"success":false,"data":null})");
    pullUp();
    pullUp();
    EXPECT_THAT(row(1), ElementsAre("没有更多了"));
    EXPECT_EQ(timesLogged(R"("PageIndex":2})"), 1);
}

TEST_F(BadWebService, AMemberOfTheWrongTypeEndsThePageOrLeavesOutThePlayer) {
    // A good entry, one whose score is a string, and a good one again. The page ends at the wrong
    // entry: one row stays, and the third is not read.
    answer(listOf(fmt::format(R"({0},{{"UserID":8,"Score":"3","NickName":"B","IconUrl":""}},{0})", kRank)));
    press("Btn_RankList");
    EXPECT_THAT(rows(), SizeIs(1));
    EXPECT_EQ(confirmMessageBox(), lookUp("@replyDamaged"));
    pressKey(engine::Key::Back);

    // Unlike a wrong entry, a wrong player costs only himself. The null, the numeric name and the
    // score of 1.5 are left out, and of the five good players that follow the row shows the first
    // four, A to D.
    std::string players = R"(null,{"Name":5,"Score":1,"ChairID":0},{"Name":"X","Score":1.5,"ChairID":0})";
    for (const char name : std::string("ABCDE")) {
        players += fmt::format(R"(,{{"Name":"{}","Score":1,"ChairID":0}})", name);
    }
    // The room in the middle has a number where its players should be, so the page ends there and
    // the box appears, with the first room kept.
    answer(roomsOf(
        fmt::format(R"({0},{{"RoomID":1,"PlayedTime":"","Score":0,"RoomSoleID":"","ScoreInfo":0}},{0})",
                    roomOf(players))));
    press("Btn_Repeat");
    ASSERT_THAT(rows(), SizeIs(1));
    EXPECT_THAT(row(0), ElementsAre("房间号", "1", "noon", "A", "1", "B", "1", "C", "1", "D", "1"));
    EXPECT_EQ(confirmMessageBox(), lookUp("@replyDamaged"));

    // The same rule holds for the hands, with an array in the place of an object. The id 7 is not
    // the player's, so the button below must not ask for a recording.
    answer(listOf(fmt::format("{0},[],{0}", handOf(7))));
    openRoom(0);
    EXPECT_THAT(rows(), SizeIs(1));
    EXPECT_EQ(confirmMessageBox(), lookUp("@replyDamaged"));
    press("Button_1");
    EXPECT_EQ(timesLogged("QueryRecordPlayback:"), 0) << "the player took no part in that hand";
}

/// 60,000 entries of each list: the rooms of the records, a room's hands and the rank list.
TEST_F(BadWebService, AHugeReplyIsFollowedNoFurtherThanWhatWasAskedOfIt) {
    const auto many = [](const std::string& entry) {
        std::string entries = entry;
        for (int more = 1; more < 60'000; ++more) {
            entries += "," + entry;
        }
        return entries;
    };
    // The reply ignores the page size that was asked for, so it is the client that has to stop
    // reading after one page. For the hands the bound is `kMostHands`.
    answer(listOf(many(kRank)));
    press("Btn_RankList");
    EXPECT_THAT(rows(), SizeIs(Pager::kPageSize));
    pressKey(engine::Key::Back);

    answer(roomsOf(many(roomOf(R"({"Name":"Ann","Score":1,"ChairID":0})"))));
    press("Btn_Repeat");
    EXPECT_THAT(rows(), SizeIs(Pager::kPageSize));
    answer(listOf(many(handOf(1))));
    openRoom(0);
    EXPECT_THAT(rows(), SizeIs(GameRecordLayer::kMostHands));
}

/// Replies of the web service to every list, huge, cut short, of the wrong types, refused and slow, while the
/// player opens and leaves the lists. FELLMOORE_FUZZ_MESSAGES sets the replies of a seed.
TEST_F(BadWebService, FuzzedRepliesKeepNoMoreThanAPageOrBreakAList) {
    const char* const variable = std::getenv("FELLMOORE_FUZZ_MESSAGES");
    // A dozen replies for each seed unless the variable says otherwise. A value that is not a
    // number makes std::stol throw.
    const long replies = variable ? std::stol(variable) : 12;
    const std::array entryCounts{0, 1, 9, 10, 11, 150, 5000};
    // Pairs of a right text and the wrong one that takes its place. The pair for ScoreInfo opens
    // an object that is not closed, so it breaks the whole JSON, and 1e400 is beyond the range of
    // a double. A pair whose text does not occur in the body changes nothing.
    const std::array<std::pair<std::string_view, std::string_view>, 6> wrongTypes{
        {{R"("data":[)", R"("data":[7,)"},
         {R"("Score":1)", R"("Score":"1")"},
         {R"("success":true)", R"("success":"true")"},
         {R"("ScoreInfo":[)", R"("ScoreInfo":{"a":[)"},
         {R"("NickName":"A")", R"("NickName":null)"},
         {R"("RoomID":1)", R"("RoomID":1e400)"}}};
    long sentInAll = 0;
    long damaged = 0;
    test::FrameTime::Duration longestOpening{};
    for (const u32 seed : test::seeds(1)) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        // Printed before the first reply, so that the seed is known even if the run crashes.
        fmt::print(stderr, "fuzz Web seed {}\n", seed);
        std::mt19937 random(seed);
        // The plain remainder is used and not a standard distribution, whose results differ
        // between libraries: a seed gives the same choices everywhere. `count` must not be 0.
        const auto below = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
        for (long sent = 0; sent < replies && !HasFailure(); ++sent) {
            // 0 is the rank list, 1 the rooms and 2 the hands of a room.
            const std::size_t list = below(3);
            const std::string entry = list == 0   ? std::string(kRank)
                                      : list == 1 ? roomOf(R"({"Name":"Ann","Score":1,"ChairID":0})")
                                                  : handOf(me().gameId);
            std::string entries;
            for (int count = entryCounts[below(entryCounts.size())]; count > 0; --count) {
                entries += (entries.empty() ? "" : ",") + entry;
            }
            std::string body = list == 1 ? roomsOf(entries) : listOf(entries);
            if (below(3) == 0) {
                const auto& [right, wrong] = wrongTypes[below(wrongTypes.size())];
                // The matches are replaced in turn for as long as a coin toss allows it. Half of
                // the bodies chosen here therefore stay as they were, and in the others the damage
                // may start with the first entry and end anywhere.
                for (std::size_t at = body.find(right); at != std::string::npos && below(2) == 0;
                     at = body.find(right, at + 1)) {
                    body.replace(at, right.size(), wrong);
                }
            }
            if (below(4) == 0) {
                // The new length runs from 0 to the full size, so the cut may also take nothing
                // away.
                body.resize(below(body.size() + 1));
            }
            const int status = below(10) == 0 ? 500 : 200;
            const bool slow = below(4) == 0;
            // The body is compared with a fresh copy, since the steps above may have left it
            // whole. A slow reply counts as out of place even if its content is right.
            damaged += body != (list == 1 ? roomsOf(entries) : listOf(entries)) || status != 200 || slow;
            ++sentInAll;

            // The hands can be reached only through a room, so a sound list with one room is
            // opened first, and the reply under test is set afterwards.
            if (list == 2) {
                answer(roomsOf(roomOf(R"({"Name":"Ann","Score":1,"ChairID":0})")));
                press("Btn_Repeat");
            }
            answer(body, status);
            // Null if the list of rooms has no row to tap. This round then opens nothing and goes
            // on to the checks.
            const engine::Node* const button = list == 2 ? (rows().empty() ? nullptr : rows().front())
                                                         : shown(list == 0 ? "Btn_RankList" : "Btn_Repeat");
            const test::FrameTime opening;
            if (button && slow) {
                askInVain(*button);
                // The reply comes after either half a second or five seconds of game time.
                advance(below(2) == 0 ? 0.5 : 5);
                release();
                awaitWeb();
            } else if (button) {
                tap(*button);
                awaitWeb();
            }
            longestOpening = std::max(longestOpening, opening.busyFor());
            if (shown<engine::ListView>()) {
                // The extra row is for a notice, such as the one that says there is no more.
                EXPECT_LE(rows().size(), (list == 2 ? GameRecordLayer::kMostHands : Pager::kPageSize) + 1);
            }
            // Back leads from the hands to the rooms before it leads out, so one press may not do.
            // Three have to be enough.
            for (int presses = 0; presses < 3 && (shown<GameRecordLayer>() || shown<RankListLayer>());
                 ++presses) {
                pressKey(engine::Key::Back);
                awaitWeb();
            }
            ASSERT_FALSE(shown<GameRecordLayer>() || shown<RankListLayer>()) << "a list cannot be left";
        }
    }
    // An opening takes several frames, so its time bounds that of its longest.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(longestOpening).count();
    fmt::print(
        "fuzz Web: {} messages sent, {} damaged or out of place, longest frame {} ms ({} ms on the wall)\n",
        sentInAll, damaged, milliseconds, milliseconds);
}

TEST_F(BadWebService, OnlyAWholeRecordingIsPlayedAndAStrangersFromChairZero) {
    // The player sits on chair 2 in the first room and is missing from the second, where only Ann
    // sits, on chair 1.
    answer(roomsOf(roomOf(fmt::format(R"({{"Name":"{}","Score":1,"ChairID":2}})", kPlayerName)) + "," +
                   roomOf(R"({"Name":"Ann","Score":1,"ChairID":1})")));
    press("Btn_Repeat");
    answer(listOf(handOf(me().gameId)));
    openRoom(0);
    // A body that came with status 200 is judged as a recording, while status 404 is already a
    // damaged reply, whatever its body says.
    for (const auto& [body, status, box] : {std::tuple{"", 200, "@recordDamaged"},
                                            {"rubbish", 200, "@recordDamaged"},
                                            {"gone", 404, "@replyDamaged"}}) {
        answer(body, status);
        press("Button_1");
        EXPECT_EQ(confirmMessageBox(), lookUp(box)) << body;
    }
    EXPECT_EQ(timesLogged("QueryRecordPlayback:"), 3);
    EXPECT_EQ(timesLogged("load record failed"), 1);

    press("Button_record_back");
    answer(listOf(handOf(me().gameId)));
    openRoom(1);
    constexpr u32 kNoGame = 7;
    // The version and the room item are well formed, but the kind 7 belongs to no game. So the
    // recording gets past the loading, and the box appears only after a while, which is why the
    // test waits for it.
    const Bytes recording = protocol::encode(protocol::Recording{
        {{protocol::enRecord_version, protocol::encode(protocol::kRecordingVersion)},
         {protocol::enRecord_init_game, protocol::encode(protocol::tagInitGame{kNoGame})}}});
    answer({recording.begin(), recording.end()});
    press("Button_1");
    // A player who was not in the room watches from chair 0. Ann's chair 1 is not taken instead.
    EXPECT_EQ(ParserRecord::GetInstance()->GetLocalChairID(), 0);
    EXPECT_EQ(shown<GameRecordLayer>()->getDialogCount(), 0);
    ASSERT_TRUE(advanceUntil([this] { return shown<QDMessageBox>(); }));
    screenshot("recording-damaged");
    EXPECT_EQ(confirmMessageBox(), lookUp("@recordDamaged"));
}

TEST_F(BadWebService, ThePlayerMayLeaveASlowList) {
    answer(listOf(kRank));
    for (const char* button : {"Btn_Repeat", "Btn_RankList"}) {
        askInVain(*shown(button));
        screenshot(fmt::format("loading-{}", button));
        EXPECT_TRUE(isLoading());
        EXPECT_THAT(row(0), ElementsAre("正在加载…"));
        // The list is left while its reply is still held. The reply that is released afterwards
        // must neither fail nor bring the list back.
        pressKey(engine::Key::Back);
        awaitWeb();
        release();
        awaitWeb();
        EXPECT_FALSE(shown<engine::ListView>());
    }
}

TEST_F(BadWebService, ALateReplyFillsNeitherTheNextTabNorTheNextRoom) {
    answer(roomsOf(roomOf(R"({"Name":"Late","Score":1,"ChairID":0})")));
    askInVain(*shown("Btn_Repeat"));
    // The loading sign goes away although the reply is still missing. Pulling up must not ask a
    // second time then, so the log has one request.
    endLoading();
    pullUp();
    EXPECT_EQ(timesLogged("Loading......"), 1);

    answer(roomsOf(roomOf(R"({"Name":"Fresh","Score":1,"ChairID":0})")));
    // Both requests are held now, and `release` lets them go together. The first still carries
    // "Late", as its body was copied when it arrived, and that row must not appear under the new
    // tab.
    askInVain(*shown("Button_DDZ"));
    release();
    awaitWeb();
    ASSERT_THAT(rows(), SizeIs(1));
    EXPECT_THAT(row(0), Contains("Fresh"));

    // The same with rooms: the first visit asks for two hands and the second for one. A single row
    // at the end shows that the reply of the first visit was dropped.
    answer(listOf(handOf(1) + "," + handOf(2)));
    askInVain(*rows()[0]);
    pressKey(engine::Key::Back);
    awaitWeb();
    answer(listOf(handOf(1)));
    askInVain(*rows()[0]);
    release();
    awaitWeb();
    EXPECT_THAT(rows(), SizeIs(1));
}

} // namespace
} // namespace test
