/*
 * Plays each game's table over running servers, with a host peer whose room the player joins by
 * number. The fixture seats both before a test begins; the tests then act through the client's
 * buttons on one side and through peers on the other. They check what each side hears or sees.
 * Answers take time to travel, so most checks wait for a condition instead of looking at once.
 */
#include "Classes/GameXZTPSR/GameScene.h"
#include "Classes/GameXZTPTR/GameScene.h"
#include "Classes/Table/DismissGameLayer.h"
#include "Classes/Table/TableScene.h"
#include "engine/ui/ListView.h"
#include "tests/support/client/ClientTest.h"
#include "tests/support/servers/Peer.h"

#include <list>

namespace test {
namespace {

using namespace protocol;

/// The player at each game's real table, in the room of a friend, over the real servers.
class LiveTable : public ClientTest, public testing::WithParamInterface<u16> {
protected:
    // The host creates the room first, because the player needs its number to join. The rules are
    // read here, so they must be set before SetUp runs.
    void SetUp() override {
        host.emplace(*servers, u"东风破");
        number = host->createRoom(GetParam(), 4, rules);
        enterLobby();
        typeRoomNumber(number);
        awaitTable();
    }

    CMD_S_UserChat chatHeardByHost() {
        // Gives the client time to send before the host waits. The command's number comes from the
        // shown table, so the table must be open.
        advance(0.2);
        return host->link().await<CMD_S_UserChat>(
            {kMainGame, shown<Table::TableScene>()->GetOptions().commands.userChat});
    }

    void shoot(std::string_view name) { screenshot(fmt::format("live-{}-{}", name, GetParam())); }

    std::optional<Peer> host;
    u32 rules = 0;
    u32 number = 0;
};

INSTANTIATE_TEST_SUITE_P(, LiveTable, testing::ValuesIn(kGameKinds), testing::PrintToStringParamName());

TEST_P(LiveTable, TalkGoesBothWaysAndThePlayerCanLeave) {
    tap("Btn_IM");
    tap(*shown<engine::ListView>()->rows().at(1));
    EXPECT_EQ(chatHeardByHost().index, 1);
    EXPECT_TRUE(advanceUntil([&] { return showsText("快点吧"); }));

    const engine::Vec2 talkButton = shown("Btn_Chat")->screenBox().center();
    // Start and end are the same point, so this holds the button down for 9.5 seconds and records.
    drag(talkButton, talkButton, 9.5);
    const CMD_S_UserChat voice = chatHeardByHost();
    EXPECT_EQ(voice.kind, CHAT_VOICE);
    host->play(kSubUserChat, voice);
    EXPECT_TRUE(advanceUntil([&] { return headset->clipsPlayed == 2; }, 15));
    host->play(kSubUserChat, CMD_C_UserChat{CHAT_QUICK_SPEECH, host->chair(), 4});
    EXPECT_TRUE(advanceUntil([&] { return showsText("不要走"); }));
    shoot("talk");

    tap("Btn_ExitGame");
    awaitLobby();
    EXPECT_FALSE(room());
}

TEST_P(LiveTable, AVoteOutlastsTheBackground) {
    const auto voteIsOpen = [&] { return shown<Table::DismissGameLayer>() != nullptr; };
    // A list keeps its elements in place while it grows, so no peer is moved after it has joined.
    std::list<Peer> guests;
    // The host and the player take two chairs: four chairs need two guests, three chairs need one.
    while (guests.size() + 2 < chairCountOf(GetParam())) {
        guests.emplace_back(*servers, u"").join(number);
        guests.back().ready();
    }
    host->ready();
    tap("Btn_Prepare");
    advance(6);

    host->play(kSubDismissRequest);
    ASSERT_TRUE(advanceUntil(voteIsOpen));
    // All guests agree, so the player's answer is the one still missing and the vote stays open.
    for (Peer& guest : guests) {
        guest.play(kSubDismissAnswer, CMD_C_DismissAnswer{true});
    }
    enterBackground();
    advance(1);
    enterForeground();
    // The table has to be shown again before the vote is looked for. The agreement of the others
    // must still be visible then.
    awaitTable();
    ASSERT_TRUE(advanceUntil(voteIsOpen));
    EXPECT_TRUE(showsText("已同意"));
    shoot("vote");
    tap("Btn_Confirm");
    confirmMessageBox();
    EXPECT_FALSE(voteIsOpen());
}

class ThreeSeatTable : public LiveTable {
protected:
    // Set in the constructor, which runs before SetUp creates the room with these rules.
    ThreeSeatTable() { rules = mahjong::RULE_FAN_CAP_3 | mahjong::RULE_JIAXINWU; }
};

INSTANTIATE_TEST_SUITE_P(, ThreeSeatTable, testing::Values(kKindThreeSuit, kKindTwoSuit),
                         testing::PrintToStringParamName());

TEST_P(ThreeSeatTable, TheRulesCardHasTheRoomsRules) {
    // The text must not be on the table beforehand, or finding it later would prove nothing about
    // the card.
    ASSERT_FALSE(showsText("夹心五"));
    // The two games have scene types of their own, so the lookup depends on the kind.
    if (GetParam() == kKindThreeSuit) {
        shown<TPSR::GameScene>()->OnEventClickedHelp();
    } else {
        shown<TPTR::GameScene>()->OnEventClickedHelp();
    }
    EXPECT_TRUE(showsText("夹心五"));

    pressKey(engine::Key::Back);
    EXPECT_FALSE(shown<Mahjong::HelpLayer>());
}

} // namespace
} // namespace test
