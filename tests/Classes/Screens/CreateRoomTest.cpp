/*
 * Works the dialog that creates a room: which options it ticks for a game, how it stores them, and
 * what the server makes of them. The choices go through a file between two openings, so tests
 * close and reopen the dialog, or write the file themselves, to see what is read back. Tests that
 * create a room compare its kind, hands and rule word with the ticks, and the failures must end in
 * a message box. The parser of the game rules is also tested on its own, without the dialog.
 */
#include "Classes/PlatForm/GameSocket.h"
#include "Classes/Screens/CreateRoomLayer.h"
#include "Classes/Screens/RuleItemWidget.h"
#include "Classes/Screens/StoredChoices.h"
#include "engine/storage/Files.h"
#include "protocol/landlord/Messages.h"
#include "protocol/mahjong/Tiles.h"
#include "tests/Classes/Screens/ScreensTest.h"
#include "tests/support/Loopback.h"
#include "tests/support/servers/Peer.h"

namespace {

using namespace protocol;
using namespace protocol::mahjong;

// Opens the dialog on the game that was chosen last, whereas the other buttons name their game.
constexpr auto kLastGameButton = "Button_JoinRoom";
constexpr auto kCreateButton = "Button_3";

class CreateRoom : public test::ScreensTest {
protected:
    void SetUp() override { enterLobby(); }

    void open(std::string_view button = kLastGameButton) {
        tap(button);
        settle();
    }

    void closeDialog() {
        tap("Btn_Back");
        step();
    }

    /// `name` is a box of the layout or the caption of an option.
    bool isTicked(std::string_view name) const {
        engine::Node* const node = shown(name);
        // An option wraps its check box, while a box of the layout is one itself. A name that is
        // not shown gives null in both casts and so counts as not ticked.
        const auto* const option = dynamic_cast<RuleItemWidget*>(node);
        const auto* const box = option ? &option->GetCheckBox() : dynamic_cast<engine::CheckBox*>(node);
        return box && box->isChecked();
    }

    void expectTicked(std::initializer_list<std::string_view> names, bool ticked = true) const {
        for (const std::string_view name : names) {
            // Checked on its own, because a missing box would otherwise pass for one that is not
            // ticked.
            EXPECT_TRUE(shown(name)) << name;
            EXPECT_EQ(isTicked(name), ticked) << name;
        }
    }

    void tapEach(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            tap(name);
        }
    }

    static std::string choicesFile() { return engine::files().writablePath("UserRecord.dat"); }
    static engine::Value stored() { return engine::PropertyList::read(engine::files(), choicesFile()); }
};

TEST_F(CreateRoom, EachGameButtonOpensItsGameWithItsCap) {
    open();
    screenshot("create_room");
    expectTicked({"CheckBox_game1", "CheckBox_jushu1", "CheckBox_fanshu2", "自摸加番", "允许同IP"});
    tap("CheckBox_game2");
    screenshot("create_room_ddh");
    // This game has no cap to choose, so neither group may be left over from the game before.
    EXPECT_FALSE(shown("Node_FanShu") || shown("Node_zhadan") || showsText("封顶"));
    closeDialog();

    const std::vector<std::tuple<const char*, int, const char*>> games{{"Button_SZDD", 1, "CheckBox_fanshu2"},
                                                                       {"Button_SRLF", 3, "CheckBox_fanshu2"},
                                                                       {"Button_SRSF", 4, "CheckBox_fanshu2"},
                                                                       {"Button_DDZ", 5, "CheckBox_zhadan1"}};
    for (const auto& [button, game, cap] : games) {
        open(button);
        screenshot(std::string("create_room_") + button);
        // Exactly one of the five game boxes is ticked. For Button_DDZ that is box 5, and its cap
        // comes from the zhadan group instead of the fan group.
        for (int box = 1; box <= 5; ++box) {
            EXPECT_EQ(isTicked(fmt::format("CheckBox_game{}", box)), box == game) << button;
        }
        expectTicked({cap});
        EXPECT_FALSE(shown("Node_FanShu") && shown("Node_zhadan"));
        closeDialog();
    }
}

TEST_F(CreateRoom, TheRoomHasTheChosenGameInningsAndRules) {
    // Given out of order on purpose: the dialog sorts them to 8, 16 and 24. The label
    // Text_Innings2 counts from 0 and shows 24, while CheckBox_jushu2 counts from 1 and stands for
    // 16 innings at 3 cards.
    servers->roomOptions().prices = {{24, 4}, {8, 2}, {16, 3}};
    open("Button_SZDD");
    EXPECT_EQ(textOf("Text_Innings2"), "24局");
    tapEach({"CheckBox_jushu2", "CheckBox_fanshu3", "换三张", "自摸加底"});
    EXPECT_EQ(textOf("Text_6"), "16");
    EXPECT_EQ(textOf("AtlasLabel_2"), "3");

    tap(kCreateButton);
    // The button is disabled at once, so a second tap cannot ask for another room.
    EXPECT_FALSE(shown<CreateRoomLayer>()->find<engine::Button>(kCreateButton)->isEnabled());
    ASSERT_TRUE(getsSeated());
    EXPECT_EQ(room()->kind(), kKindBloodBattle);
    EXPECT_EQ(room()->room().totalHands, 16);
    EXPECT_EQ(room()->room().rules, RULE_FAN_CAP_4 | RULE_HUANSANZHANG | RULE_ZIMO_JIADI);
    // The option for the same IP is ticked by default, so a neighbour from the same address gets
    // in. It is no part of the rule word above.
    EXPECT_EQ(test::Peer(*servers, u"邻居").join(room()->room().number), JoinOutcome::Joined);
}

TEST_F(CreateRoom, ClearingTheSameIpOptionKeepsANeighbourOut) {
    open("Button_DDZ");
    tapEach({"允许同IP", "CheckBox_zhadan3", kCreateButton});
    ASSERT_TRUE(getsSeated());
    EXPECT_EQ(room()->room().rules, DDZ::RULE_DDZ_BOMB_CAP_4);

    test::Peer neighbour(*servers, u"邻居", {.address = test::loopbackAddress()});
    neighbour.connect();
    // The request is sent by hand, as a refusal is the expected outcome here.
    neighbour.link().send({kMainUser, kSubJoinGameRoom}, JoinGameRoom{room()->room().number});
    neighbour.link().sync();
    EXPECT_TRUE(neighbour.link().has({kMainUser, kSubRequestFailure}));
}

TEST_F(CreateRoom, ARadioGroupKeepsOneTickAndTheOptionalGroupAtMostOne) {
    open();
    // A second tap leaves the tick of a radio group where it is. In the optional group, the tap on
    // the second option moves the tick there and clears the first.
    tapEach({"自摸加底", "自摸加底", "呼叫转移", "呼叫转移(含根)", "CheckBox_fanshu1", "CheckBox_fanshu1"});
    expectTicked({"自摸加底", "点杠花(点炮)", "呼叫转移(含根)", "CheckBox_fanshu1"});
    expectTicked({"自摸加番", "呼叫转移", "CheckBox_fanshu2"}, false);

    closeDialog();
    open();
    // The dialog has read both ticks back from the file. Tapping them again keeps the radio option
    // but clears the optional one, so that group may be empty.
    tapEach({"自摸加底", "呼叫转移(含根)"});
    expectTicked({"自摸加底"});
    expectTicked({"自摸加番", "呼叫转移(含根)"}, false);
}

TEST_F(CreateRoom, EachGameKeepsItsOwnChoices) {
    open("Button_SRLF");
    tapEach({"CheckBox_fanshu1", "点炮可平胡", "天地胡", "允许同IP"});
    tapEach({"CheckBox_game5", "CheckBox_jushu3", "CheckBox_zhadan2", "叫分"});
    closeDialog();
    // The word holds the cap and the option that was switched on. The option that was on by
    // default has lost its bit, and the permission for the same IP has a key of its own for each
    // game.
    EXPECT_EQ(stored()["Type1"]["SRLF_RULE"].asInt(), RULE_FAN_CAP_2 | RULE_TIAN_DI_HU);
    EXPECT_EQ(stored()["Type1"]["SRLFSameIP"].asInt(), 0);
    EXPECT_EQ(stored()["Type1"]["SRSFSameIP"].asInt(), 1);

    open();
    expectTicked({"CheckBox_game5", "CheckBox_jushu3", "CheckBox_zhadan2", "叫分", "允许同IP"});
    tap("CheckBox_game3");
    expectTicked({"CheckBox_fanshu1", "天地胡", "自摸加番"});
    expectTicked({"点炮可平胡", "允许同IP"}, false);
}

TEST_F(CreateRoom, WrongStoredChoicesTakeTheirDefaults) {
    // Two numbers out of range, a string and a boolean in place of numbers: each falls back to its
    // default without spoiling the others.
    const engine::ValueMap choices{{"IsXH", 5}, {"IsXZJS", -1}, {"ZIRE_RULE", "64"}, {"ZIRESameIP", false}};
    engine::PropertyList::write(choicesFile(), {{"Type1", choices}, {"Type2", "kept"}});
    open();
    expectTicked({"CheckBox_game1", "CheckBox_jushu1", "CheckBox_fanshu2", "允许同IP"});
    closeDialog();
    // Saving replaces the entry of the dialog and keeps the rest of the file.
    EXPECT_EQ(stored()["Type2"].asString(), "kept");

    engine::PropertyList::write(choicesFile(), {{"Type1", 7}});
    open();
    expectTicked({"CheckBox_game1", "CheckBox_jushu1"});
}

TEST_F(CreateRoom, AStoredRuleWordOfZeroClearsADefaultOption) {
    // A game with no cap group, so that clearing its one option stores a rule word of 0.
    const auto games = ParseGameRules(R"({"gamerule": [{"gameid": 50504, "rulearray": [
        {"code": 4, "ruletype": 1, "default": true, "enable": true},
        {"code": 1, "ruletype": 0, "default": true, "enable": true}]}]})");
    ASSERT_EQ(games.size(), 1u);
    // Reads the options as the dialog would. `HasRules` tells a stored word of 0 from a game
    // without a stored word, which the number alone cannot do.
    const auto ticks = [&](const StoredChoices& choices) {
        const auto options =
            games[0].OptionsFor(choices.GetWords(LobbyGame::DDH), choices.HasRules(LobbyGame::DDH));
        return std::pair(options[0].ticked, options[1].ticked);
    };

    EXPECT_EQ(ticks(StoredChoices()), std::pair(true, true));
    {
        StoredChoices choices;
        choices.SetWords(LobbyGame::DDH, {0, kAllowSameIp});
        choices.Save();
    }
    // The stored 0 now clears the first option, while the word for the same IP keeps the second
    // one ticked.
    EXPECT_EQ(ticks(StoredChoices()), std::pair(false, true));
    EXPECT_FALSE(StoredChoices().HasRules(LobbyGame::ThreeSuit));

    // A file written before the stored words were marked.
    engine::PropertyList::write(choicesFile(),
                                {{"Type1", engine::ValueMap{{"DDH_RULE", 0}, {"SRSF_RULE", 32}}}});
    // An unmarked 0 cannot be told from nothing chosen, so the defaults apply. An unmarked 32 can
    // only come from a choice and still counts.
    EXPECT_EQ(ticks(StoredChoices()), std::pair(true, true));
    EXPECT_TRUE(StoredChoices().HasRules(LobbyGame::ThreeSuit));
}

TEST_F(CreateRoom, SteppingThePriceStopsAtBothEnds) {
    open();
    // Nine presses are more than there are prices, so the surplus ones have to stay at the last
    // price and not wrap round to the first.
    for (int press = 0; press < 9; ++press) {
        shown<CreateRoomLayer>()->OnEventClickedAddNum();
    }
    EXPECT_EQ(textOf("Text_6") + "/" + textOf("AtlasLabel_2"), "16/5");
    for (int press = 0; press < 9; ++press) {
        shown<CreateRoomLayer>()->OnEventClickedCutNum();
    }
    EXPECT_EQ(textOf("Text_6") + "/" + textOf("AtlasLabel_2"), "4/2");
}

TEST_F(CreateRoom, RepliesOfAWrongLengthAreIgnored) {
    open();
    const auto assertions = test::expectAssertion();
    // The two lengths for the reserved room lie one byte to either side of 72, so a reply that is
    // too long is refused like one that is too short. The three refusals make three assertions and
    // no box.
    deliver({kMainCreateRoom, kSubParameters}, Bytes(7));
    deliver({kMainCreateRoom, kSubRoomReserved}, Bytes(71));
    deliver({kMainCreateRoom, kSubRoomReserved}, Bytes(73));
    settle();
    EXPECT_EQ(assertions.count(), 3);
    EXPECT_EQ(messageBoxText(), "");
}

TEST_F(CreateRoom, ClosingTheDialogGivesTheRoomUp) {
    open();
    tap(kCreateButton);
    // The room exists on the server by now, but the player is not seated yet. Leaving at this
    // point has to give it up again.
    awaitRoomAddress();
    pressKey(engine::Key::Back);
    EXPECT_EQ(confirmMessageBox(), lookUp("@gameisfinish"));
    EXPECT_FALSE(room());
}

TEST_F(CreateRoom, TooFewRoomCardsAreRefusedAndACheaperRoomStillOpens) {
    // The third price is more than the player owns, the first is not. After the refusal the button
    // must work again for the cheaper room.
    servers->roomOptions().prices = {{4, 2}, {8, 3}, {12, 1001}};
    open();
    tapEach({"CheckBox_jushu3", kCreateButton});
    EXPECT_EQ(confirmMessageBox(), lookUp("@notenoughcard"));
    EXPECT_FALSE(room());

    advance(0.5);
    tapEach({"CheckBox_jushu1", kCreateButton});
    EXPECT_TRUE(getsSeated());
}

TEST_F(CreateRoom, AServerThatDiesAndStaysAwayEndsInAMessageBoxEachTime) {
    ASSERT_TRUE(advanceUntil([this] { return showsText("欢迎光临"); }));
    open();
    tap(kCreateButton);
    ASSERT_TRUE(advanceUntil([] { return GameSocket::GetInstance()->IsConnected(); }));
    // The servers go while the game connection is open, so the first box reports a lost
    // connection. The second attempt finds no server at all and must end in the same text, with
    // the dialog still open.
    servers.reset();
    EXPECT_EQ(confirmMessageBox(), lookUp("@disconnect"));

    advance(0.5);
    tap(kCreateButton);
    EXPECT_EQ(confirmMessageBox(), lookUp("@disconnect"));
    EXPECT_TRUE(shown<CreateRoomLayer>());
}

TEST(GameRules, WrongMembersCountAsMissing) {
    // Entries without a usable id are dropped: a missing one, a string, and 70000, which does not
    // fit in 16 bits. The last game stays, with 0 for the code of -1 and no tick for the default
    // that is a number instead of a boolean.
    const auto games = ParseGameRules(R"({"gamerule": [
        {"gamename": "no id"}, 7, {"gameid": "50404"}, {"gameid": 70000},
        {"gameid": 50504, "gamename": 1, "rulearray": [{"code": -1, "des": 2, "default": 1, "enable": true}]}]})");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].gameid, 50504);
    const tagRuleItem& option = games[0].options.at(0);
    EXPECT_EQ(option.code, 0u);
    EXPECT_FALSE(option.ticked);
    EXPECT_TRUE(option.enable);

    for (const auto* damaged : {"", "{", "[]", R"({"gamerule": {}})"}) {
        EXPECT_TRUE(ParseGameRules(damaged).empty()) << damaged;
    }
}

} // namespace
