/*
 * Exercises the lobby and what opens from it: the scrolling hall message, the dialogs, the rules
 * and notice pages, the settings, logging out and the news bar. SetUp signs in first, so each test
 * starts in the lobby with a known user. Dialogs are followed through the hall's own count, which
 * has to fall back to zero when one closes. Hall messages are delivered as encoded server records,
 * while news is handed straight to Navigation.
 */
#include "Classes/Global/AudioEngine.h"
#include "Classes/Global/Navigation.h"
#include "Classes/Global/SenceManager.h"
#include "Classes/Screens/BackGroundSence.h"
#include "Classes/Screens/GameNewsLayer.h"
#include "Classes/Screens/GameSetExitLayer.h"
#include "Classes/Screens/HallSence.h"
#include "Classes/Screens/HelloWorld.h"
#include "Classes/Screens/LogonScene.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "engine/gfx/Pictures.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/Classes/Screens/ScreensTest.h"

namespace {

using namespace protocol;
using Pairs = std::vector<std::pair<const char*, const char*>>;

class Lobby : public test::ScreensTest {
protected:
    void SetUp() override { enterLobby(); }

    int openDialogs() const { return shown<CHallSence>()->getDialogCount(); }

    std::string pageTitle() const {
        std::string title;
        // Reading with >> stops at the first white space, so this is the first word of the page,
        // or empty if the page has no text.
        std::istringstream(shown<engine::WebView>()->text()) >> title;
        return title;
    }

    void announce(std::u16string text) {
        deliver({kMainHall, kSubHallMessage}, encode(ServerText{.text = std::move(text)}));
    }
};

TEST_F(Lobby, TheHallMessageScrollsRoundAndOnlyANewOneRestartsIt) {
    ASSERT_TRUE(advanceUntil([this] { return showsText("欢迎光临"); }));
    advance(8);
    screenshot("lobby");

    // The reference is held through the whole test, so a new message has to reuse this node and
    // not replace it.
    const engine::Node& text = *shown("Text_Message");
    announce(u"维护");
    EXPECT_NEAR(text.position().x, 860, 3);
    advance(2);
    announce(u"维护");
    // The text moves 100 units a second, so two seconds take it from 860 to 660. Had the same
    // message restarted it, it would be back near 860.
    EXPECT_NEAR(text.position().x, 660, 6);

    // The time for the text's far end to pass x = 0, plus one second. With a width of 140 that is
    // 8 + 1 seconds; the text starts again at 860 and has come to 760.
    advance((660 + text.size().width) / 100 + 1);
    EXPECT_NEAR(text.position().x, 760, 10);

    // Three bytes are no complete record, so the text on show has to stay.
    deliver({kMainHall, kSubHallMessage}, Bytes{1, 2, 3});
    EXPECT_EQ(textOf("Text_Message"), "维护");
}

TEST_F(Lobby, EachDialogClosesByItsButtonAndByTheBackKey) {
    const Pairs dialogs{{"Button_JoinRoom", "Btn_Back"},
                        {"Button_CreateRoom", "Button_close"},
                        {"Btn_Help", "Button_1"},
                        {"Btn_notic", "But_close"}};
    for (const auto& [opener, closer] : dialogs) {
        SCOPED_TRACE(opener);
        for (const bool byKey : {false, true}) {
            tap(opener);
            settle();
            ASSERT_EQ(openDialogs(), 1);
            byKey ? pressKey(engine::Key::Back) : tap(closer);
            step();
            // The Back key may close only the dialog, not the lobby. This has to be checked first,
            // since openDialogs() goes through the hall's pointer.
            ASSERT_TRUE(shown<CHallSence>());
            ASSERT_EQ(openDialogs(), 0);
        }
    }
}

TEST_F(Lobby, EachRulesTabShowsItsGame) {
    tap("Btn_Help");
    EXPECT_TRUE(pageTitle().starts_with("血战到底"));
    screenshot("rules");

    const Pairs tabs{{"Btn_srlf", "三人两房"},
                     {"Btn_srsf", "三人三房"},
                     {"Btn_ddh", "倒倒胡"},
                     {"Btn_ddz", "斗地主"},
                     {"Btn_zire", "血战到底"}};
    for (const auto& [tab, title] : tabs) {
        tap(tab);
        EXPECT_TRUE(pageTitle().starts_with(title)) << tab;
        screenshot(std::string("rules_") + tab);
    }

    shown<engine::WebView>()->scrollTo(100);
    // This tab is already the open one after the loop, so tapping it must not load the page again
    // and lose the place.
    tap("Btn_zire");
    EXPECT_EQ(shown<engine::WebView>()->scrollOffset(), 100);
    // The one view shows each tab's page from its top, as a new view would.
    tap("Btn_ddh");
    EXPECT_EQ(shown<engine::WebView>()->scrollOffset(), 0);
}

TEST_F(Lobby, TheNoticeComesFromTheWebServer) {
    tap("Btn_notic");
    EXPECT_TRUE(showsPageWith("房卡"));
    screenshot("notice");
}

TEST_F(Lobby, TheFaceOpensThePersonalInfo) {
    tap("ImgFigure");
    screenshot("personal_info");
    EXPECT_EQ(textOf("Text_1"), kPlayerName);
    EXPECT_EQ(textOf("Text_gameid"), std::to_string(user().gameId));
    EXPECT_TRUE(textOf("Text_ip").starts_with("127."));
}

TEST_F(Lobby, TheSettingsStoreTheVolumesWhenTheyAreClosed) {
    const auto storedVolume = [] { return engine::store().get("_musicVolume").asNumber().value_or(1); };
    tap("Btn_Back");
    // The box is copied, so the same track can be touched again after the dialog has been closed
    // and reopened.
    const engine::Rect track = shown("Slider_Music")->screenBox();
    tapAt(track.at({0.25f, 0.5f}));
    screenshot("lobby_settings");
    EXPECT_NEAR(AudioEngine::GetInstance()->getBackgroundMusicVolume(), 0.25, 0.03);

    // The new volume is heard at once but stored only on closing, so the store still holds the old
    // one, or 1 if nothing was stored.
    EXPECT_GT(storedVolume(), 0.3);
    tap("Btn_Close");
    EXPECT_EQ(openDialogs(), 0);
    EXPECT_NEAR(storedVolume(), 0.25, 0.03);

    tap("Btn_Back");
    tapAt(track.at({0.75f, 0.5f}));
    pressKey(engine::Key::Back);
    EXPECT_EQ(openDialogs(), 0);
    EXPECT_NEAR(storedVolume(), 0.75, 0.03) << "Escape keeps the volumes as they are heard";
}

TEST_F(Lobby, LoggingOutForgetsTheProfileAndWaitsForThePlayer) {
    // Copied before logging out, to compare with the account that the second sign-in reaches.
    const u32 userId = user().userId;
    tap("Btn_Back");
    tap("Btn_Dissov");
    // Leaves time for an automatic logon, which would have taken the player away from this scene.
    advance(4);
    EXPECT_TRUE(shown<LogonScene>());
    EXPECT_EQ(QDThirdPartyRecord::GetInstance()->GetThirdPartyUserInfo().openid, "");

    signIn();
    EXPECT_EQ(user().userId, userId);
}

TEST_F(Lobby, LeavingAsTheMarqueeIsAskedForStillOffersTheLogon) {
    Navigation::Get().OpenLobby(Transition::Cut);
    // One step lets the new lobby begin its work, and the logon is asked for right after it.
    step();
    Navigation::Get().ReturnToLogon(Transition::Fade);
    step(1);
    EXPECT_TRUE(advanceUntil([this] { return shown("Login_Button_LogonWx"); }));
}

TEST_F(Lobby, NewsWaitTheirTurnAndTheBarLeavesAfterTheLast) {
    Navigation::Get().ShowNews("服务器将于今晚维护");
    // The last character takes three bytes in UTF-8, which makes 1025 in all. The text has to be
    // cut before that character, so the 1022 letters show and no part of it follows.
    Navigation::Get().ShowNews(std::string(1022, 'x') + "长");
    advance(5);
    screenshot("news");
    EXPECT_TRUE(showsText("维护"));
    EXPECT_EQ(shown<GameNewsLayer>()->position().y, 680);

    advance(8);
    EXPECT_FALSE(showsText("维护"));
    EXPECT_TRUE(showsText(std::string(1022, 'x')));
    EXPECT_FALSE(showsText("x长"));

    EXPECT_TRUE(advanceUntil([this] { return !shown<GameNewsLayer>(); }, 200, 0.5));
    // The earlier bar is gone by now, so this news has to bring up a new one.
    Navigation::Get().ShowNews("维护完毕");
    EXPECT_TRUE(showsText("维护完毕"));

    for (int flood = 0; flood < 1000; ++flood) {
        Navigation::Get().ShowNews("广告");
    }
    // At the pace of the first news, still on show after 5 seconds, a thousand in turn would take
    // over 5000. The bar has to leave long before that, so a flood cannot be shown in full.
    EXPECT_TRUE(advanceUntil([this] { return !shown<GameNewsLayer>(); }, 600, 0.5));
}

TEST_F(Lobby, ThePlaceholderAndTheStartUpSceneBuild) {
    show(engine::create<BackGroundSence>());
    screenshot("background");
    // Showing the scene is enough to make it the current one in SenceManager.
    EXPECT_EQ(SenceManager::GetInstance()->GetCurrentSence(), SenceStatus::BackGround);

    engine::stage().replaceScene(HelloWorld::createScene());
    EXPECT_TRUE(engine::pictures().find("HandCard1.png"));
}

} // namespace
