/*
 * Checks what the desktop program does for invitations, voice clips, sound devices, sign-in and
 * sharing. The first tests call its functions directly, and one drives a real Headset through
 * SDL's disk driver. The HostTest cases launch the client or enter its lobby, then read the
 * outcome from callbacks, the screen, the console, the log and the store. Callbacks and notes turn
 * up as a test moves time on with step or advance, so those calls have to come before the checks
 * that expect them.
 */
#include "Classes/Global/GlobalData.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "Classes/ThirdParty/ThirdPartyManager.h"
#include "QDCore/QDTools.h"
#include "desktop/Invitation.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "protocol/Table.h"
#include "tests/support/LogWatch.h"
#include "tests/support/client/ClientTest.h"
#include "tests/support/servers/Peer.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <numeric>
#include <thread>

namespace desktop {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST(Invitation, IsSixDigitsOrALinkThatHoldsThem) {
    EXPECT_EQ(invitedRoom("012345"), "012345");
    EXPECT_EQ(invitedRoom("http://host/share?roomNum=654321&GameType=fellmoore"), "654321");
    // The last link has six digits, but under x, while its roomNum is empty: digits elsewhere in a
    // link do not count.
    for (const char* wrong : {"", "12345", "1234567", "12345x", "http://host/?roomNum=&x=123456"}) {
        EXPECT_FALSE(invitedRoom(wrong)) << wrong;
    }
}

TEST(VoiceClip, KeepsTheSoundAndFitsAChatMessage) {
    Samples tone(60 * kVoiceRate);
    for (std::size_t index = 0; index < tone.size(); ++index) {
        tone[index] = static_cast<i16>(8000 * std::sin(0.1 * static_cast<double>(index)));
    }
    Bytes clip = encodeClip(tone);
    // The tone lasts 60 seconds. Encoding cuts it to kLongestClip seconds, which is why the
    // decoded size below is not that of the tone.
    EXPECT_LE(clip.size(), 12999u);

    const auto heard = decodeClip(clip);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->size(), kLongestClip * kVoiceRate);
    const double loudness = std::accumulate(heard->begin(), heard->end(), 0.0,
                                            [](double sum, i16 sample) { return sum + std::abs(sample); });
    // The mean of |sin| is 2/π, so a tone of amplitude 8000 averages about 5093. The wide margin
    // leaves room for what a lossy codec changes, yet silence or noise at full level would miss
    // it.
    EXPECT_NEAR(loudness / static_cast<double>(heard->size()), 5100, 1500);

    // A clip short of a single byte is refused whole, not played up to the break.
    clip.pop_back();
    EXPECT_FALSE(decodeClip(clip));
    EXPECT_FALSE(decodeClip(Bytes(64, 'x')));
}

using MachineHeadset = test::EngineTest;

/// The disk driver's microphone reads one file and its loudspeaker writes another, both in real time.
TEST_F(MachineHeadset, RecordsAndPlaysThroughTheDevices) {
    // Two bytes of 0x20, as the file below is filled with, make this sample in either byte order.
    constexpr i16 kLevel = 0x2020;
    const std::string played = engine::files().writablePath("played.raw");
    // SDL picks its driver when audio is initialised, so the variables are set before the headset
    // is made.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    const auto wait = [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
    const std::unique_ptr<Headset> headset = Headset::ofThisMachine();

    // A microphone that cannot be opened makes the start fail, and the same headset must still be
    // able to start afterwards.
    setenv("SDL_DISKAUDIOFILEIN", "/nowhere/microphone", 1);
    EXPECT_FALSE(headset->startListening());

    setenv("SDL_DISKAUDIOFILEIN", writeFile("spoken.raw", std::string(60 * kVoiceRate, 0x20)).c_str(), 1);
    Samples heard;
    // A busy machine may deliver no samples within 100 ms, so each try starts, waits and stops
    // again until one has heard something.
    ASSERT_TRUE(advanceUntil([&] {
        EXPECT_TRUE(headset->startListening());
        wait();
        heard = headset->stopListening();
        return !heard.empty();
    }));
    EXPECT_THAT(heard, testing::Each(kLevel));

    headset->play(heard);
    EXPECT_TRUE(advanceUntil([&] {
        wait();
        // Silence around the clip is written as zero bytes, so counting the 0x20 bytes finds just
        // the clip. Too few means it is still playing; a clip played twice would overshoot and
        // never match.
        return std::cmp_equal(std::ranges::count(engine::files().read(played).value(), 0x20),
                              std::span(heard).size_bytes());
    }));
}

class HostTest : public test::ClientTest, protected engine::Tracked {
protected:
    static ThirdPartyManager& phone() { return *ThirdPartyManager::GetInstance(); }

    // The secret is stored under the player's name. Without one this gives an empty string, so a
    // test that relies on a secret has to check its form or that it is not empty.
    static std::string profileSecret() {
        return engine::store().get(std::string("profileSecret:") + kPlayerName).asString().value_or("");
    }
};

TEST_F(HostTest, RecordsAndPlaysAClip) {
    launch();
    const std::string path = engine::files().writablePath("clip.v");
    std::vector<std::string> events;
    // Makes a callback that takes whatever arguments it is given and appends its name to events,
    // so that one list shows both which callbacks ran and in what order.
    const auto note = [&events](const char* event) {
        return [&events, event](auto&&...) { events.emplace_back(event); };
    };

    ASSERT_TRUE(phone().StartRecord(path, *this, note("not recorded")));
    advance(2);
    ASSERT_TRUE(phone().StopRecord(*this, note("recorded")));
    // Nothing is being recorded any more, so the second stop returns false. Its callback must not
    // run either: the list below holds a single "recorded".
    EXPECT_FALSE(phone().StopRecord(*this, note("recorded")));
    ASSERT_TRUE(phone().PlayRecord(path, 1, *this, note("played"), note("not played")));
    // The clip is 2 seconds long. At 1.9 it is still playing, and at 2.4 its end has been
    // reported.
    advance(1.9);
    EXPECT_THAT(events, ElementsAre("recorded"));
    advance(0.5);
    // A missing file is not refused by the call, which returns true; the failure comes through the
    // second callback by the next step, and the headset gets no clip.
    ASSERT_TRUE(phone().PlayRecord(path + "x", 1, *this, note("played"), note("not played")));
    step();
    EXPECT_THAT(events, ElementsAre("recorded", "played", "not played"));
    EXPECT_EQ(headset->clipsPlayed, 1);

    headset->hasMicrophone = false;
    EXPECT_FALSE(phone().StartRecord(path, *this, note("not recorded")));
}

TEST_F(HostTest, AnotherPlayerIsNotSignedInWithTheStoredProfile) {
    // The stored sign-in and the last player agree with each other, but neither is the player who
    // now enters, so the stored nickname must not appear.
    engine::store().set("lastPlayer", "somebody");
    QDThirdPartyRecord::GetInstance()->SetThirdPartyUserInfo({.openid = "stored", .nickname = "somebody"});
    enterLobby();
    EXPECT_EQ(textOf("Text_UserInfo"), kPlayerName);
}

TEST_F(HostTest, AProfileIsProvedByASecretOfItsOwnThatOnlyTheOwnerCanRead) {
    enterLobby();
    const std::string secret = profileSecret();
    EXPECT_THAT(secret, testing::MatchesRegex("[0-9a-f]{32}"));
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(engine::files().writablePath("preferences.xml")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    const std::u16string name = QDTools::UTF8ToUnicode(kPlayerName);
    // Signing in from elsewhere with the same name and secret yields the same openid, so the
    // identity hangs on those two and not on the connection.
    EXPECT_EQ(test::Peer::openIdOf(*servers, name, secret),
              QDTools::UTF8ToUnicode(QDThirdPartyRecord::GetInstance()->GetThirdPartyUserInfo().openid));
    const test::ExpectedLog refusal("without its secret");
    EXPECT_FALSE(test::Peer::openIdOf(*servers, name, "another machine's"));
}

// The last player matches here, but no secret is stored for the name. The old record is therefore
// dropped, and signing in anew leaves a secret behind.
TEST_F(HostTest, AStoredSignInOlderThanTheSecretIsForgotten) {
    engine::store().set("lastPlayer", kPlayerName);
    QDThirdPartyRecord::GetInstance()->SetThirdPartyUserInfo({.openid = "derived", .nickname = "old"});
    enterLobby();
    EXPECT_EQ(textOf("Text_UserInfo"), kPlayerName);
    EXPECT_FALSE(profileSecret().empty());
}

TEST_F(HostTest, SigningInLogsNoSecret) {
    enterLobby();
    const protocol::Settings& settings = protocol::settings();
    for (const std::string& line : test::logLines()) {
        for (const std::string& secret :
             {settings.textureKey, settings.otherHostPermissionKey, settings.defaultHostPermissionKey,
              settings.appId, settings.appSecret, settings.signKey, settings.temporaryPassword,
              profileSecret(), QDThirdPartyRecord::GetInstance()->GetThirdPartyUserInfo().openid}) {
            // An empty string is found in every line, so this also fails if one of the values was
            // never set.
            EXPECT_THAT(line, Not(HasSubstr(secret)));
        }
    }
}

TEST_F(HostTest, ASharedLinkIsPrintedAndAnnounced) {
    enterLobby();
    EXPECT_TRUE(phone().ShareUrl(kPlatformWeChat, kShareToChat, "http://host/?roomNum=123456", "", ""));
    step();
    EXPECT_EQ(console.str(), "http://host/?roomNum=123456\n");
    EXPECT_TRUE(showsText("剪贴板"));
    screenshot("shared-link");
    // Below the top bar, whose room number, clock and menu it would cover.
    const engine::Rect note = shown("Note")->screenBox();
    // Heights grow upwards from the bottom of the stage, so staying under the bar means a top
    // below the stage's height less 60.
    EXPECT_LT(note.top(), engine::stage().designSize().height - 60);
    // The note goes away by itself within 3 seconds. The wait before the next share likewise keeps
    // an earlier note from being the one measured.
    advance(3);
    EXPECT_FALSE(showsText("剪贴板"));

    EXPECT_TRUE(phone().ShareImage(kPlatformWeChat, kShareToChat,
                                   "/home/someone/.local/share/fellmoore/kest_screen_shoot_1798612345.jpg",
                                   "", ""));
    step();
    EXPECT_TRUE(
        showsText("截图已保存：/home/someone/.local/share/fellmoore/kest_screen_shoot_1798612345.jpg"));
    screenshot("saved-picture");

    // A path longer than the screen is wide still shows whole.
    advance(3);
    // 225 characters without a space, so wrapping between words could not make it fit.
    const std::string deep = "/home/someone/" + std::string(200, 'd') + "/kest_2.jpg";
    EXPECT_TRUE(phone().ShareImage(kPlatformWeChat, kShareToChat, deep, "", ""));
    step();
    ASSERT_TRUE(showsText(deep));
    const engine::Rect whole = shown("Note")->screenBox();
    EXPECT_GE(whole.x, 0);
    EXPECT_LE(whole.right(), engine::stage().designSize().width);
}

} // namespace
} // namespace desktop
