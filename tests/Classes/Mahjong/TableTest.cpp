/*
 * Plays the server's part against the table scenes of four Mahjong games and checks what the
 * player sees, hears and sends. A test usually seats the player with sit(), sets up a position
 * with restore() or deal(), sends messages with tell() or expectRefused(), and then looks at the
 * widgets, sounds and recorded moves. The own player normally sits on chair 0, and tiles are
 * written as digits followed by a suit letter. The first test drives the hand state directly,
 * without a scene.
 */
#include "Classes/Mahjong/Invitation.h"
#include "engine/ui/Layout.h"
#include "tests/Classes/Mahjong/MahjongTable.h"
#include "tests/support/GameRules.h"

namespace test {
namespace {

using engine::Vec2;
using testing::ElementsAre;

// These names have to be aliases of one class. If a game got its own copy, what the tests here
// show for one would no longer hold for the other.
static_assert(std::is_same_v<SPARROW::HandCardControl, TPTR::HandCardControl>);
static_assert(std::is_same_v<DDH::DismissGameLayer, Table::DismissGameLayer>);

// Walks one state through a hand, with refused calls placed between accepted ones. Later steps
// depend on the refusals having changed nothing, so the order of the lines matters.
TEST(MahjongHandState, RefusesWhatTheTotalsDoNotAllow) {
    HandState state(TPTR::kVariant);
    EXPECT_FALSE(state.Draw(1, tile("1t"))) << "before the deal";
    state.Deal(0);
    // 4 + 2 + 8 = 14 tiles, the full hand of the banker on chair 0.
    state.Reveal(0, tiles("1111t 55t 12345678b"));

    EXPECT_FALSE(state.Draw(0, tile("9t"))) << "a 15th tile";
    EXPECT_FALSE(state.Discard({0, tile("9t")})) << "not held";
    EXPECT_FALSE(state.Meld({0, 0, ACTION_GANG, tile("5t")})) << "two of four";
    EXPECT_FALSE(state.FinishSwap({SwapTiles{0x12, 0x12, 0x12}})) << "nothing was put down";
    EXPECT_FALSE(state.RevertKong({0, 0}));
    // Brings the hand down to 13, so the next draw is refused for being a fifth 1t and not for the
    // size of the hand.
    ASSERT_TRUE(state.Discard({0, tile("5t")}));
    EXPECT_FALSE(state.Draw(0, tile("1t"))) << "a fifth copy";
    EXPECT_FALSE(state.Win({0, 0, tile("9b")})) << "self-drawn and not held";
    EXPECT_EQ(state.TilesOf(0), TileList(tiles("1111t 5t 12345678b")));
    // Two suits of 36 tiles make 72, and 14 + 13 + 13 were dealt, which leaves 32. The refused
    // draws took nothing from the wall.
    EXPECT_EQ(state.m_cbLeftCardCount, 32);

    // Chair 1's tiles were never revealed, so only its count is at work. Each round takes two
    // tiles for the peng and one for the discard: 13 - 4 * 3 = 1.
    for (const Tile melded : tiles("2346t")) {
        ASSERT_TRUE(state.Meld({1, 2, ACTION_PENG, melded}) && state.Discard({1, tile("9b")}));
    }
    EXPECT_FALSE(state.Meld({1, 2, ACTION_PENG, tile("7t")})) << "a fifth meld";
    EXPECT_FALSE(state.Discard({1, tile("9b")})) << "the last tile";
    EXPECT_EQ(state.seats[1].m_cbHandCount, 1);

    // The fields are winner, provider and tile: chair 2 wins on the 9b that chair 1 discarded
    // last.
    ASSERT_TRUE(state.Win({2, 1, tile("9b")}));
    EXPECT_FALSE(state.Win({2, 2, tile("9b")})) << "a second win";
    // Chair 0 has 13 tiles and room for one more, so the empty wall is what refuses this draw.
    state.m_cbLeftCardCount = 0;
    EXPECT_FALSE(state.Draw(0, tile("9t")));
}

// The hand already has 14 tiles, so another draw cannot fit; chair 4 lies beyond the last chair,
// and a peng of 9t needs tiles that are not held. Hand, wall count and melds are compared
// afterwards because a message applied halfway would show there.
TEST_F(MahjongTable, ARefusedMessageChangesNothing) {
    sit(kBloodBattle);
    ASSERT_TRUE(restore(Phase::Play, playing("555t 123456789b 11t", 0)));
    expectRefused(CMD_S_SendCard{{ACTION_NONE, tile("9t")}, 0});
    expectRefused(CMD_S_OutCard{4, tile("9t")});
    expectRefused(CMD_S_OperateResult{0, 1, ACTION_PENG, tile("9t")});
    EXPECT_EQ(hand().Cards().size(), 14U);
    EXPECT_EQ(textOf("Text_count"), "20");
    EXPECT_FALSE(shown<WeaveCardItem>());
    // The two handlers answer differently: game message 114 is reported as handled, while scene
    // status 103 is not.
    EXPECT_TRUE(scene->OnEventGameMessage(114, Bytes(3)));
    EXPECT_FALSE(scene->OnEventSceneMessage(103, false, {}));

    // Has to exist before the call below, which is expected to log the assertion as well as return
    // false.
    const auto assertion = expectAssertion("OnEventSceneMessage");
    EXPECT_FALSE(scene->OnEventSceneMessage(GAME_SCENE_PLAY, false, Bytes(427)));
}

TEST_F(MahjongTable, ARefusedSnapshotOfPlayIsLoggedInEveryGame) {
    sit(kDDH);
    const auto assertion = expectAssertion("OnEventSceneMessage");
    EXPECT_FALSE(scene->OnEventSceneMessage(kDDH.playStatus, false, Bytes(10)));
}

// Only launches the app and creates a scene by hand, so no snapshot has set up the table. The
// discard is reported as handled, yet nothing appears on it.
TEST_F(MahjongTable, MessagesBeforeTheFirstSnapshotAreIgnored) {
    launch();
    const auto early = engine::create<XZMJ::GameScene>();
    EXPECT_TRUE(early->OnEventGameMessage(101, Bytes{1, 0, 0x11}));
    EXPECT_FALSE(early->find("OutCard_3")->isVisible());
}

TEST_F(MahjongTable, ASnapshotBeforeTheOwnUserShowsTheRoomWithoutItsButtons) {
    launch();
    using Make = engine::Ref<GameScene> (*)();
    // The scenes are different classes, so each game brings a function that creates its own. The
    // lambdas spell out their return type because a lambda converts only to a function pointer
    // with the same return type.
    for (const auto& [dialect, make] : std::initializer_list<std::pair<const Dialect*, Make>>{
             {&kBloodBattle, []() -> engine::Ref<GameScene> { return engine::create<XZMJ::GameScene>(); }},
             {&kDDH, []() -> engine::Ref<GameScene> { return engine::create<DDH::GameScene>(); }},
             {&kThreeSuit, []() -> engine::Ref<GameScene> { return engine::create<TPSR::GameScene>(); }},
             {&kTwoSuit, []() -> engine::Ref<GameScene> { return engine::create<TPTR::GameScene>(); }}}) {
        SCOPED_TRACE(dialect->kind);
        const engine::Ref<GameScene> scene = make();
        // The body is encoded with the limits of the game under test, since the scene decodes it
        // by its own dialect.
        ASSERT_TRUE(scene->OnEventSceneMessage(
            *dialect->statusOf(Phase::Free), false,
            protocol::encode(CMD_S_StatusFree{.room = roomInfo, .vote = {}}, dialect->limits())));
        EXPECT_EQ(scene->find<engine::DigitLabel>("Z_room_txt_14/Text_RoomNo")->text(), "123456");
        // The room number is already visible at this point, but these buttons depend on the own
        // user, who has not arrived yet.
        for (const char* button : {"Btn_Invite", "Btn_Dissolve", "Btn_ExitGame", "Btn_Prepare"}) {
            EXPECT_FALSE(scene->find(button)->isVisible()) << button;
        }
    }
}

TEST_F(MahjongTable, AMissingWidgetFailsTheCreation) {
    launch();
    // A plain table scene that takes its options from the test, so a label name that no layout has
    // can be passed in.
    struct Clockless : Mahjong::GameScene {
        explicit Clockless(const Table::Options& options) : GameScene(DDH::kVariant, options) {}
    };
    Table::Options options = DDH::kTableOptions;
    options.status.timeLabel = "Text_absent";
    {
        const ExpectedLog missing("Text_absent");
        EXPECT_FALSE(engine::create<Clockless>(options));
    }

    // The tile and mark pictures stay loaded for as long as these leases live, which covers the
    // whole loop.
    const engine::SheetLease tileSheet("SharedRes/SparrowCard"), markSheet("SharedRes/xzmj");
    const auto ownHand = engine::create<HandCardControl>();
    for (const char* name : {"Text_tiandi", "DDH_Logo_1", "Button_Sure", "Sprite_tip2", "ImgOK_3"}) {
        // Loaded again for each name, because the widget is removed from the layout and must not
        // be missing in the next round.
        const auto layout = engine::loadLayout("GameZIRE/layout/GameSence.csb");
        layout->find(name)->removeFromParent();
        const ExpectedLog missing(name);
        // The names belong to different parts of the table. The chain stops at the first part that
        // fails, so one failure is enough, and the expected log line tells that it was this
        // widget.
        EXPECT_FALSE(RoomBoard(DDH::kVariant).Bind(*layout) &&
                     ChoicePanels().Bind(*layout, [](auto&&...) {}, {}) &&
                     SeatView(DDH::kVariant, enDirection::Left).Build(*layout, *ownHand))
            << name;
    }
}

// Restoring the same play twice must give one meld and one vote dialog, not two of each.
TEST_F(MahjongTable, ALaterSnapshotReplacesTheTable) {
    sit(kBloodBattle);
    CMD_S_StatusPlay play = playing("555t 12345679b", 0);
    play.melds[0] = {{ACTION_PENG, tile("1t"), true, 2}};
    // A 9t that the hand does not hold. The 11 tiles then stay in one plain row of 11 * 73 = 803,
    // with no tile set apart.
    play.drawn = tile("9t");
    play.vote = {.running = true, .requester = 0, .secondsLeft = 30};
    ASSERT_TRUE(restore(Phase::Play, play) && restore(Phase::Play, play));
    EXPECT_EQ(scene->View().SeatOf(0).MeldRow().Items().size(), 1U);
    EXPECT_EQ(scene->getDialogCount(), 1);
    EXPECT_EQ(hand().size().width, 11 * 73) << "a drawn tile that is not held leaves the plain hand";
    EXPECT_FALSE(shown("Btn_Prepare"));
}

// After the button is pressed, a fresh snapshot must not bring it back; the ready mark and the
// other room buttons are there instead.
TEST_F(MahjongTable, OnlyAPlayerWhoIsNotReadyFindsTheReadyButton) {
    sit(kThreeSuit);
    EXPECT_FALSE(shown("Btn_Invite"));
    press("Btn_Prepare");
    ASSERT_TRUE(restore(Phase::Free, CMD_S_StatusFree{}));
    EXPECT_FALSE(shown("Btn_Prepare"));
    EXPECT_TRUE(shown("ImgOK_2") && shown("Btn_Invite") && shown("Btn_ExitGame"));
}

// The parameter is a pointer to a game's dialect, so the test below runs once per game against the
// same messages.
class MahjongTurn : public MahjongTable, public testing::WithParamInterface<const Dialect*> {};

TEST_P(MahjongTurn, OnlyTheChairWhoseTurnItIsDiscards) {
    sit(*GetParam());
    ASSERT_TRUE(restore(Phase::Play, playing("111t 555t 1234567b", 1)));
    expectRefused(CMD_S_OutCard{2, tile("9t")});
    tell(CMD_S_OutCard{1, tile("9t")});
    // Hands the turn to chair 2. The tile is kNoTile because another player's draw is not told,
    // and from here on chair 1 is refused.
    tell(CMD_S_SendCard{{ACTION_NONE, kNoTile}, 2});
    expectRefused(CMD_S_OutCard{1, tile("8t")});
    tell(CMD_S_OutCard{2, tile("8t")});
}

// The suffix is the dialect's kind; googletest needs it to be unique and free of special
// characters.
INSTANTIATE_TEST_SUITE_P(EachGame, MahjongTurn, testing::Values(&kBloodBattle, &kDDH, &kThreeSuit, &kTwoSuit),
                         [](const auto& info) { return std::to_string(info.param->kind); });

TEST_F(MahjongTable, TheInvitationIsLoggedOnce) {
    sit(kBloodBattle);
    press("Btn_Prepare");
    ASSERT_TRUE(restore(Phase::Free, CMD_S_StatusFree{}));
    press("Btn_Invite");
    // Goes through the whole log rather than waiting for a line, since a second entry would be as
    // wrong as none.
    EXPECT_EQ(std::ranges::count_if(
                  logLines(),
                  [](const std::string& line) { return line.find("fenxiangbiaoti") != std::string::npos; }),
              1);
}

TEST_F(MahjongTable, ASelfDrawnWinHasToBeTaken) {
    sit(kThreeSuit);
    ASSERT_TRUE(restore(Phase::Play, playing("555t 123456789b 1t", 1)));
    tell(CMD_S_SendCard{{ACTION_ZI_MO, tile("1t")}, 0});
    // With ACTION_ZI_MO on offer there is neither a pass button nor a way round it by discarding.
    EXPECT_FALSE(shown("Btn_Guo") || hand().IsOutCardEnabled());
    EXPECT_EQ(shown("Btn_Hu")->position(), (Vec2{780, 195}));
    press("Btn_Hu");
    // The answer is the command 3, the action and the tile; 0x11 is the 1t.
    EXPECT_THAT(moves, ElementsAre(Bytes{3, 0x40, 0x11}));
}

TEST_F(MahjongTable, DDHLetsASelfDrawnWinGoAndAnswersInThreeBytes) {
    sit(kDDH);
    ASSERT_TRUE(restore(Phase::Play, playing("555t 123456789b 1t", 1)));
    tell(CMD_S_SendCard{{ACTION_ZI_MO, tile("1t")}, 0});
    EXPECT_TRUE(shown("Btn_Hu") && hand().IsOutCardEnabled());
    press("Btn_Guo");
    // Passing on an own draw sends nothing, as the turn stays with the player. Passing on another
    // player's tile further down does send an answer, with action 0.
    EXPECT_THAT(moves, testing::IsEmpty());

    tell(CMD_S_OperateNotify{{ACTION_PENG | ACTION_GANG, tile("5t")}});
    EXPECT_EQ(textOf("Atlas_TimeNum"), std::to_string(rules::kDDH.claimSeconds));
    EXPECT_EQ(shown("Btn_Gang")->position(), (Vec2{800, 205}));
    press("Btn_Guo");
    // DDH spends two bytes on the action, so the pass is 0, 0 and is followed by 0x15, the 5t.
    EXPECT_THAT(moves, ElementsAre(Bytes{3, 0, 0, 0x15}));
}

// Opens the chooser, closes it without a choice and opens it again. The bar has to keep its offer
// meanwhile, and only the final choice may be sent.
TEST_F(MahjongTable, ClosingTheChooserLeavesTheBarWorking) {
    sit(kBloodBattle);
    ASSERT_TRUE(restore(Phase::Play, playing("23556t 12345678b", 1)));
    tell(CMD_S_OperateNotify{{ACTION_LEFT_CHI | ACTION_RIGHT_CHI, tile("4t")}});
    press("Btn_Chi");
    press("Btn_Close");
    press("Btn_Chi");
    press("Choice_1");
    EXPECT_THAT(moves, ElementsAre(Bytes{3, ACTION_RIGHT_CHI, 0x14}));
}

TEST_F(MahjongTable, APengMadeWithTheFourthTileHeldNeverGrowsAndADeclinedOfferStaysAway) {
    sit(kBloodBattle);
    ASSERT_TRUE(restore(Phase::Play, playing("555t 123456789b 1t", 1)));
    tell(CMD_S_OperateResult{0, 1, ACTION_PENG, tile("5t")});
    // Two taps on the last tile discard it. The card is looked up again for the second tap, so no
    // pointer is kept across the first.
    const auto discardLast = [&] {
        tap(*hand().Cards().back());
        tap(*hand().Cards().back());
    };
    discardLast();
    // The peng of 5t used two of the three held, so the third could still fill it up. The kong bit
    // is set, yet the button stays hidden and only the win is offered.
    tell(CMD_S_SendCard{{ACTION_GANG | ACTION_CHI_HU, tile("2t")}, 0});
    EXPECT_TRUE(shown("Btn_Hu"));
    EXPECT_FALSE(shown("Btn_Gang"));

    // Discarding the 2t declines the win. The message that chair 2 won on that tile must not bring
    // the offer back.
    discardLast();
    tell(CMD_S_UserChiHu{2, 0, tile("2t")});
    EXPECT_FALSE(shown<CControlLayer>());
}

TEST_F(MahjongTable, DDHAddsToAPengOnlyTheTileJustDrawn) {
    sit(kDDH);
    // The 5t and 6t in the hand would also complete their pengs. Because only the drawn 7t counts,
    // one press sends the move without a chooser.
    CMD_S_StatusPlay play = playing("56t 12b", 1);
    for (const char* peng : {"5t", "6t", "7t"}) {
        play.melds[0].push_back({ACTION_PENG, tile(peng), true, 2});
    }
    ASSERT_TRUE(restore(Phase::Play, play));
    tell(CMD_S_SendCard{{ACTION_GANG, tile("7t")}, 0});
    press("Btn_Gang");
    // The low byte of the action comes first, then its high byte 0 and the tile 0x17, the 7t.
    EXPECT_THAT(moves, ElementsAre(Bytes{3, ACTION_GANG, 0, 0x17}));
}

TEST_F(MahjongTable, AnActionOfSeveralBitsMakesItsMeld) {
    sit(kDDH);
    ASSERT_TRUE(restore(Phase::Play, playing("555t 123456789b 1t", 1)));
    // The win bit rides along with the kong. The meld is still a kong of four tiles, three of them
    // from the hand: 13 - 3 = 10.
    tell(CMD_S_OperateResult{0, 1, ACTION_GANG | ACTION_CHI_HU, tile("5t")});
    ASSERT_TRUE(shown<WeaveCardItem>());
    EXPECT_EQ(shown<WeaveCardItem>()->Cards().size(), 4U);
    EXPECT_EQ(hand().Cards().size(), 10U);
    EXPECT_TRUE(shown("GaFengAnimate") && !shown("HuAnimate"));
}

TEST_F(MahjongTable, DDHAnnouncesOnlyWinnersWhoAreStillSeated) {
    sit(kDDH);
    // Chair 2 goes first, so no announcement from an earlier round can be on the table when its
    // absence is checked.
    for (const u16 winner : {2, 0}) {
        deal(1);
        CMD_S_GameEnd end;
        end.wins = {{winner, 1, tile("9b")}};
        end.hands[winner] = TileList(tiles(kHand));
        tell(end);
        EXPECT_EQ(shown("HuAnimate") != nullptr, winner == 0);
    }
}

TEST_F(MahjongTable, DDHsManCallsAWinBeforeAMeldAndNoSelfDrawnWin) {
    sit(kDDH);
    ASSERT_TRUE(restore(Phase::Play, playing("555t 123456789b 1t", 1)));
    // Drops what restoring the table played, so that the list below holds the sounds of this one
    // message.
    sounds.clear();
    tell(CMD_S_OperateResult{0, 1, ACTION_PENG | ACTION_CHI_HU, tile("5t")});
    EXPECT_THAT(sounds, ElementsAre("sound/man/hu.mp3"));

    // Both kinds of win show the animation. The voice is heard only for the win on chair 1's
    // discard; for an own draw the provider is the winner's chair 0.
    for (const u32 kind : {ACTION_ZI_MO, ACTION_CHI_HU}) {
        deal(1);
        CMD_S_GameEnd end;
        end.wins = {{0, static_cast<u16>(kind == ACTION_ZI_MO ? 0 : 1), tile("9b"), 0, 0, kind}};
        end.hands[0] = TileList(tiles(kHand));
        sounds.clear();
        tell(end);
        EXPECT_TRUE(shown("HuAnimate"));
        EXPECT_EQ(std::ranges::count(sounds, "sound/man/hu.mp3"), kind == ACTION_CHI_HU ? 1 : 0) << kind;
    }
}

TEST_F(MahjongTable, BloodBattleKeepsItsPreviewsAndItsBuButtonHidden) {
    sit(kBloodBattle);
    ASSERT_TRUE(restore(Phase::Play, playing("555t 123456789b 1t", 1)));
    tell(CMD_S_OperateNotify{{ACTION_GANG, tile("5t")}});
    // The picture is chosen although the preview stays hidden, so it is read through find() and
    // not through shown().
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(*scene->find("Btn_Gang/Preview")).pictureName(),
              "TableCardBottom14.png");
    EXPECT_FALSE(shown("Preview") || shown("Btn_Bu"));
    EXPECT_EQ(dynamic_cast<engine::Button&>(*scene->find("Btn_Bu")).pictures().normal, "Btn_guobg.png");

    // The game never offers this button here, so the test places it in the middle of the screen to
    // be able to press it. It answers with a kong that names no tile.
    scene->find("Btn_Bu")->setPosition({640, 360});
    scene->find("Btn_Bu")->setVisible(true);
    press("Btn_Bu");
    EXPECT_THAT(moves, ElementsAre(Bytes{3, ACTION_GANG, kNoTile}));

    const auto preview = [&](std::string_view button) -> engine::Sprite& {
        return dynamic_cast<engine::Sprite&>(*scene->find(fmt::format("{}/Preview", button)));
    };
    // The first entry is written as a std::tuple because the type of the list is deduced from it;
    // the braced ones are converted to that type.
    for (const auto& [button, at, scale] : {std::tuple("Btn_Hu", Vec2{200, 60}, 1.0f),
                                            {"Btn_Bu", Vec2{200, 60}, 1.0f},
                                            {"Btn_Gang", Vec2{130, 70}, 0.7f},
                                            {"Btn_Chi", Vec2{130, 70}, 0.7f}}) {
        EXPECT_EQ(preview(button).position(), at) << button;
        EXPECT_FLOAT_EQ(preview(button).scale(), scale) << button;
    }
    tell(CMD_S_OperateNotify{{ACTION_LEFT_CHI, tile("4t")}});
    EXPECT_EQ(preview("Btn_Chi").pictureName(), "TableCardBottom13.png");
    tell(CMD_S_SendCard{{ACTION_ZI_MO | ACTION_GANG, tile("5t")}, 0});
    EXPECT_EQ(preview("Btn_Hu").pictureName(), "TableCardBottom14.png");
}

// Besides the drawn tile, the hand holds four 5t and four 2b. With two possible kongs there is no
// single tile to show, so the picture name stays empty.
TEST_F(MahjongTable, BloodBattleShowsNoKongOnItsButtonWhenThereAreSeveral) {
    sit(kBloodBattle);
    ASSERT_TRUE(restore(Phase::Play, playing("5555t 2222b 19b 9w", 1)));
    tell(CMD_S_SendCard{{ACTION_GANG, tile("9w")}, 0});
    EXPECT_TRUE(dynamic_cast<engine::Sprite&>(*scene->find("Btn_Gang/Preview")).pictureName().empty());
}

// Goes through the swap three times on one table, once for each direction, so a choice or picture
// left over from one hand would spoil the next.
TEST_F(MahjongTable, TheSwapWorksHandAfterHand) {
    sit(kBloodBattle, RULE_HUANSANZHANG);
    for (const auto& [partner, picture] :
         {std::pair<u8, std::string>{3, "shunshizhen"}, {1, "nishizhen"}, {2, "duijia"}}) {
        moves.clear();
        deal(0);
        // Three tiles are already raised as a hint, so this makes four. Lowering the first then
        // leaves three of two suits. Both choices are refused without a message; after the next
        // two taps the hint is restored and gets sent.
        tap(*hand().Cards()[3]);
        press("Button_Sure");
        tap(*hand().Cards()[0]);
        press("Button_Sure");
        EXPECT_THAT(moves, testing::IsEmpty()) << "four tiles, then two suits";
        tap(*hand().Cards()[0]);
        tap(*hand().Cards()[3]);
        press("Button_Sure");
        EXPECT_THAT(moves, ElementsAre(Bytes{8, 1, 1, 1}));

        for (u16 chair = 0; chair < 4; ++chair) {
            tell(CMD_S_DispathThreeCard{chair});
        }
        tell(CMD_S_DispathThreeCardFinish{{2, 2, 2}, {partner}});
        // The received tiles still stand raised while the direction picture is up, and a tap in
        // that time selects nothing.
        EXPECT_EQ(hand().Cards()[2]->position().y, 85.5f);
        EXPECT_THAT(dynamic_cast<engine::Sprite&>(*shown("huanpai")).pictureName(),
                    testing::HasSubstr(picture));
        tap(*hand().Cards()[5]);
        EXPECT_TRUE(hand().GetShootCard().empty());
        advance(2.1);
        EXPECT_FALSE(shown("huanpai"));
    }
}

TEST_F(MahjongTable, APlayerThatTheServerMovesAfterTheDealIsAskedWithoutAHint) {
    sit(kBloodBattle);
    // With the swap rule the table asks for three tiles to change, without it for the suit to give
    // up. Both panels must open even when there is no hand to derive a hint from.
    for (const auto& [rules, panel] : {std::pair{RULE_HUANSANZHANG, "ChangeCard"}, {0U, "Node_DingQue"}}) {
        roomInfo.rules = rules;
        ASSERT_TRUE(restore(Phase::Free, CMD_S_StatusFree{.room = roomInfo, .vote = {}}));
        TileList own(tiles(kHand));
        // Cuts the sample hand to the number of tiles that chair 0 gets as banker.
        own.resize(dealtSizes(0)[0]);
        tell(CMD_S_GameStart{0, 0, {}, own, 1, 4});
        // Before the tiles are shown, the server seats the player on chair 2, whose tiles it never showed.
        const auto assertion = expectAssertion();
        // Sends the own user's record back through the network entry with only the chair changed,
        // which is how the frame learns of a move. The record is copied first, so the frame's own
        // is not edited in place.
        const auto seatOn = [](u16 chair) {
            CGameFrameEngine& frame = *CGameFrameEngine::GetIntance();
            protocol::tagTableUserInfo moved = *frame.GetMeUserItem()->GetUserInfo();
            moved.chair = chair;
            const Bytes body = protocol::encode(moved);
            frame.onNotificationReceivedFromNetwork({protocol::kMainFrame, protocol::kSubTableUserEnter},
                                                    body.data(), static_cast<u16>(body.size()));
        };
        seatOn(2);
        advance(0.6);
        EXPECT_TRUE(shown(panel));
        // Back to chair 0, so that the next round starts from the usual seat.
        seatOn(0);
    }
}

TEST_F(MahjongTable, TheTwoSuitTurnClockWaitsForPlayAndRunsOnTheCurrentChair) {
    sit(kTwoSuit, RULE_HUANSANZHANG);
    // Chair 1 goes first because its round must end without an alarm, which leaves the count at 0
    // for the check in the second round.
    for (const u16 banker : {1, 0}) {
        deal(banker, "111555t 12345679b");
        // Longer than a turn's warnings take, and still silent, since the turn clock must not run
        // while tiles are being swapped.
        advance(16);
        for (const std::size_t at : {0, 1, 2}) {
            tap(*hand().Cards()[at]);
        }
        press("Button_Sure");
        tell(CMD_S_DispathThreeCard{1});
        tell(CMD_S_DispathThreeCard{2});
        tell(CMD_S_DispathThreeCardFinish{{0x12, 0x12, 0x12}});
        EXPECT_EQ(alarms(), 0);
        // The lit side follows the banker: Img_nan for the own chair 0, Img_xi for chair 1.
        EXPECT_TRUE(shown(banker == 0 ? "Img_nan" : "Img_xi"));
        EXPECT_FALSE(shown("Node_DingQue") || hand().IsOutCardEnabled());
        advance(17);
        // The same 17 seconds pass in both rounds, but only the player's own turn sounds the
        // alarms.
        EXPECT_EQ(alarms(), banker == 0 ? std::ssize(rules::kTwoSuit.alarmsAt) : 0);
    }
}

TEST_F(MahjongTable, AFourSeatClockBlinksAndWarnsTwice) {
    sit(kDDH);
    deal(0);
    // Taken as a bool first, because the light may start in either state; one second later it must
    // be in the other.
    const bool lit = shown("Img_nan");
    advance(1);
    EXPECT_NE(shown("Img_nan") != nullptr, lit);
    advance(16);
    EXPECT_EQ(alarms(), std::ssize(rules::kDDH.alarmsAt));
}

TEST_F(MahjongTable, TheRoomsResultIsShownWheneverItComes) {
    sit(kBloodBattle);
    // Ends a last hand without winners or tiles. An ASSERT in a lambda leaves only the lambda, so
    // the test itself goes on after a failure here.
    const auto endHand = [&] {
        ASSERT_TRUE(restore(Phase::Play, playing("555t 123456789b 1t", 1)));
        tell(CMD_S_GameEnd{.isLastHand = true, .wins = {}, .hands = {}});
    };

    endHand();
    EXPECT_EQ(sounds.back(), "sound/lose.mp3");
    // With showNow the totals replace the hand's result. Without it, in the next block, the hand's
    // result comes first and the totals wait.
    tell(CMD_S_GameBigEnd{.showNow = true});
    advance(3);
    EXPECT_TRUE(shown<CBigResultLayer>() && !shown<CLittleResultLayer>());

    endHand();
    tell(CMD_S_GameBigEnd{});
    advance(3);
    EXPECT_TRUE(shown<CLittleResultLayer>() && !shown<CBigResultLayer>());

    // Here the totals are late: the player has already left the hand's result and sees the bare
    // table. The message then opens the totals at once and takes the ready button away.
    endHand();
    advance(3);
    press("Btn_LittleResult_Look");
    EXPECT_TRUE(shown("Btn_Prepare"));
    EXPECT_FALSE(shown<ImageCard>()) << "an empty hand keeps no tiles from before";
    tell(CMD_S_GameBigEnd{});
    EXPECT_TRUE(shown<CBigResultLayer>() && !shown("Btn_Prepare"));
}

TEST_F(MahjongTable, EachGameWordsItsOwnInvitation) {
    launch();
    // Both caps are set to show that the lower one is named. The swap and the straight are set
    // together because no game here lists both: XZMJ words the first, TPSR the second, and DDH
    // neither.
    roomInfo.rules = RULE_ZIMO_JIADI | RULE_FAN_CAP_3 | RULE_FAN_CAP_4 | RULE_HUANSANZHANG | RULE_YITIAOLONG;
    const auto text = [&](const Variant& variant) {
        const Table::Invitation invitation = Setrule(variant, roomInfo);
        // Joins the title to the description from 共 onwards. Were that character absent, find()
        // would give npos and substr() would throw, failing the test.
        return invitation.title + invitation.description.substr(invitation.description.find("共"));
    };
    EXPECT_EQ(text(XZMJ::kVariant),
              "血战到底 房间号：123456共4局 自摸加底,3番封顶,点杠花(点炮),换三张,呼叫转移");
    EXPECT_EQ(text(TPSR::kVariant), "三人三房 房间号：123456共4局 自摸加底,3番封顶,点杠花(点炮),一条龙");
    EXPECT_EQ(text(DDH::kVariant), "倒倒胡 房间号：123456共4局 ");
}

} // namespace
} // namespace test
