/*
 * Covers what surrounds the cards at a landlord table: seats, the menu and its dialogs, talk, the
 * previous trick and the cutting of the deck. Most tests sit on chair 1 as a guest of the room
 * from LandlordTable, and some put a dialog on the table directly to look at it alone. One test
 * builds the game without a table at all and hands it a message itself.
 */
#include "Classes/GameDDZ/DissolveTop.h"
#include "Classes/GameDDZ/GameSettingLayer.h"
#include "Classes/GameDDZ/PreviousRoundCard.h"
#include "tests/Classes/GameDDZ/LandlordTable.h"
#include "tests/support/Hex.h"

namespace DDZ {
namespace {

using namespace testing;
using test::hex;

using LandlordRoom = LandlordTable;

TEST_F(LandlordRoom, AGuestSeesTheSeatsGetsReadyAndMayInviteOrLeave) {
    EXPECT_EQ(textOf("Text_Name2"), "东风破");
    // The owner came first and sits on chair 0, which is seat 2 on the screen. Inviting is offered
    // only after getting ready.
    EXPECT_TRUE(shown("Sprite_host2") && !shown("Sprite_host1") && !shown("Btn_Invite"));
    tap("Img_Avatar2");
    EXPECT_EQ(textOf("Text_1"), "东风破");
    pressKey(engine::Key::Back);

    tap("Btn_Prepare");
    advance(0.1);
    screenshot("landlord-guest");
    // Btn_Dissolve stays away even now, as this player does not own the room.
    EXPECT_TRUE(shown("Img_OK1") && !shown("Btn_Prepare") && !shown("Btn_Dissolve"));
    tap("Btn_Invite");
    EXPECT_THAT(console.str(), HasSubstr(fmt::format("roomNum={}", room()->room().number)));
    // The text is made from the options with which SetUp created the room: 4 hands and a cap of 3
    // bombs.
    EXPECT_THAT(test::logLines(), Contains(HasSubstr("共4局，3炸封顶")));

    tap("Btn_ExitGame");
    awaitLobby();
}

TEST_F(LandlordRoom, TheMenuLeadsToTheSettingsAndToTheExitDialog) {
    tap("Button_GN");
    screenshot("landlord-menu");
    tap("Btn_Set");
    // The menu and its button take turns: while a dialog is open the menu is already folded, and
    // Button_GN is back once it closes.
    EXPECT_TRUE(shown<GameSettingLayer>() && !shown("Img_GNnode"));
    tap("Btn_OK");
    EXPECT_TRUE(shown("Button_GN") && !shown("Img_GNnode"));

    const auto openExitDialog = [this] {
        tapAt({640, 500});
        tap("Button_GN");
        tap("Button_exit");
    };
    openExitDialog();
    screenshot("landlord-exit");
    EXPECT_TRUE(shown("Button_GN") && !shown("Img_GNnode"));
    const engine::Rect panel = shown("Sprite_1")->screenBox();
    // The points are fractions of the panel. 0.95 across is still inside and must not close the
    // dialog, while -0.05 lies just outside its edge and does.
    tapAt(panel.at({0.95f, 0.8f}));
    EXPECT_TRUE(shown<DissolveTop>());
    tapAt(panel.at({-0.05f, 0.2f}));
    EXPECT_FALSE(shown<DissolveTop>());

    openExitDialog();
    post({protocol::kMainGame, kTableCommands.dismissResult},
         protocol::encode(protocol::CMD_S_DismissResult{.text = u"有人拒绝"}));
    EXPECT_FALSE(shown<DissolveTop>()) << "the end of a vote closes it";
    // The result of the vote brings up a message box, which has to be confirmed before the menu
    // can be reached again.
    confirmMessageBox();

    openExitDialog();
    tap("Button_Exit");
    awaitLobby();
}

TEST_F(LandlordRoom, EscapeOpensTheMenuAndFoldsItAway) {
    // Each press turns the state round. The third leaves the menu open, which the tap on Btn_Set
    // needs.
    for (const bool open : {true, false, true}) {
        pressKey(engine::Key::Back);
        EXPECT_EQ(shown("Img_GNnode") != nullptr, open);
        EXPECT_EQ(shown("Button_GN") == nullptr, open);
    }
    screenshot("escape-menu");
    tap("Btn_Set");
    pressKey(engine::Key::Back);
    EXPECT_FALSE(shown<GameSettingLayer>());
    EXPECT_TRUE(shown("Button_GN") && !shown("Img_GNnode"));
}

TEST_F(LandlordRoom, TalkShowsAtTheSpeakersSeat) {
    restore(playing(kMe, kDealt, "66"));
    for (const u16 chair : {kLeft, kMe, kRight}) {
        post({protocol::kMainGame, kTableCommands.userChat},
             protocol::encode(protocol::CMD_S_UserChat{.kind = protocol::CHAT_QUICK_SPEECH, .chair = chair}));
    }
    screenshot("landlord-talk");
    // The list has been filling since SetUp, so one sound for each speaker also means that the
    // snapshot made none.
    EXPECT_THAT(sounds, SizeIs(3));
    tap("Btn_IM");
    EXPECT_TRUE(shown<ChatLayer>());
}

TEST_F(LandlordRoom, TheSameIPWarningTellsTheServerAndStays) {
    table().pushDialog(engine::create<DissolveTop>(DissolveTop::Mode::SameIP));
    screenshot("landlord-same-ip");
    // Tapped twice to show that the dialog stays open. Each tap sends the sub command 0f with our
    // chair number, 1.
    tap("Button_Exit");
    tap("Button_Exit");
    EXPECT_THAT(sent(), ElementsAre(hex("0f 01 00"), hex("0f 01 00")));
    tap("Button_return");
    EXPECT_FALSE(shown<DissolveTop>());
}

TEST_F(LandlordRoom, ThePreviousTrickLiesByViewSeat) {
    // The lists are already in the order of the seats on the screen. Index 2 comes out as
    // Previous2, where chair 2 would have been seat 0. The two empty lists stand for passes and
    // show as text.
    table().pushDialog(engine::create<PreviousRoundCard>(PerChair<CardList>{{{}, {}, test::cards("76543")}}));
    screenshot("landlord-previous-trick");
    EXPECT_EQ(valuesOn("Previous2"), "76543");
    EXPECT_TRUE(showsText("不出"));
    tapAt({20, 20});
    EXPECT_FALSE(shown<PreviousRoundCard>());
}

using EarlyLandlord = test::ClientTest;

TEST_F(EarlyLandlord, ASnapshotBeforeTheOwnUserShowsTheRoomWithoutItsButtons) {
    launch();
    // This game is never put on the screen, so it is searched with its own find and gets the
    // message by a direct call.
    const auto early = engine::create<CDDZGame>();
    const Bytes free = protocol::encode(CMD_S_StatusFree{{.number = 123456, .totalHands = 4}});
    early->onNotificationReceivedFromNetwork({protocol::kMainFrame, protocol::kSubGameScene}, free.data(),
                                             static_cast<u16>(free.size()));
    EXPECT_EQ(early->find<engine::Label>("Text_RoomNo")->text(), "123456");
    // Which of these buttons fit depends on who the player is, and that is not known yet.
    for (const char* button : {"Btn_Invite", "Btn_Dissolve", "Btn_ExitGame", "Btn_Prepare"}) {
        EXPECT_FALSE(early->find(button)->isVisible()) << button;
    }
}

TEST_F(LandlordRoom, OnlyThePlayerWhoIsAskedCutsTheDeck) {
    // The two bytes are the chair that is asked. Chair 0 is the owner, so we only see a text with
    // its name.
    ASSERT_TRUE(table().OutCrad(hex("00 00")));
    EXPECT_TRUE(showsText("等待【东风破】切牌") && !shown("Button_cut"));

    ASSERT_TRUE(table().OutCrad(hex("01 00")));
    advance(0.4);
    screenshot("landlord-cut");
    // The drag picks a stretch of the deck, and the button confirms it.
    drag({200, 360}, {400, 360});
    tapAt({900, 360});
    tap("Button_cut");
    advance(0.35);
    const CCardControl& deck = *row("CutDeck");
    // The first of the cut cards marks where the pile goes. `at` would throw if the cut were
    // empty.
    const engine::Vec2 pile = deck.GetSprite(deck.GetCutCards().at(0))->position();
    // At 0.35 seconds card 47 has not reached the pile, and 0.6 seconds later it lies exactly on
    // it, so the move is seen and not skipped.
    EXPECT_NE(deck.GetSprite(47)->position(), pile);
    advance(0.6);
    EXPECT_EQ(deck.GetSprite(47)->position(), pile);
}

} // namespace
} // namespace DDZ
