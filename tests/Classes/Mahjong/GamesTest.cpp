/*
 * Runs one set of tests over four mahjong games and compares what the table shows with a row of
 * expected values per game. The fixture seats the player in a room of the game, then the tests
 * feed the scene snapshots and server messages and look at its nodes, sounds and pictures. A
 * difference between the games belongs in a field of Game, so that the test bodies stay common to
 * them.
 */
#include "Classes/Mahjong/Invitation.h"
#include "Classes/PlatForm/UserInfo.h"
#include "Classes/Screens/RuleItemWidget.h"
#include "engine/scene/Input.h"
#include "engine/ui/Layout.h"
#include "tests/Classes/Mahjong/MahjongTable.h"
#include "tests/support/GameRules.h"

namespace test {
namespace {

using engine::Vec2;

/// What one mahjong game does where the games differ, as a player sees it at the table.
struct Game {
    // Becomes the suffix of the test names too, so it must differ from row to row and consist of
    // letters, digits and underscores.
    std::string name;
    const Variant* variant;
    rules::Game rules; ///< Its claim clock and the alarms of its turn clock.
    std::string title; ///< Of the invitation.

    // The action bar, on another seat's discard. The icons count from the middle of their buttons.
    Vec2 passAt;
    Vec2 passIcon;
    float passIconScale;
    Vec2 pengIcon;
    /// The pictures under the pass, peng, kong, win and chi icons.
    std::array<std::string_view, 5> grounds;
    float pressScale;      ///< Of a button while it is touched.
    float kongChoiceScale; ///< Of the kongs in the chooser.

    // The own turn.
    bool passesSelfDrawnWin;
    bool drawHidesBar; ///< Whether a draw without an offer withdraws an offer that still shows.
    // Whether the hand changes its place as soon as the player has discarded.
    bool centresHandAfterDiscard;
    float ownHandShift; ///< Of the own standing tiles and melds, from the middle of the screen.

    // The end of a hand.
    Seconds resultDelay;
    bool resultStopsSounds;
    // Whether the win or lose sound goes by the sign of the end message's otherScores instead of
    // its scores.
    bool endSoundFollowsOtherScores;
    // Whether pressing ready after a hand brings the own panel back to where it stood before play.
    bool readyReturnsPanels;

    // Where the own seat's marks stand, and the logo without and with the swap.
    Vec2 ownWinIcon;
    Vec2 ownSuitIcon;
    std::string logo;
    std::string logoPicture; ///< Empty for the layout's own.
    std::string swapLogo;
    // Empty has the same meaning as above. The three-suit row relies on it: its swap room shows
    // the same sprite as its plain one, but with the picture from the layout.
    std::string swapLogoPicture;

    bool suggestsSwap;
    bool infoOfFacesWithoutGameId;
    bool holdsEffectPictures; ///< Whether the table keeps the pictures of the action effects for its life.
};

void PrintTo(const Game& game, std::ostream* out) {
    *out << game.name;
}

// The initialisers must follow the order of the fields in Game. A field left out becomes empty,
// zero or false without a word, so a new field needs a look at each row.
const Game kBloodBattleRow{
    .name = "BloodBattle",
    .variant = &XZMJ::kVariant,
    .rules = rules::kBloodBattle,
    .title = "血战到底 房间号：123456",
    .passAt = {1055, 202},
    .passIcon = {-20, 0},
    .passIconScale = 1.3f,
    .pengIcon = {-10, -10},
    .grounds = {"Btn_bg.png", "Btn_bg.png", "Btn_guobg.png", "Btn_guobg.png", "Btn_guobg.png"},
    .pressScale = 0.8f,
    .kongChoiceScale = 0.9f,
    .passesSelfDrawnWin = false,
    .drawHidesBar = false,
    .centresHandAfterDiscard = false,
    .ownHandShift = -10,
    .resultDelay = 2,
    .resultStopsSounds = true,
    .endSoundFollowsOtherScores = true,
    .readyReturnsPanels = true,
    .ownWinIcon = {620, 170},
    .ownSuitIcon = {100, 278},
    .logo = "XZ_Logo_17",
    .swapLogo = "XZCSZ_Logo_2",
    .suggestsSwap = true,
    .infoOfFacesWithoutGameId = true,
    .holdsEffectPictures = true,
};

// The one game here that lets the player pass a self-drawn win and that moves the hand after an
// own discard. Its logo is the same with and without the swap.
const Game kDDHRow{
    .name = "DDH",
    .variant = &DDH::kVariant,
    .rules = rules::kDDH,
    .title = "倒倒胡 房间号：123456",
    .passAt = {1040, 205},
    .passIcon = {0, -20},
    .passIconScale = 1.3f,
    .pengIcon = {-10, -10},
    .grounds = {"Btn_bg.png", "Btn_bg.png", "Btn_guobg.png", "Btn_guobg.png", "Btn_guobg.png"},
    .pressScale = 0.9f,
    .kongChoiceScale = 0.95f,
    .passesSelfDrawnWin = true,
    .drawHidesBar = false,
    .centresHandAfterDiscard = true,
    .ownHandShift = 0,
    .resultDelay = 4,
    .resultStopsSounds = true,
    .endSoundFollowsOtherScores = false,
    .readyReturnsPanels = false,
    .ownWinIcon = {640, 170},
    .ownSuitIcon = {100, 278},
    .logo = "DDH_Logo_1",
    .swapLogo = "DDH_Logo_1",
    .suggestsSwap = false,
    .infoOfFacesWithoutGameId = false,
    .holdsEffectPictures = false,
};

// TwoSuitRow starts from a copy of this row, so a change here reaches that game as well unless it
// is overwritten there.
const Game kThreeSuitRow{
    .name = "ThreeSuit",
    .variant = &TPSR::kVariant,
    .rules = rules::kThreeSuit,
    .title = "三人三房 房间号：123456",
    .passAt = {950, 195},
    .passIcon = {0, 0},
    .passIconScale = 1,
    .pengIcon = {0, 0},
    .grounds = {"Btn_guobg.png", "Btn_bg.png", "Btn_bg.png", "Btn_bg.png", "Btn_chi.png"},
    .pressScale = 0.9f,
    .kongChoiceScale = 0.95f,
    .passesSelfDrawnWin = false,
    .drawHidesBar = true,
    .centresHandAfterDiscard = false,
    .ownHandShift = 0,
    .resultDelay = 2,
    .resultStopsSounds = false,
    .endSoundFollowsOtherScores = false,
    .readyReturnsPanels = true,
    .ownWinIcon = {620, 170},
    .ownSuitIcon = {100, 278},
    .logo = "Img_SRMJ",
    .logoPicture = "GameZIRE/Images/sanrensanfang.png",
    .swapLogo = "Img_SRMJ",
    .suggestsSwap = false,
    .infoOfFacesWithoutGameId = true,
    .holdsEffectPictures = true,
};

// Names just what sets this game apart from the three-suit one. The action bar, the delays and the
// logo's sprite are shared through the copy.
Game TwoSuitRow() {
    Game game = kThreeSuitRow;
    game.name = "TwoSuit";
    game.variant = &TPTR::kVariant;
    game.rules = rules::kTwoSuit;
    game.title = "三人两房 房间号：123456";
    game.ownWinIcon = {640, 170};
    game.ownSuitIcon = {100, 168};
    game.logoPicture = "GameZIRE/Images/sanrenliangfang.png";
    return game;
}

class EachMahjongGame : public MahjongTable, public testing::WithParamInterface<Game> {
protected:
    /// In a room that plays the swap, where the game has it.
    void SetUp() override {
        const Dialect& game = GetParam().variant->dialect;
        // The lambda runs while the create dialog is open, so the swap is chosen before the room
        // exists. The rule also goes into the snapshots, for games without a swap too. The
        // assertion around the call is needed because a fatal failure inside sit would otherwise
        // return from sit alone.
        ASSERT_NO_FATAL_FAILURE(sit(game, RULE_HUANSANZHANG, [&] {
            if (game.hasSwap) {
                auto& swap = dynamic_cast<RuleItemWidget&>(*shown("换三张")).GetCheckBox();
                // A tap toggles the box, so one that is already ticked must be left alone.
                if (!swap.isChecked()) {
                    tap(swap);
                }
            }
        }));
    }

    // Puts the table into the middle of a hand by a snapshot. A test may call it again to start
    // from a fresh position.
    void play(std::string_view hand, u16 current) {
        ASSERT_TRUE(restore(Phase::Play, playing(hand, current)));
    }

    // The name has to exist in the scene, as the result of find is dereferenced. Serves for nodes
    // that need not be on show, such as the chi button during an offer of a peng.
    engine::Node& node(std::string_view name) const { return *scene->find(name); }
    // The icon is the button's first child, and its position counts from the button's corner.
    // Taking off half the button's size gives {0, 0} for an icon in the middle.
    Vec2 iconShift(std::string_view button) const {
        const engine::Node& pressed = node(button);
        return pressed.children().front()->position() - pressed.size().center();
    }
    const std::string& pictureOf(std::string_view name) const {
        return dynamic_cast<engine::Sprite&>(node(name)).pictureName();
    }
    Vec2 ownPanel() const { return scene->View().SeatOf(0).Panel().position(); }
};

INSTANTIATE_TEST_SUITE_P(, EachMahjongGame,
                         testing::Values(kBloodBattleRow, kDDHRow, kThreeSuitRow, TwoSuitRow()),
                         [](const auto& info) { return info.param.name; });

TEST_P(EachMahjongGame, InvitesUnderItsOwnTitle) {
    EXPECT_EQ(Setrule(*GetParam().variant, roomInfo).title, GetParam().title);
}

TEST_P(EachMahjongGame, LaysOutTheActionBarAndItsClock) {
    play("555t 123456789b 1t", 1);
    // A game whose claimSeconds is 0 has no clock for claims, so the offer must leave the number
    // as it was.
    const std::string clockBefore = textOf("Atlas_TimeNum");
    tell(CMD_S_OperateNotify{{ACTION_PENG, tile("5t")}});
    const u32 claimSeconds = GetParam().rules.claimSeconds;
    EXPECT_EQ(textOf("Atlas_TimeNum"), claimSeconds > 0 ? std::to_string(claimSeconds) : clockBefore);
    EXPECT_EQ(shown("Btn_Guo")->position(), GetParam().passAt);
    EXPECT_EQ(iconShift("Btn_Guo"), GetParam().passIcon);
    EXPECT_FLOAT_EQ(node("Btn_Guo").children().front()->scale(), GetParam().passIconScale);
    EXPECT_EQ(iconShift("Btn_Peng"), GetParam().pengIcon);
    // The names must stand in the order of Game::grounds: pass, peng, kong, win, chi. The index
    // moves on with each button.
    for (std::size_t at = 0; const char* button : {"Btn_Guo", "Btn_Peng", "Btn_Gang", "Btn_Hu", "Btn_Chi"}) {
        EXPECT_EQ(dynamic_cast<engine::Button&>(node(button)).pictures().normal, GetParam().grounds[at++])
            << button;
    }

    const engine::Node& pass = node("Btn_Guo");
    const Vec2 middle = pass.screenBox().center();
    // The touch is held for a step so that the pressed size can be read. It then ends 500 units
    // higher, away from the button, so that the look at the scale does not turn into a pass.
    engine::input().touchDown(middle);
    step();
    EXPECT_FLOAT_EQ(pass.scale(), GetParam().pressScale);
    engine::input().touchUp(middle + Vec2{0, 500});
    step();
}

TEST_P(EachMahjongGame, ListsSeveralKongsInTheChooser) {
    // Four 5t and four 2b are two possible kongs, so the kong button has to ask which one is
    // meant. Choice_1 being there proves that a second one is listed.
    play("5555t 2222b 19b 9w", 1);
    tell(CMD_S_SendCard{{ACTION_GANG, tile("9w")}, 0});
    press("Btn_Gang");
    ASSERT_TRUE(shown("Choice_1"));
    EXPECT_FLOAT_EQ(shown("Choice_0")->scale(), GetParam().kongChoiceScale);
}

TEST_P(EachMahjongGame, RunsTheOwnTurnClock) {
    play("555t 123456789b 11t", 0);
    // Whether the mark is lit at the start is left open; a blinking clock must have flipped it a
    // second later, any other must not.
    const bool lit = shown("Img_nan");
    advance(1);
    EXPECT_EQ(shown("Img_nan") != nullptr, GetParam().rules.clockBlinks ? !lit : lit);
    std::vector<u32> alarmsAt;
    // An alarm is noticed by the count of its sound going up within the second. What is noted is
    // the number the clock shows then, so the list can be compared with the seconds in the rules.
    for (int second = 0; second < 16; ++second) {
        const auto heard = alarms();
        advance(1);
        if (alarms() > heard) {
            alarmsAt.push_back(static_cast<u32>(std::stoul(textOf("Atlas_TimeNum"))));
        }
    }
    EXPECT_THAT(alarmsAt, testing::ElementsAreArray(GetParam().rules.alarmsAt));
}

TEST_P(EachMahjongGame, OffersTheOwnDraw) {
    play("555t 123456789b 1t", 1);
    // Where the win can be passed, the pass button shows and the player may also discard at once.
    // Otherwise both stay closed.
    tell(CMD_S_SendCard{{ACTION_ZI_MO, tile("1t")}, 0});
    EXPECT_EQ(shown("Btn_Guo") != nullptr, GetParam().passesSelfDrawnWin);
    EXPECT_EQ(hand().IsOutCardEnabled(), GetParam().passesSelfDrawnWin);

    // A fresh position, in which the peng offer is left unanswered. The draw that follows carries
    // no offer of its own, and only some games take the old one away then.
    play("555t 123456789b 1t", 1);
    tell(CMD_S_OperateNotify{{ACTION_PENG, tile("5t")}});
    tell(CMD_S_SendCard{{ACTION_NONE, tile("9t")}, 0});
    EXPECT_EQ(shown("Btn_Peng") == nullptr, GetParam().drawHidesBar);
}

TEST_P(EachMahjongGame, PlacesTheHandAfterAnOwnDiscard) {
    CMD_S_StatusPlay drawn = playing("555t 123456789b 11t", 0);
    drawn.drawn = tile("1t");
    ASSERT_TRUE(restore(Phase::Play, drawn));
    const engine::Node& melds = scene->View().SeatOf(0).MeldRow();
    // Melds and hand form one row. Centred on a screen 1280 wide, it would begin at 640 less half
    // its width, and what the melds' position differs from that is the shift. The hand is drawn
    // scaled, so its width is multiplied by its scale.
    const float halfWidth = (melds.size().width + hand().size().width * hand().scale()) / 2;
    EXPECT_FLOAT_EQ(melds.position().x - (640 - halfWidth), GetParam().ownHandShift);
    const Vec2 before = hand().position();
    // A discard takes two taps on the same tile.
    tap(*hand().Cards().back());
    tap(*hand().Cards().back());
    EXPECT_EQ(hand().position() != before, GetParam().centresHandAfterDiscard);
}

TEST_P(EachMahjongGame, SaysAnOwnDiscardOnceThoughTheServerTellsItToo) {
    play("555t 123456789b 11t", 0);
    // Forgets what the restoring played, so that just the sounds of the discard are counted.
    sounds.clear();
    tap(*hand().Cards().back());
    tap(*hand().Cards().back());
    // The client has already played the tile by itself when this message arrives, so neither the
    // voice nor the sound of the tile may come a second time.
    tell(CMD_S_OutCard{0, tile("1t")});
    tell(CMD_S_SendCard{{ACTION_NONE, tile("9t")}, 1});
    advance(1);
    // The man's and the woman's voices.
    EXPECT_EQ(std::ranges::count_if(
                  sounds, [](const std::string& file) { return file.find("man/") != std::string::npos; }),
              1);
    EXPECT_EQ(std::ranges::count(sounds, "sound/give.mp3"), 1);
}

TEST_P(EachMahjongGame, ShowsTheResultOfAHand) {
    const Vec2 waiting = ownPanel();
    play("555t 123456789b 1t", 1);
    CMD_S_GameEnd end{.isLastHand = true, .wins = {}, .hands = {}};
    // Opposite signs show which of the two fields the game reads: 8 gives the win sound and -8 the
    // lose sound.
    end.scores[0] = 8;
    end.otherScores[0] = -8;
    sounds.clear();
    // The counter runs on through the life of the audio, so the difference is what counts.
    const int stops = engine::audio().effectStops();
    tell(end);
    EXPECT_THAT(sounds, testing::Contains(GetParam().endSoundFollowsOtherScores ? "sound/lose.mp3"
                                                                                : "sound/win.mp3"));
    // Looks just before and just after the delay. With 2 seconds, the result must be missing at
    // 1.9 and be there at 2.1.
    advance(GetParam().resultDelay - 0.1);
    EXPECT_FALSE(shown<CLittleResultLayer>());
    advance(0.2);
    EXPECT_TRUE(shown<CLittleResultLayer>());
    EXPECT_EQ(engine::audio().effectStops() - stops, GetParam().resultStopsSounds ? 1 : 0);

    advance(1);
    press("Btn_LittleResult_Look");
    // If the panel had not moved during play, the comparison after the ready button would prove
    // nothing.
    ASSERT_NE(ownPanel(), waiting);
    press("Btn_Prepare");
    EXPECT_EQ(ownPanel() == waiting, GetParam().readyReturnsPanels);
}

TEST_P(EachMahjongGame, HoldsThePicturesOfTheEffectsOrNot) {
    // No effect has been played yet, so the picture can be found only if the table loaded it in
    // advance.
    EXPECT_EQ(static_cast<bool>(engine::pictures().find("xiayu_effect1.png")),
              GetParam().holdsEffectPictures);
}

TEST_P(EachMahjongGame, PutsTheOwnMarksInTheirPlaces) {
    EXPECT_EQ(node("WinIcon_2").position(), GetParam().ownWinIcon);
    EXPECT_EQ(node("SuitIcon_2").position(), GetParam().ownSuitIcon);
}

TEST_P(EachMahjongGame, ShowsItsLogo) {
    // Loaded afresh from the layout, because the table may have put another picture on its own
    // copy of the sprite.
    const std::string layoutPicture =
        dynamic_cast<engine::Sprite&>(*engine::loadLayout("GameZIRE/layout/GameSence.csb")->find("Img_SRMJ"))
            .pictureName();
    // The swap comes first and the plain rules second on the same table, so the logo has to follow
    // a later snapshot and not just the first one.
    for (const auto& [rules, logo, picture] :
         {std::tuple(RULE_HUANSANZHANG, GetParam().swapLogo, GetParam().swapLogoPicture),
          std::tuple(0U, GetParam().logo, GetParam().logoPicture)}) {
        roomInfo.rules = rules;
        ASSERT_TRUE(restore(Phase::Free, CMD_S_StatusFree{.room = roomInfo, .vote = {}}));
        // Exactly the expected logo may show; the other three must be hidden.
        for (const char* sprite : {"XZ_Logo_17", "XZCSZ_Logo_2", "DDH_Logo_1", "Img_SRMJ"}) {
            EXPECT_EQ(shown(sprite) != nullptr, sprite == logo) << sprite << " under rules " << rules;
        }
        if (logo == "Img_SRMJ") {
            EXPECT_EQ(pictureOf(logo), picture.empty() ? layoutPicture : picture);
        }
    }
}

TEST_P(EachMahjongGame, SuggestsASwapOrNot) {
    // Fourteen tiles for the banker. Where the game suggests a swap, three of them already stand
    // raised without a tap.
    deal(0, "111555t 12345679b");
    EXPECT_EQ(hand().GetShootCard().size(), GetParam().suggestsSwap ? 3U : 0U);
}

TEST_P(EachMahjongGame, OpensTheInfoOfAFace) {
    for (const u32 gameId : {0U, 1234U}) {
        const tagUserInfoMore info{"东风破", gameId, 0};
        scene->View().SeatOf(0).Panel().SetUserInfoMore(&info);
        tap(*scene->View().SeatOf(0).Panel().find("Img_Avatar"));
        EXPECT_EQ(shown<UserInfo>() != nullptr, gameId != 0 || GetParam().infoOfFacesWithoutGameId) << gameId;
        if (shown<UserInfo>()) {
            // Takes the window away, so that the next round cannot mistake it for its own.
            shown<UserInfo>()->removeFromParent();
        }
    }
}

} // namespace
} // namespace test
