/*
 * Drives the real client through hands of the landlord game: a test posts the messages a server
 * would send, taps buttons and lets time pass, then checks the screen, what was sent back and the
 * sounds. State carries over between the steps of a test, so their order is the order of the game.
 * The digit in names such as Played2 or Img_Box0 is the seat on the screen: the client on chair 1
 * is seat 1, chair 0 on its left is seat 2, and chair 2 on its right is seat 0.
 */
#include "Classes/GameDDZ/DDZBigResult.h"
#include "Classes/GameDDZ/DDZLittleResult.h"
#include "tests/Classes/GameDDZ/LandlordTable.h"
#include "tests/support/Hex.h"

namespace DDZ {
namespace {

using namespace testing;
using test::cards;
using test::hex;

using LandlordHand = LandlordTable;

TEST_F(LandlordHand, OnlyHigherScoresCanBeCalled) {
    deal(kLeft);
    advance(0.3);
    screenshot("landlord-deal");
    advance(1);
    EXPECT_FALSE(shown("Node_CallScore"));
    sounds.clear();
    // The scores are listed by chair: chair 0 has called 2 and the turn is now ours, so only 3 is
    // still higher.
    receive(CMD_S_CallScore{kMe, {2, 0, 0}});
    screenshot("landlord-call-score");
    EXPECT_THAT(sounds, ElementsAre(EndsWith("jiaofen_2.mp3")));
    // The taps on one and two must send nothing. If either went out, sent() below would hold more
    // than the single call of 3.
    tap("Button_one");
    tap("Button_two");
    tap("Button_three");
    EXPECT_THAT(sent(), ElementsAre(hex("12 01 00 03")));
    EXPECT_FALSE(shown("Node_CallScore"));

    // A new deal forgets the scores of the last one, so with nothing called even 1 can be chosen
    // again.
    deal(kMe);
    EXPECT_TRUE(isEnabled("Button_one"));
    tap("Btn_NoCall");
    EXPECT_THAT(sent(), ElementsAre(hex("12 01 00 00")));
}

TEST_F(LandlordHand, AnOwnMoveIsSaidOnceAndAPassInTheOwnVoice) {
    // Takes all sounds heard so far and keeps only the spoken ones, whose path has a folder that
    // starts with game_. As the list is emptied on the way, each call covers just the time since
    // the call before it.
    const auto voices = [this] {
        std::vector<std::string> said;
        for (std::string& file : std::exchange(sounds, {})) {
            if (file.find("/game_") != std::string::npos) {
                said.push_back(std::move(file));
            }
        }
        return said;
    };
    deal(kMe);
    advance(1.5);
    // Called for its side effect: it throws away what the deal itself has said.
    voices();
    tap("Button_three");
    EXPECT_THAT(voices(), ElementsAre(EndsWith("game_girl/jiaofen_3.mp3")));

    // A room that calls the landlord; the server's word of each move comes back to the mover too.
    const std::string own = table().GetMeUserItem()->GetGender() == 1 ? "game_boy" : "game_girl";
    // Each entry holds the button to tap, the server's echo of that move, and the one voice
    // expected for both together. A client that spoke at the tap and again at the echo would fail
    // ElementsAre, which wants exactly one.
    const std::vector<std::tuple<std::string, std::function<void()>, Matcher<std::string>>> moves{
        {"Btn_grab",
         [this] {
             receive(CMD_S_CallBanker{kRight, kMe, CallAction::Call});
         },
         EndsWith("game_girl/jiaodizhu.mp3")},
        {"Btn_rob",
         [this] {
             receive(CMD_S_CallBanker{kRight, kMe, CallAction::Pass});
         },
         EndsWith("game_girl/bujiao.mp3")},
        {"Btn_dot",
         [this] {
             receive(CMD_S_PassCard{false, kRight, kMe});
         },
         MatchesRegex(".*/" + own + "/not_[123]\\.mp3")},
    };
    for (const auto& [button, echo, said] : moves) {
        // The snapshot gives every round the same start, with a pair of twos on the table for
        // Btn_dot to pass on. Its rules lack RULE_DDZ_CALL_SCORE, so the deal below asks for the
        // landlord and offers Btn_grab and Btn_rob.
        restore(playing(kMe, "5 99 KK", "22"));
        if (button != "Btn_dot") {
            deal(kMe);
            advance(1.5);
        }
        voices();
        tap(button);
        echo();
        advance(0.1);
        EXPECT_THAT(voices(), ElementsAre(said)) << button;
    }
}

TEST_F(LandlordHand, AnotherPlayersCallIsHeardOnlyWhereTheModeSaysSo) {
    // Scores called are heard by the player whose turn comes, all at once; a decline has no sound.
    deal(kRight);
    sounds.clear();
    receive(CMD_S_CallScore{kLeft, {0, 0, 0}});
    EXPECT_THAT(sounds, IsEmpty());
    // The list holds the scores of all chairs so far. Chair 2 has declined with 0, which stays
    // silent, and chair 0 has called 2, so one sound is due.
    receive(CMD_S_CallScore{kMe, {2, 0, 0}});
    EXPECT_THAT(sounds, ElementsAre(EndsWith("jiaofen_2.mp3")));

    // Calling the landlord, each call and each decline is heard as it is made.
    restore(playing(kMe, "345"));
    // The rules of the snapshot just restored still hold for this deal, which is why calls now
    // arrive as CMD_S_CallBanker.
    deal(kRight);
    sounds.clear();
    receive(CMD_S_CallBanker{kLeft, kRight, CallAction::Call});
    receive(CMD_S_CallBanker{kMe, kLeft, CallAction::Pass});
    EXPECT_THAT(sounds, ElementsAre(EndsWith("jiaodizhu.mp3"), EndsWith("bujiao.mp3")));
    EXPECT_TRUE(shown("Node_CallDZ"));
    EXPECT_FALSE(shown("Img_Box0") || shown("Img_Box2"));
}

TEST_F(LandlordHand, TheLandlordIsShownItsNewCardsAndOnlyItsClockRuns) {
    deal(kLeft);
    advance(2);
    // This starts the clock of the right seat. It is still running when the landlord is named,
    // which is what the loop below needs.
    receive(CMD_S_CallScore{kRight, {}});
    advance(2);
    receive(CMD_S_BankerInfo{kMe, kMe, 3});
    receive(CMD_S_BankerCard{kMe, kMe, cards(kDealt) + cards("2bB")});
    EXPECT_EQ(raised(), "Bb2");
    screenshot("landlord-back-cards");
    EXPECT_TRUE(shown("landlord2_1") && shown("farmer0") && shown("farmer2") && !shown("Btn_dot"));
    advance(0.6);
    EXPECT_EQ(raised(), "");

    // A calling clock that ran on would run out first, and point at its own seat.
    for (int second = 0; second < 28; ++second) {
        step(1);
        ASSERT_TRUE(shown("Img_Dir1") && !shown("Img_Dir0") && !shown("Img_Dir2")) << second;
    }
    // About 28.6 seconds have passed since the cards came, 0.6 above and 28 in the loop. A clock
    // that shows 1 or 2 now must have started at about 30, so it was set anew for the landlord.
    EXPECT_THAT(textOf("Label_Num"), AnyOf("1", "2"));
}

TEST_F(LandlordHand, HintsGoRoundAndOnlyAPlayThatBeatsTheTableIsSent) {
    restore(playing(kMe, "5 99 KK", "88"));
    // The row lies from high to low, KK995, so index 4 is the 5. A single card cannot answer a
    // pair, and the play button stays disabled.
    tap(*row("Hand1")->GetSprite(4));
    EXPECT_FALSE(isEnabled("Btn_OutCard"));
    // Two pairs beat 88, and the third hint comes back to the first of them.
    for (const auto* const hint : {"99", "KK", "99"}) {
        tap("Btn_Hint");
        EXPECT_EQ(raised(), hint);
    }
    // Taking the selection back does not restart the hints: the last one was 99, so the next tap
    // offers KK, and that is what goes out.
    tap("Btn_reelect");
    tap("Btn_OutCard");
    EXPECT_THAT(sent(), IsEmpty());

    tap("Btn_Hint");
    tap("Btn_OutCard");
    EXPECT_THAT(sent(), ElementsAre(hex("05 02 3d 2d")));
    receive(CMD_S_OutCard{kRight, kMe, 1, {}, cards("KK")});
    advance(0.2);
    EXPECT_EQ(valuesOn("Hand1"), "995");
    EXPECT_EQ(valuesOn("Played1"), "KK");

    // Nothing in 995 beats a pair of twos, so the hint has no cards to raise and passes for the
    // player. The 06 that is sent is the bare sub command, without any data.
    receive(CMD_S_OutCard{kMe, kLeft, 1, {}, cards("22")});
    tap("Btn_Hint");
    EXPECT_THAT(sent(), ElementsAre(hex("06")));
    EXPECT_TRUE(shown("Img_Box1"));
    advance(1.1);
    EXPECT_FALSE(shown("Img_Box1"));
}

TEST_F(LandlordHand, APlayThatNobodyCanAnswerIsFollowedByALead) {
    // Four twos lie on the table, so the two jokers are the only answer this hand has.
    restore(playing(kMe, "34 bB", "2222"));
    tap("Btn_Hint");
    tap("Btn_OutCard");
    // The next chair and the mover are both ours: no pass comes in between, and the client has to
    // clear the table and open a new trick from this one message. A leader may not pass, hence no
    // Btn_dot.
    receive(CMD_S_OutCard{kMe, kMe, 4, {1, 1, 0}, Sorted(cards("bB"))});
    advance(0.2);
    EXPECT_FALSE(shown("Btn_dot") || shown("Played1") || shown("Played2"));
    EXPECT_EQ(valuesOn("Hand1"), "43");
    tap("Btn_Hint");
    EXPECT_EQ(raised(), "3");
}

TEST_F(LandlordHand, PassesStayInSightUntilTheTrickIsReadOrLedAgain) {
    // Back at the table, those who passed on the cards that lie there are shown to have passed.
    restore(playing(kRight, "345", "66"));
    EXPECT_EQ(valuesOn("Played2"), "66");
    EXPECT_TRUE(shown("Img_Box1") && !shown("Img_Box0") && !shown("Img_Box2"));

    // The pass that closes the trick is shown with the other, for about as long as a computer's lead takes.
    receive(CMD_S_PassCard{true, kLeft, kRight});
    // The played cards go at once, but the two passes remain for a time between 0.9 and 1.1
    // seconds.
    EXPECT_FALSE(shown("Played2"));
    advance(0.9);
    EXPECT_TRUE(shown("Img_Box0") && shown("Img_Box1"));
    screenshot("landlord-closing-pass");
    advance(0.2);
    EXPECT_FALSE(shown("Img_Box0") || shown("Img_Box1"));

    // A lead that comes sooner takes them away with it; a pass on it stays.
    receive(CMD_S_OutCard{kMe, kLeft, 1, {}, cards("7")});
    tap("Btn_dot");
    receive(CMD_S_PassCard{false, kRight, kMe});
    receive(CMD_S_PassCard{true, kLeft, kRight});
    advance(0.3);
    // Only 0.3 seconds have passed since the closing pass, so its delayed clearing is still
    // pending when the new lead arrives. Our pass on the 8 is checked 1.1 seconds later, after
    // that moment, and must not be swept away by it.
    receive(CMD_S_OutCard{kMe, kLeft, 1, {}, cards("8")});
    EXPECT_FALSE(shown("Img_Box0") || shown("Img_Box1"));
    tap("Btn_dot");
    advance(1.1);
    EXPECT_TRUE(shown("Img_Box1"));
}

TEST_F(LandlordHand, RemarkablePlaysAreGreeted) {
    // The number is the moment, in seconds after the play, at which the effect is looked at. An
    // empty name means that none of the four may show: three of a kind with a single card is an
    // ordinary play.
    const std::vector<std::tuple<std::string, std::string, Seconds>> plays{{"3456789TJQKA", "Straight", 0.6},
                                                                           {"334455", "PairStraight", 0.8},
                                                                           {"33344456", "Plane", 1.1},
                                                                           {"7777", "Bomb", 0.35},
                                                                           {"bB", "Bomb", 0.95},
                                                                           {"3334", "", 0.3}};
    for (const auto& [play, effect, midway] : plays) {
        restore(playing(kRight, kDealt));
        receive(CMD_S_OutCard{kLeft, kRight, 1, {}, cards(play)});
        advance(midway);
        screenshot("landlord-effect-" + play);
        for (const auto* const name : {"Straight", "PairStraight", "Plane", "Bomb"}) {
            EXPECT_EQ(shown(name) != nullptr, name == effect) << play << " " << name;
        }
        advance(2.5);
        // The pair of jokers cannot be beaten, so its cards leave the table without waiting for
        // passes. All the other plays must still lie there.
        EXPECT_EQ(shown("Played0") == nullptr, play == "bB");
    }
}

TEST_F(LandlordHand, AnEffectRestartsItsOwnKindAndRunsBesideOthers) {
    DDZAction& effects = *shown<DDZAction>();
    effects.PlayBomb();
    advance(2);
    // The second bomb begins while two seconds of the first have gone by, and has to be seen in
    // full. The triple and the warnings start beside it and must not end it.
    effects.PlayBomb();
    effects.ThreeAndTwo();
    // The loop includes kSeatCount itself, one past the last seat, so a view that does not exist
    // has to be harmless too.
    for (u16 view = 0; view <= kSeatCount; ++view) {
        effects.ShowWarning(view, true);
    }
    advance(1);
    screenshot("landlord-effects-together");
    EXPECT_TRUE(shown("Bomb") && shown("TripleWithPair") && shown("Warning0"));
    advance(1.5);
    deal(kLeft);
    EXPECT_FALSE(shown("Bomb") || shown("TripleWithPair") || shown("Warning0"));
}

TEST_F(LandlordHand, AMessageThatDoesNotFitTheHandChangesNothing) {
    CMD_S_StatusPlay before = playing(kLeft, "345");
    // The left player holds two cards, so the first message, in which it plays three, cannot be
    // true.
    before.hands[kLeft] = CardList::faceDown(2);
    restore(before);
    CMD_S_StatusPlay blind = playing(kMe, "");
    blind.hands[kMe] = CardList::faceDown(5);

    // All messages hit the same table one after the other. The checks after each are the same, so
    // a message that was applied in part would also show in the rounds that follow. The multiple
    // is 1 before, and the plays carry a 2 that must not reach Text_bomnum.
    const std::vector<std::function<void()>> messages{
        [&] {
            receive(CMD_S_OutCard{kMe, kLeft, 2, {}, cards("666")});
        },
        [&] {
            receive(CMD_S_OutCard{kRight, kMe, 2, {}, cards("6")});
        },
        [&] {
            receive(CMD_S_BankerCard{kMe, kMe, CardList::faceDown(kMaxCards)});
        },
        [&] {
            post({protocol::kMainGame, CMD_S_OutCard::kSub}, hex("01 01 00 03 00 02 00 00 00 00 03"));
        },
        [&] { restore(blind); }};
    for (const auto& deliver : messages) {
        // The guard has to be in place before the message is delivered and lives to the end of the
        // round.
        const auto logged = test::expectAssertion();
        deliver();
        EXPECT_THAT(confirmMessageBox(), HasSubstr("net work error"));
        EXPECT_EQ(valuesOn("Hand1"), "543");
        EXPECT_EQ(textOf("Image_cardbg2/Text"), "2");
        EXPECT_EQ(textOf("Text_bomnum"), "1");
        EXPECT_FALSE(shown("Btn_OutCard") || shown("Played2"));
    }
}

TEST_F(LandlordHand, AResultThatCannotBeReadStillEndsTheTurn) {
    restore(playing(kMe, "345"));
    tap("Btn_Hint");
    const auto logged = test::expectAssertion();
    // The bytes do not make a result, so there is nothing to show. The hand is over all the same:
    // the hinted card must sink back and the buttons go, or the player would be left with a turn
    // that no longer exists. The wait of 2.1 seconds is just past the time at which a good result
    // opens.
    post({protocol::kMainGame, CMD_S_GameConclude::kSub}, hex("00*86"));
    EXPECT_THAT(confirmMessageBox(), HasSubstr("net work error"));
    advance(2.1);
    EXPECT_EQ(raised(), "");
    EXPECT_FALSE(shown("Btn_OutCard") || shown("BackCards") || shown<CDDZLittleResult>());
}

TEST_F(LandlordHand, LongPlaysAndTalkHideNeitherCardsNorTheSeconds) {
    restore(playing(kMe, "445566778899TTJJ 3", "33445566778899TT"));
    // The cards are taken from the row itself, so that they are the very ones the client holds.
    // The row runs from high to low, so the first 16 are the pairs from JJ down to 44, and the 3
    // remains.
    receive(CMD_S_OutCard{kRight, kMe, 1, {}, CardList(row("Hand1")->GetCardData()).first(16)});
    advance(2);
    for (const auto& [kind, chair] : {std::pair{protocol::CHAT_EXPRESSION, kLeft},
                                      {protocol::CHAT_QUICK_SPEECH, kMe},
                                      {protocol::CHAT_EXPRESSION, kRight}}) {
        post({protocol::kMainGame, kTableCommands.userChat},
             protocol::encode(protocol::CMD_S_UserChat{.kind = kind, .chair = chair, .index = 3}));
    }
    advance(0.2);
    screenshot("landlord-long-plays");
    const auto box = [this](std::string_view name) { return shown(name)->screenBox(); };
    // Boxes may touch but not overlap: the seconds clear the left play, and that play clears our
    // own. The bubble is allowed to reach less than 10 units into the hand.
    EXPECT_GE(box("Label_Num").y, box("Played2").top());
    EXPECT_GE(box("Played2").y, box("Played1").top());
    EXPECT_LT(box("Bubble1").top(), box("Hand1").y + 10) << "a card's margin is blank";
}

TEST_F(LandlordHand, ASnapshotReplacesWhatIsOnTheTable) {
    restore(playing(kMe, "345", "66"));
    receive(CMD_S_PassCard{false, kMe, kRight});
    tap("Btn_dot");
    // Before this, the 66 and two passes are in sight. With an empty table in the snapshot all of
    // them must go, and so must Btn_dot, as we now lead.
    restore(playing(kMe, "789"));
    EXPECT_EQ(valuesOn("Hand1"), "987");
    EXPECT_FALSE(shown("Played2") || shown("Img_Box0") || shown("Img_Box1") || shown("Btn_dot"));

    // The snapshot's rules call the landlord, where the room's called scores.
    deal(kMe);
    EXPECT_TRUE(shown("Node_CallDZ"));

    // The message names the cards of the left player openly, yet its row must stay hidden. Only
    // our own hand is laid out.
    const PerChair<CardList> hands{cards("AAAAKKKKQQQQJJJJ2"), cards(kDealt), CardList::faceDown(17)};
    restore(CMD_S_StatusCallBanker{.currentChair = kLeft, .hands = hands, .backCards = cards("2bB")});
    EXPECT_EQ(valuesOn("Hand1"), "KJTT9887655444333");
    EXPECT_FALSE(shown("Node_CallDZ") || shown("Hand2") || shown("farmer1"));

    // Chair 2 is the landlord here, which is seat 0 on the screen. The vote is part of the
    // snapshot, so its dialog has to come back with it.
    restore(CMD_S_StatusBankerKnown{.isLandlord = {0, 0, 1},
                                    .hands = hands,
                                    .backCards = cards("2bB"),
                                    .vote = {.running = true, .requester = kLeft}});
    EXPECT_TRUE(shown("landlord2_0") && shown("farmer1"));
    EXPECT_EQ(textOf("AtlasLabel_1"), "180");
    receive(CMD_S_GameConclude{});
    advance(2.1);
    // The result counts by chair and not by seat, so the landlord on chair 2 is found under user
    // 2.
    EXPECT_TRUE(shown("Sprite_user_2/landlord"));
}

TEST_F(LandlordHand, TheResultShowsEachChairsCardsAndScore) {
    restore(playing(kLeft, "345"));
    receive(CMD_S_GameConclude{.scores = {-12, 0, 12},
                               .baseScore = 3,
                               .cardsLeft = {Sorted(cards(kDealt) + cards("2bB")), {}, cards("AA")},
                               .bombs = {0, 1, 0}});
    // The result opens about two seconds after the message, which leaves the last play in sight.
    // The checks at 1.9 and 2.1 seconds hold it to that.
    advance(1.9);
    EXPECT_FALSE(shown<CDDZLittleResult>());
    advance(0.2);
    screenshot("landlord-result");
    EXPECT_TRUE(shown("Img_Win"));
    EXPECT_THAT((std::array{textOf("Text_Score0"), textOf("Text_Score1"), textOf("Text_Score2")}),
                ElementsAre("-12", "0", "+12"));
    EXPECT_EQ(textOf("Text_fry"), "3炸封顶");
    EXPECT_EQ(textOf("Text_frame"), "1/4");
    // Chair 2 was left with two aces, so its row has two children.
    EXPECT_THAT(shown("Sprite_user_2/Cards")->children(), SizeIs(2));
    tap("Btn_LittleResult_Share");
    advance(0.2);
    EXPECT_THAT(console.str(), HasSubstr(".jpg"));

    tap("Btn_Close");
    EXPECT_TRUE(shown("Btn_Prepare") && !shown<CDDZBigResult>());
}

TEST_F(LandlordHand, TheRoomsResultIsNotCoveredByAHandsLateResult) {
    deal(kLeft);
    receive(CMD_S_GameConclude{});
    // This arrives while the result of the hand is still waiting for its two seconds. Three
    // seconds later that result would have opened on top, had it not been dropped.
    receive(CMD_S_GameBigEnd{.showNow = true, .losses = {1, 2, 3}, .wins = {4, 5, 6}, .totals = {5, 5, -10}});
    advance(3);
    screenshot("landlord-totals");
    EXPECT_TRUE(shown<CDDZBigResult>() && !shown<CDDZLittleResult>());
    // Chairs 0 and 1 tie with a total of 5, and only the first of them gets the mark.
    EXPECT_TRUE(shown("Sprite_win0") && !shown("Sprite_win1"));
    EXPECT_TRUE(shown("Sprite_room_0") && !shown("Sprite_room_1"));
    EXPECT_EQ(textOf("Text_Restlt1"), "5");
    EXPECT_EQ(textOf("Text_Restlt1_0"), "2");
    EXPECT_THAT(textOf("Text_IP1"), StartsWith("127."));
    tap("Btn_Close");
    awaitLobby();
}

} // namespace
} // namespace DDZ
