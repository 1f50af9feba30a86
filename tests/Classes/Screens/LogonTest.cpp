/*
 * Follows the player from loading to the lobby: with a profile, as a guest, or by a stored profile
 * that signs in without a tap. A configuration record decides what the logon scene offers, and
 * tests deliver their own through configure to change the buttons, ask for an update or turn the
 * notice on. After a refusal or a lost connection the tests sign in again, since the scene has to
 * stay usable. The rest covers damaged settings, required updates and a start without servers.
 */
#include "Classes/Global/GlobalOption.h"
#include "Classes/PlatForm/PlatformSocket.h"
#include "Classes/Screens/HallSence.h"
#include "Classes/Screens/LoadingScene.h"
#include "Classes/Screens/LogonScene.h"
#include "Classes/Screens/NoticLayer.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "engine/gfx/Pictures.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/Classes/Screens/ScreensTest.h"
#include "tests/support/Loopback.h"
#include "tests/support/servers/Peer.h"

namespace {

using namespace protocol;

constexpr auto kWeChatButton = "Login_Button_LogonWx";
constexpr auto kGuestButton = "Login_Button_LogonVisitor";

class Logon : public test::ScreensTest {
protected:
    void launchAndSettle() {
        launch();
        settle();
    }

    void configure(Configuration configuration) {
        // A hand-made configuration has to name the running servers too, or the later logon would
        // not find them.
        configuration.createRoomHost = QDTools::UTF8ToUnicode(servers->address());
        deliver({kMainLogon, kSubConfiguration}, encode(configuration));
    }

    /// Opens a logon scene whose only configuration asks for an update.
    void launchIntoUpdate(std::u16string url) {
        launchAndSettle();
        engine::stage().replaceScene(LogonScene::createScene());
        // Drops what the new scene has queued before it can be sent. The connection is then closed
        // as soon as it stands, so that no configuration from the servers follows the one
        // delivered below.
        PlatformSocket::GetInstance()->ClearSendBuffer();
        ASSERT_TRUE(advanceUntil([] { return PlatformSocket::GetInstance()->IsConnected(); }));
        PlatformSocket::GetInstance()->DisconnectLogonServer();
        configure({.updateRequired = true, .updateUrl = std::move(url)});
        settle();
    }

    /// As the sign-in service has issued it to another machine's profile.
    std::string openIdOf(std::u16string_view name) {
        // The secret differs from the client's own, so the name then belongs to somebody else.
        // value() throws if the service refuses.
        return QDTools::UnicodeToUTF8(test::Peer::openIdOf(*servers, name, "another machine's").value());
    }
};

TEST_F(Logon, LoadingCountsUpAndMakesTheSheetsKnown) {
    launchAndSettle();
    EXPECT_TRUE(engine::pictures().find("Btn_hu.png"));

    engine::stage().replaceScene(LoadingScene::createScene());
    // A quarter second's offset puts each reading between two changes. The count rises by 14 every
    // half second: 44 is read at 0.75 seconds, 58 at 1.25 and 100 at 2.75.
    advance(0.25);
    for (const std::string percent : {"44", "58", "72", "86", "100"}) {
        advance(0.5);
        EXPECT_EQ(textOf("Text_1"), percent);
        if (percent == "72") {
            screenshot("loading");
        }
    }
    advance(0.5);
    EXPECT_TRUE(shown<LogonScene>());
}

TEST_F(Logon, AProfileReachesTheLobbyWithItsNameFaceAndCards) {
    launchAndSettle();
    EXPECT_FALSE(shown(kGuestButton));
    screenshot("logon");
    tap(kWeChatButton);
    awaitLobby();

    EXPECT_EQ(textOf("Text_UserInfo"), kPlayerName);
    // Compared with the servers' store and not with the client's own copy of the number.
    EXPECT_EQ(textOf("Text_UserInfo_0"), std::to_string(servers->store().player(user().userId)->gameId()));
    EXPECT_EQ(textOf("Text_1"), "1000");
    EXPECT_TRUE(shown("Button_1"));
    EXPECT_TRUE(shown("Btn_RankList"));
    const auto* const face = shown<CHallSence>()->find<engine::Sprite>("ImgFigure");
    EXPECT_TRUE(advanceUntil([&] { return face->pictureName() != "SharedRes/Img_Avatar.png"; }));
}

TEST_F(Logon, AGuestReachesTheLobbyWithoutTheRoomCardContact) {
    launch({.isGuest = true});
    settle();
    EXPECT_FALSE(shown(kWeChatButton));
    screenshot("logon_guest");
    tap(kGuestButton);
    awaitLobby();

    EXPECT_TRUE(textOf("Text_UserInfo").starts_with("游客"));
    EXPECT_FALSE(shown("Button_1"));
}

TEST_F(Logon, TheAgreementCanBeReadAndHasToBeTicked) {
    launchAndSettle();
    tap("agreement_4");
    EXPECT_TRUE(showsPageWith("用户协议"));
    screenshot("agreement");
    // Back closes the page first. Only with nothing open over the scene does it quit, as at the
    // end of this test.
    pressKey(engine::Key::Back);
    EXPECT_FALSE(shown<engine::WebView>());
    EXPECT_FALSE(engine::instance().isQuitting());

    // The box starts ticked, so this tap takes the tick away.
    tap("CheckBox_1");
    tap(kWeChatButton);
    EXPECT_EQ(confirmMessageBox(), lookUp("@AgreementError"));
    // Gives a logon time to be answered had one been sent; the user id of 0 then shows that none
    // was.
    settle();
    EXPECT_EQ(user().userId, 0u);

    pressKey(engine::Key::Back);
    EXPECT_TRUE(engine::instance().isQuitting());
}

TEST_F(Logon, AStoredProfileSignsInByItselfButNotAfterLeavingTheLobby) {
    launch();
    // Set after the launch, while the logon scene has yet to act on it; the lobby then has to come
    // without a tap.
    QDThirdPartyRecord::GetInstance()->SetThirdPartyUserInfo(
        {.openid = openIdOf(u"老客"), .nickname = "老客"});
    awaitLobby();
    EXPECT_EQ(textOf("Text_UserInfo"), "老客");

    pressKey(engine::Key::Back);
    // Long enough for another automatic logon, which must not happen now that the player has left
    // by choice.
    advance(3);
    ASSERT_TRUE(shown<LogonScene>());
    signIn();
}

TEST_F(Logon, TheButtonWorksAfterARefusedAutomaticLogon) {
    launch();
    // The string has length 1, so a test for an empty string lets it through, but read as
    // null-terminated text it is empty. That way the logon is sent and refused.
    const std::string emptyOnTheWire(1, '\0');
    QDThirdPartyRecord::GetInstance()->SetThirdPartyUserInfo({.openid = emptyOnTheWire});
    EXPECT_EQ(confirmMessageBox(), "登录信息无效，请重新登录。");
    signIn();
}

TEST_F(Logon, AProfileThatNewServersDoNotKnowSignsInAfreshWithItsSecret) {
    enterLobby();
    // Both lambdas read the store anew at each call, so the values before and after the change of
    // servers can be compared.
    const auto stored = [] { return QDThirdPartyRecord::GetInstance()->GetThirdPartyUserInfo().openid; };
    const auto secret = [] {
        return engine::store().get(std::string("profileSecret:") + kPlayerName).asString().value_or("");
    };
    const std::string openId = stored();
    const std::string secretBefore = secret();
    pressKey(engine::Key::Back);
    settle();

    // Destroys the old servers before it builds the new ones, so the profile known until now is
    // gone.
    servers.emplace(); // with none of the old data
    tap(kWeChatButton);
    // The first tap still sends the old openid. After its refusal the next sign-in has to obtain a
    // new one.
    EXPECT_EQ(confirmMessageBox(), "登录信息无效，请重新登录。");
    signIn();
    EXPECT_EQ(textOf("Text_UserInfo"), kPlayerName);
    EXPECT_NE(stored(), openId);
    EXPECT_EQ(secret(), secretBefore);
    // Asking with the same name and secret gives the openid that the client now holds, so the
    // client registered again with its old secret and did not make up another.
    EXPECT_EQ(test::Peer::openIdOf(*servers, QDTools::UTF8ToUnicode(kPlayerName), secretBefore),
              QDTools::UTF8ToUnicode(stored()));
}

TEST_F(Logon, ASignInThatTheServiceRefusesIsExplainedAndTheButtonStays) {
    const auto nameTaken = [this] { openIdOf(QDTools::UTF8ToUnicode(kPlayerName)); };
    // Uses up the hour's new profiles from the loopback address, which the client shares.
    const auto profilesMade = [this] {
        for (u32 made = 0; made < servers->options().limits.newProfilesPerHour; ++made) {
            const auto name = QDTools::UTF8ToUnicode(fmt::format("邻居{}", made));
            ASSERT_TRUE(test::Peer::openIdOf(*servers, name, "a neighbour's", test::loopbackAddress()));
        }
    };
    // The order matters: the name is still taken in the second case, so that case also shows that
    // the limit is reported before the name.
    const std::vector<std::pair<std::function<void()>, std::string>> cases{
        {nameTaken, "@SignInNameTaken"}, {profilesMade, "@SignInTooManyProfiles"}};
    launchAndSettle();
    for (const auto& [refusal, key] : cases) {
        refusal();
        tap(kWeChatButton);
        EXPECT_EQ(confirmMessageBox(), lookUp(key));
        EXPECT_TRUE(shown<LogonScene>() && shown(kWeChatButton));
        EXPECT_EQ(user().userId, 0u);
    }
}

/// A run before left settings that the program cannot read.
struct DamagedSettings : test::ScreensTest {
    // The text ends inside the second dict, so it is not well-formed XML.
    static constexpr auto kDamaged = R"(<?xml version="1.0"?><plist><dict><key>windowPlace</key><dict>)";

    DamagedSettings() : ScreensTest({{"preferences.xml", kDamaged}}) {}
};

TEST_F(DamagedSettings, AreKeptBesideAndSaidAndThePlayerGoesOnAsOnAFirstStart) {
    launch();
    const std::string kept = engine::files().writablePath("preferences.xml.damaged");
    EXPECT_EQ(confirmMessageBox(), lookUp("@settingsDamaged", kept));
    // The damaged file is kept unchanged, and the message names its path so that the player can
    // find it.
    EXPECT_EQ(engine::files().readText(kept), kDamaged);
    signIn();
    awaitLobby();
    // Signing in has written new settings under the usual name.
    EXPECT_NE(engine::files().readText(engine::files().writablePath("preferences.xml")), kDamaged);
}

TEST_F(Logon, TheButtonWorksAfterAnAutomaticLogonWhoseLastStepFailed) {
    launch();
    QDThirdPartyRecord::GetInstance()->SetThirdPartyUserInfo(
        {.openid = openIdOf(u"name"), .nickname = "name"});
    // A user id means that the logon itself has been answered. The address is spoilt only now, so
    // that just the step after it fails.
    ASSERT_TRUE(advanceUntil([] { return user().userId != 0; }));
    CGlobalOption::GetInstance()->SetCreateRoomAddr("255.255.255.255");
    EXPECT_EQ(confirmMessageBox(), lookUp("@disconnect"));

    // The right address has to be back before the button is tried.
    CGlobalOption::GetInstance()->SetCreateRoomAddr(servers->address());
    signIn();
}

TEST_F(Logon, ASceneThatReplacesAnotherOfItsKindStillSignsIn) {
    launchAndSettle();
    // The new scene is created before the old one goes, so the old one's departure must not undo
    // what the new one has set up.
    engine::stage().replaceScene(LogonScene::createScene());
    settle();
    signIn();
}

TEST_F(Logon, ModelZeroAdmitsOnlyGuestsAndHasNoRankList) {
    launchAndSettle();
    // Delivered after settling, to take the place of the configuration that the scene already has.
    configure({.logonModel = 0});
    EXPECT_FALSE(shown(kWeChatButton));
    signIn();
    screenshot("lobby_guest");
    EXPECT_FALSE(shown("Btn_RankList"));
    EXPECT_EQ(shown("Button_JoinRoom")->position(), (engine::Vec2{898, 410}));
}

TEST_F(Logon, AGuestAfterAProfileInheritsNothingAndCanOpenARoom) {
    enterLobby();
    pressKey(engine::Key::Back);
    settle();
    configure({.logonModel = 0});
    signIn();
    // The contact button belongs to profiles, so its absence shows that nothing of the earlier
    // logon was carried over.
    EXPECT_FALSE(shown("Button_1"));

    tap("Button_DDZ");
    settle();
    tap("Button_3");
    EXPECT_TRUE(getsSeated()) << messageBoxText();
}

TEST_F(Logon, TheNoticeOpensOverTheFirstLobbyOnly) {
    launchAndSettle();
    configure({.logonModel = kModelNotice});
    tap(kWeChatButton);
    awaitLobby();
    EXPECT_TRUE(shown<NoticLayer>());

    // A second lobby in the same run, whose configuration still asks for the notice.
    engine::stage().replaceScene(CHallSence::createScene());
    step();
    EXPECT_FALSE(shown<NoticLayer>());
}

TEST_F(Logon, AnInvitedPlayerIsSparedTheNotice) {
    launchAndSettle();
    // The invitation has to be there before the configuration, which is when the notice bit is
    // taken out: rank list and notice together become the rank list alone.
    desktop::Host::openInvitation("123456");
    configure({.logonModel = kModelRankList | kModelNotice});
    EXPECT_EQ(CGlobalOption::GetInstance()->GetLogonModel(), kModelRankList);
}

TEST_F(Logon, AShortConfigurationIsIgnored) {
    launchAndSettle();
    Bytes record = encode(Configuration{.updateRequired = true});
    // One byte short of a whole record. Were it accepted, the required update in it would keep
    // signIn from working.
    record.pop_back();
    // Held in a variable so that the expectation lasts while the record is delivered.
    const auto assertion = test::expectAssertion();
    deliver({kMainLogon, kSubConfiguration}, record);
    signIn();
}

TEST_F(Logon, ARequiredUpdateShowsItsAddressAndEndsAllTouches) {
    launchIntoUpdate(u"https://example.org/fellmoore");
    EXPECT_FALSE(shown(kWeChatButton) || shown(kGuestButton));
    EXPECT_EQ(confirmMessageBox(), lookUp("@UpdateAppTip"));
    // Confirming does not get the player past the update: another box follows, and it carries the
    // address.
    EXPECT_NE(confirmMessageBox().find("https://example.org/fellmoore"), std::string::npos);

    screenshot("update");
    tap("agreement_4");
    EXPECT_FALSE(shown<engine::WebView>());
}

TEST_F(Logon, AnUpdateThatIsNotOnTheWebIsNotPassedOn) {
    launchIntoUpdate(u"file:///etc/passwd");
    EXPECT_EQ(confirmMessageBox(), lookUp("@UpdateAppTip"));
    advance(1);
    // The box does not come back, and the empty console shows that the address was not handed on.
    EXPECT_EQ(messageBoxText(), "");
    EXPECT_EQ(console.str(), "");
}

TEST_F(Logon, WithoutAServerTheMessageBoxEndsTheProgram) {
    // Has to come before the launch, so that the client finds nothing to connect to.
    servers.reset();
    launch();
    settle();
    screenshot("no_server");
    EXPECT_FALSE(shown(kWeChatButton) || shown(kGuestButton));
    EXPECT_EQ(confirmMessageBox(), lookUp("@unknow"));
    EXPECT_TRUE(engine::instance().isQuitting());
}

} // namespace
