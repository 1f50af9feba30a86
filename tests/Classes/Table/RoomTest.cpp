/*
 * Checks what surrounds the game at a table: signal, clock and battery display, sharing, the
 * settings dialogs and a player's details. Each test seats the player with `sitDown`, acts through
 * taps, keys or hand-made server messages, and reads the result from the shown nodes, the fake
 * phone, the key-value store or the commands sent. Volumes are checked twice, in the audio engine
 * where they act at once and in the store where they arrive when the dialog closes.
 */
#include "Classes/GameDDZ/GameSettingLayer.h"
#include "Classes/Global/AudioEngine.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/PlatForm/Sharing.h"
#include "Classes/PlatForm/UserInfo.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "engine/base/Clock.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/Classes/Table/TableTest.h"

namespace test {
namespace {

using namespace protocol;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

class Room : public TableTest {
protected:
    std::string pictureOf(std::string_view sprite) const {
        return table->find<engine::Sprite>(sprite)->pictureName();
    }

    // An absent value comes back as an empty optional, which differs from every number, so
    // `EXPECT_NE(stored(key), 0.5)` also holds for a key that was never written.
    static std::optional<double> stored(std::string_view key) { return engine::store().get(key).asNumber(); }
};

// The check carries whole seconds, so the delay can't be worked out from its body: sent at 10.9 it
// says 10, and an instant answer would look 0.9 seconds old and get `signal2.png` in place of
// `signal3.png`.
TEST_F(Room, TheSignalIsMeasuredFromTheMomentOfSending) {
    sitDown(XZMJ::kTableOptions);
    step(0.9);
    // Both limits are inclusive: up to 0.5 seconds gives `signal3.png`, up to 1.0 `signal2.png`,
    // beyond that `signal1.png`. The order makes each round expect another picture than the one
    // before, so a picture that failed to change is noticed.
    for (const auto& [delay, picture] : {std::pair{1.001, "signal1.png"},
                                         {0.0, "signal3.png"},
                                         {0.501, "signal2.png"},
                                         {0.5, "signal3.png"},
                                         {1.0, "signal2.png"}}) {
        table->StartTimerCheck();
        // Throws away what earlier rounds sent, so that `at(0)` below is the check of this round.
        sent(kSubNetCheck);
        step(1);
        const Bytes check = sent(kSubNetCheck).at(0);
        EXPECT_EQ(decode<i32>(check), static_cast<i32>(engine::clock().wall()));
        step(delay);
        // Plays the server's part by returning the body unchanged.
        receiveBytes(commands().netCheck, check);
        EXPECT_EQ(pictureOf("Z_wifi_1_13"), picture) << delay;
    }
}

TEST_F(Room, TheLandlordTableShowsTheSignalInItsOwnPictures) {
    sitDown(DDZ::kTableOptions);
    EXPECT_EQ(pictureOf("Img_Signal"), "DDZ/signal3.png");
    table->StartTimerCheck();
    step(1);
    const Bytes check = sent(kSubNetCheck).at(0);
    step(1.001);
    receiveBytes(commands().netCheck, check);
    EXPECT_EQ(pictureOf("Img_Signal"), "DDZ/signal1.png");
}

TEST_F(Room, TheCheckShowsTimeAndBatteryUntilTheTableIsReset) {
    sitDown(DDZ::kTableOptions);
    table->StartTimerCheck();
    bool colon = false;
    // A level on a boundary belongs to the lower picture: 0.76 still gives `power1`, 0.75 already
    // `power2`. Each step is one tick of the check, so the colon alternates from round to round,
    // beginning with a blank.
    for (const auto& [level, picture] : {std::pair{0.76f, "DDZ/power1.png"},
                                         {0.75f, "DDZ/power2.png"},
                                         {0.5f, "DDZ/power3.png"},
                                         {0.25f, "DDZ/power4.png"}}) {
        phone.battery = level;
        step(1);
        EXPECT_EQ(pictureOf("Sprite_Power"), picture);
        EXPECT_THAT(textOf("Text_Time"), MatchesRegex(colon ? "[0-9]{2}:[0-9]{2}" : "[0-9]{2} [0-9]{2}"));
        colon = !colon;
    }
    // `sent` was not called inside the loop, so the four ticks are counted together here.
    EXPECT_THAT(sent(kSubNetCheck), SizeIs(4));
    table->onNotificationReceivedFromLocal(LOCAL_CMD_RESET_FRAME, nullptr, 0);
    step(1);
    EXPECT_THAT(sent(kSubNetCheck), IsEmpty());
}

TEST_F(Room, SharesTheInvitationAndPictures) {
    sitDown(XZMJ::kTableOptions);
    // Set after the table is up and before the tap, so the link has to be put together when the
    // button is pressed.
    CGlobalOption::GetInstance()->SetShareUrl("http://share.example/join");
    tap("Btn_Invite");
    EXPECT_THAT(phone.shared, ElementsAre("http://share.example/join?roomNum=102030&GameType=fellmoore",
                                          "title", "description"));

    Sharing::ShareScreen();
    EXPECT_THAT(phone.shared,
                ElementsAre(MatchesRegex("/.*/kest_screen_shoot_[0-9]+\\.jpg"), "快来看看我的战绩！", ""));
    Sharing::ShareNode(*shown("Btn_Invite"));
    EXPECT_THAT(phone.shared.front(), MatchesRegex("/.*/kest_screen_shoot_[0-9]+\\.png"));
    // The phone gets no more than a path, so the picture must already be on disk when it is
    // shared.
    EXPECT_TRUE(engine::files().exists(phone.shared.front()));
}

TEST_F(Room, VolumesActAtOnceAndAreStoredByATouchOutsideThePanel) {
    sitDown(TPSR::kTableOptions);
    // 0.555 has to read as 55, so the fraction is dropped and not rounded. 53 / 100.0f is stored
    // as slightly less than 0.53, about 0.52999997, and must still read as 53; cutting off the
    // exact product would give 52.
    AudioEngine::GetInstance()->setBackgroundMusicVolume(0.555f);
    AudioEngine::GetInstance()->setEffectsVolume(53 / 100.0f);
    tap("Btn_Set");
    EXPECT_EQ(shown<VolumeDialog>()->GetMusicPer(), 55);
    EXPECT_EQ(shown<VolumeDialog>()->GetSoundPer(), 53);
    screenshot("settings");
    tap("Btn_ Switch");
    // A tap lands in the middle of the slider, hence the volume of one half.
    tap("Slider_Music");
    EXPECT_FLOAT_EQ(AudioEngine::GetInstance()->getBackgroundMusicVolume(), 0.5f);

    // Five units inside either lower corner still count as the panel and leave the dialog open
    // with nothing stored; five units left of it close the dialog and store the volume.
    const engine::Rect panel = shown("Img_SettingBg")->screenBox();
    tapAt(panel.origin() + engine::Vec2{5, 5});
    tapAt(panel.at(engine::anchor::kBottomRight) + engine::Vec2{-5, 5});
    ASSERT_TRUE(shown<VolumeDialog>());
    EXPECT_NE(stored("_musicVolume"), 0.5);
    tapAt(panel.origin() - engine::Vec2{5, 0});
    EXPECT_FALSE(shown<VolumeDialog>());
    EXPECT_EQ(stored("_musicVolume"), 0.5);
}

TEST_F(Room, EscapeOpensTheSettingsAndClosesThemWithTheVolumesStored) {
    sitDown(XZMJ::kTableOptions);
    pressKey(engine::Key::Back);
    ASSERT_TRUE(shown<VolumeDialog>());
    screenshot("escape-settings");
    tap("Slider_Music");
    EXPECT_NE(stored("_musicVolume"), 0.5);
    pressKey(engine::Key::Back);
    EXPECT_FALSE(shown<VolumeDialog>());
    EXPECT_EQ(stored("_musicVolume"), 0.5);
    EXPECT_FALSE(sent(kSubDismissRequest).size()) << "nothing leaves the table without a question";
}

TEST_F(Room, TheSettingsAskToDissolve) {
    sitDown(XZMJ::kTableOptions);
    tap("Btn_Set");
    EXPECT_FALSE(shown("Btn_ Switch"));
    EXPECT_FALSE(shown("Btn_Dissov"));
    // Looked up inside the dialog because the table's own layout also has a button named
    // `Btn_Dissolve`.
    tap(*shown<VolumeDialog>()->find("Btn_Dissolve"));
    EXPECT_THAT(sent(kSubDismissRequest), SizeIs(1));
    EXPECT_FALSE(shown<VolumeDialog>());
}

TEST_F(Room, TheLandlordSettingsSwitchTheVolumesAndHaveOneMainButton) {
    sitDown(DDZ::kTableOptions);
    // Opens the dialog and returns which of the three candidate main buttons is visible. Every
    // combination of flags tried below must leave exactly one.
    const auto open = [&](bool hideLogOut, bool allowDissolve) {
        const auto* const dialog =
            table->pushDialog(engine::create<DDZ::GameSettingLayer>(hideLogOut, allowDissolve));
        std::vector<std::string> buttons{"Btn_OK", "Btn_Close", "Btn_Dissolve"};
        std::erase_if(buttons, [&](const std::string& name) { return !dialog->find(name)->isVisible(); });
        return buttons;
    };
    EXPECT_THAT(open(true, false), ElementsAre("Btn_OK"));
    // The pair ending in 1 works the music and the one ending in 2 the effects: music goes off and
    // on again and is stored as 1, effects stay off and are stored as 0.
    tap("Button_Close1");
    tap("Button_Close2");
    tap("Button_Open1");
    EXPECT_EQ(shown<VolumeDialog>()->GetSoundPer(), 0);
    screenshot("settings-landlord");
    tap("Btn_OK");
    EXPECT_EQ(stored("_effectsVolume"), 0);
    EXPECT_EQ(stored("_musicVolume"), 1);

    EXPECT_THAT(open(false, true), ElementsAre("Btn_Dissolve"));
    // Closed before the next `open`, so that later taps by name can't meet two dialogs.
    tap("Button_close");

    // Gives the log-out something to clear; afterwards the id must be empty and the way must lead
    // to the logon scene.
    QDThirdPartyRecord::GetInstance()->SetThirdPartyUserInfo({.openid = "somebody"});
    EXPECT_THAT(open(false, false), ElementsAre("Btn_Close"));
    tap("Btn_Close");
    EXPECT_THAT(navigation.went, ElementsAre("logon fade"));
    EXPECT_EQ(QDThirdPartyRecord::GetInstance()->GetThirdPartyUserInfo().openid, "");
}

TEST_F(Room, ShowsAPlayersDetails) {
    sitDown(XZMJ::kTableOptions);
    // The id is above 2,147,483,647 and would turn negative if printed as a signed 32-bit number.
    // The address is read from the lowest byte up: C8, 02, 03, FE become 200.2.3.254.
    table->pushDialog(engine::create<UserInfo>())
        ->SetUserInfo("牌桌上的一个名字特别特别长的玩家", 4'000'000'000, 0xFE'03'02'C8);
    EXPECT_EQ(textOf("Text_gameid"), "4000000000");
    EXPECT_EQ(textOf("Text_ip"), "200.2.3.254");
    screenshot("player");
    tap("Text_ip");
    EXPECT_TRUE(shown<UserInfo>());
    tapAt({100, 100});
    EXPECT_FALSE(shown<UserInfo>());
}

} // namespace
} // namespace test
