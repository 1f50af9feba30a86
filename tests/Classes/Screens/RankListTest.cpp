/*
 * Checks the rank list by day, week and month: its paging, the award message and the ways to close
 * it. Scores are written straight into the servers' store before the list is opened. The servers
 * read their time from the fixture's clock, so a score can be dated some days back.
 */
#include "Classes/Screens/HallSence.h"
#include "Classes/Screens/RankListLayer.h"
#include "core/ui/QDMessageBox.h"
#include "tests/Classes/Screens/ScoresTest.h"

namespace test {
namespace {

using namespace testing;

constexpr i64 kDay = 86400;
// Noon in UTC, as it is 20614.5 times kDay; whole days back therefore stay well clear of midnight.
constexpr i64 kWednesdayThe10th = 1781092800;

class RankList : public ScoresTest {
protected:
    void SetUp() override {
        servers::Options options = TestServers::defaults();
        // Needs no capture because the clock is static. It is atomic because the servers may read
        // it while a test sets it.
        options.wallClock = [] { return now.load(); };
        servers.emplace(options);
        enterLobby();
    }

    void addScore(u32 userId, i32 score, int daysAgo = 0) {
        now = kWednesdayThe10th - daysAgo * kDay;
        servers->store().addFirstHand({}, {1, {{userId, score}}, {0}});
        // Put back at once, since the list is asked for as of Wednesday and the static value would
        // last into the next test.
        now = kWednesdayThe10th;
    }

    std::string award() {
        tap("Button_1");
        advance(0.5);
        screenshot("rank-award");
        return confirmMessageBox();
    }

    static inline std::atomic<i64> now = kWednesdayThe10th;
};

TEST_F(RankList, RanksRunOnAcrossPagesAndTheFirstFourHaveMedals) {
    addScore(addPlayer("住在山那边的一位名字特别特别长的老朋友", 3), 1234567890);
    for (u32 rank = 2; rank <= 11; ++rank) {
        // The scores fall from 70 for rank 2 to -20 for rank 11, and the player's -500 comes
        // twelfth, so two pages are needed.
        addScore(addPlayer(fmt::format("牌友{}", rank), rank), 90 - 10 * static_cast<i32>(rank));
    }
    addScore(me().userId, -500);
    press("Btn_RankList");
    advance(2);
    screenshot("rank-list");
    ASSERT_THAT(rows(), SizeIs(10));
    EXPECT_GE(rows()[4]->screenBox().y, shown("List_ranks")->screenBox().y) << "five rows show whole";
    EXPECT_THAT(row(1), ElementsAre("2", "牌友2", "70", "分"));
    // Rows count from 0, so these are the fourth rank, the last with a medal, and the fifth, which
    // has none.
    EXPECT_TRUE(rows()[3]->findNode("Image_RankOrder")->isShown());
    EXPECT_FALSE(rows()[4]->findNode("Image_RankOrder")->isShown());
    EXPECT_THAT(rows()[9]->find<engine::Sprite>("Image_UserIcon")->pictureName(), HasSubstr("Idex"));
    // The player is twelfth, but only ten rows are loaded, so the award gives 0 until the next
    // page has come.
    EXPECT_THAT(award(), HasSubstr("日榜名次：0"));

    pullUp();
    pullUp();
    pullUp();
    screenshot("rank-list-end");
    EXPECT_THAT(row(11), ElementsAre("12", kPlayerName, "-500", "分"));
    EXPECT_THAT(row(12), ElementsAre("没有更多了"));
    EXPECT_THAT(award(), HasSubstr("日榜名次：12"));
}

TEST_F(RankList, EachTabStartsAfreshWithItsOwnPeriod) {
    // A day back is Tuesday of the same week; six days back is Thursday the 4th, in the week
    // before but in the same month. So the week holds only the player's score, the month both, and
    // today neither.
    addScore(me().userId, 5, 1);
    addScore(addPlayer("Ann"), 9, 6);
    press("Btn_RankList");
    screenshot("rank-list-empty");
    EXPECT_THAT(row(0), ElementsAre("没有更多了"));

    press("Btn_month");
    EXPECT_THAT(row(0), ElementsAre("1", "Ann", "9", "分"));
    EXPECT_THAT(award(), HasSubstr("月榜名次：2"));

    press("Btn_weeks");
    // A second press on the open tab must neither double the rows nor send a query.
    press("Btn_weeks");
    ASSERT_THAT(rows(), SizeIs(1));
    EXPECT_THAT(row(0), ElementsAre("1", kPlayerName, "5", "分"));
    EXPECT_THAT(award(), HasSubstr("周榜名次：1"));

    press("Btn_today");
    EXPECT_THAT(award(), HasSubstr("日榜名次：0"));
    // One query each for the opening, the month, the week and the return to today; the repeated
    // press adds none.
    EXPECT_EQ(timesLogged("QueryRankList:"), 4);
}

TEST_F(RankList, ClosesByItsButtonTheBackKeyOrATouchOutside) {
    const std::vector<std::function<void()>> ways{[&] { tap("Button_close"); },
                                                  [&] { pressKey(engine::Key::Back); },
                                                  [&] {
                                                      tapAt({60, 360});
                                                  }};
    for (const auto& leave : ways) {
        press("Btn_RankList");
        // A touch inside the list must not close it.
        tap("Text_myscore");
        ASSERT_TRUE(shown<RankListLayer>());
        leave();
        EXPECT_FALSE(shown<RankListLayer>());
    }
}

TEST_F(RankList, TheBackKeyGoesToTheMessageBoxOverTheListFirst) {
    press("Btn_RankList");
    tap("Button_1");
    advance(0.5);
    ASSERT_TRUE(shown<QDMessageBox>());
    // Back reaches only the topmost layer: the box goes first, then the list, and the lobby stays.
    pressKey(engine::Key::Back);
    EXPECT_FALSE(shown<QDMessageBox>());
    EXPECT_TRUE(shown<RankListLayer>());

    pressKey(engine::Key::Back);
    EXPECT_FALSE(shown<RankListLayer>());
    EXPECT_TRUE(shown<CHallSence>());
}

} // namespace
} // namespace test
