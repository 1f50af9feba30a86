#include "Classes/Global/GlobalData.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "Classes/ThirdParty/ThirdPartyManager.h"
#include "desktop/Invitation.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "protocol/Table.h"
#include "tests/support/client/ClientTest.h"

#include <gmock/gmock.h>

#include <numeric>

namespace desktop {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST(Invitation, IsSixDigitsOrALinkThatHoldsThem) {
    EXPECT_EQ(invitedRoom("012345"), "012345");
    EXPECT_EQ(invitedRoom("http://host/share?roomNum=654321&GameType=fellmoore"), "654321");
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
    EXPECT_LE(clip.size(), 12999u);

    const auto heard = decodeClip(clip);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->size(), kLongestClip * kVoiceRate);
    const double loudness = std::accumulate(heard->begin(), heard->end(), 0.0,
                                            [](double sum, i16 sample) { return sum + std::abs(sample); });
    EXPECT_NEAR(loudness / static_cast<double>(heard->size()), 5100, 1500);

    clip.pop_back();
    EXPECT_FALSE(decodeClip(clip));
    EXPECT_FALSE(decodeClip(Bytes(64, 'x')));
}

class HostTest : public test::ClientTest, protected engine::Tracked {
protected:
    static ThirdPartyManager& phone() { return *ThirdPartyManager::GetInstance(); }
};

TEST_F(HostTest, RecordsAndPlaysAClip) {
    launch();
    const std::string path = engine::files().writablePath("clip.v");
    std::vector<std::string> events;
    const auto note = [&events](const char* event) {
        return [&events, event](auto&&...) { events.emplace_back(event); };
    };

    ASSERT_TRUE(phone().StartRecord(path, *this, note("not recorded")));
    advance(2);
    ASSERT_TRUE(phone().StopRecord(*this, note("recorded")));
    EXPECT_FALSE(phone().StopRecord(*this, note("recorded")));
    ASSERT_TRUE(phone().PlayRecord(path, 1, *this, note("played"), note("not played")));
    advance(1.9);
    EXPECT_THAT(events, ElementsAre("recorded"));
    advance(0.5);
    ASSERT_TRUE(phone().PlayRecord(path + "x", 1, *this, note("played"), note("not played")));
    step();
    EXPECT_THAT(events, ElementsAre("recorded", "played", "not played"));
    EXPECT_EQ(headset->clipsPlayed, 1);

    headset->hasMicrophone = false;
    EXPECT_FALSE(phone().StartRecord(path, *this, note("not recorded")));
}

TEST_F(HostTest, AnotherPlayerIsNotSignedInWithTheStoredProfile) {
    engine::store().set("lastPlayer", "somebody");
    QDThirdPartyRecord::GetInstance()->SetThirdPartyUserInfo({.openid = "stored", .nickname = "somebody"});
    enterLobby();
    EXPECT_EQ(textOf("Text_UserInfo"), kPlayerName);
}

TEST_F(HostTest, SigningInLogsNoSecret) {
    enterLobby();
    const protocol::Settings& settings = protocol::settings();
    for (const std::string& line : test::logLines()) {
        for (const std::string& secret :
             {settings.textureKey, settings.otherHostPermissionKey, settings.defaultHostPermissionKey,
              settings.appId, settings.appSecret, settings.signKey, settings.temporaryPassword}) {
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
}

} // namespace
} // namespace desktop
