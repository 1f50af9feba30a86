#include "Classes/Global/GlobalOption.h"
#include "Classes/ThirdParty/DownLoadApp.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "Classes/ThirdParty/ThirdPartyManager.h"
#include "Classes/ThirdParty/platform/Android/JavaLayer.h"
#include "core/ui/QDDictionary.h"
#include "engine/Bridge.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "protocol/Web.h"
#include "tests/support/platform/WebTest.h"

#include <gmock/gmock.h>

using JavaLayer::kManagerClass;
using test::Lines;

namespace {

struct Phone : test::WebTest {
    Phone() {
        CGlobalOption::GetInstance()->SetLogonAddress(test::loopbackAddress());
        engine::Bridge& bridge = engine::bridge();
        bridge.define(kManagerClass, "InitThirdPartySDK", [](int, std::string, std::string) { return true; });
        bridge.define(kManagerClass, "ThirdPartyLogin", [this](int) {
            ++authorisations;
            std::jthread(Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventThirdPartyCode, "hush&code=x")
                .join();
            return true;
        });
        bridge.define(kManagerClass, "StartRecord", [](std::string) { return true; });
        bridge.define(kManagerClass, "StopRecord", [] { return true; });
        bridge.define(kManagerClass, "PlayRecord", [](std::string, int) { return true; });
        phone.InitThirdPartySDK(kPlatformWeChat, "wxapp", "hush-secret");

        answer(
            protocol::kAccessTokenPath,
            R"({"access_token": "hush+a", "refresh_token": "hush-r", "openid": "id", "expires_in": 7200})");
        answer(protocol::kUserInfoPath, R"({"openid": "id", "nickname": "阿青", "sex": 2, "city": 5})");
    }

    bool signIn() {
        return phone.ThirdPartyLogin(kPlatformWeChat, *scene, [this](const tagThirdPartyUserInfo& profile) {
            heard.push_back(profile.nickname);
        });
    }

    ThirdPartyManager& phone = *ThirdPartyManager::GetInstance();
    QDThirdPartyRecord& record = *QDThirdPartyRecord::GetInstance();
    engine::Ref<engine::Node> scene = engine::create<engine::Node>();
    int authorisations = 0;
    Lines heard;
};

TEST_F(Phone, SigningInExchangesTheCodeAndKeepsTheProfileButNoSecret) {
    EXPECT_TRUE(signIn());
    settle();
    EXPECT_EQ(heard, Lines{"阿青"});
    const auto requests = takeRequests();
    EXPECT_EQ(requests.at(0).params, (httplib::Params{{"appid", "wxapp"},
                                                      {"secret", "hush-secret"},
                                                      {"code", "hush&code=x"},
                                                      {"grant_type", "authorization_code"}}));
    EXPECT_EQ(requests.at(1).params, (httplib::Params{{"access_token", "hush+a"}, {"openid", "id"}}));

    const tagThirdPartyUserInfo profile = record.GetThirdPartyUserInfo();
    EXPECT_EQ(profile.sex, 2);
    record.LoadThirdPartyUserInfo();
    EXPECT_EQ(record.GetThirdPartyUserInfo(), profile);
    EXPECT_EQ(record.GetExpiresTime(), 7200);

    Lines written = test::logLines();
    written.push_back(engine::files().readText(engine::files().writablePath("preferences.xml")).value());
    EXPECT_THAT(written.back(), testing::HasSubstr("阿青"));
    EXPECT_THAT(written, testing::Each(testing::Not(testing::HasSubstr("hush"))));
}

TEST_F(Phone, AStoredProfileSignsInAtOnceUntilItIsCleared) {
    record.SetThirdPartyUserInfo({.openid = "id", .nickname = "stored"});
    EXPECT_TRUE(signIn());
    EXPECT_EQ(heard, Lines{"stored"});
    EXPECT_EQ(authorisations, 0);

    record.ClearThirdPartyUserInfo();
    record.LoadThirdPartyUserInfo();
    EXPECT_TRUE(phone.IsNeedAuthority(kPlatformWeChat));
}

// Forgotten as the game starts, the profile is written with the settings' next flush, which a later run
// reads.
TEST_F(Phone, AForgottenProfileIsWrittenWithTheNextFlush) {
    record.SetThirdPartyUserInfo({.openid = "id", .nickname = "stored"});
    const std::string file = engine::files().writablePath("preferences.xml");
    record.ForgetThirdPartyUserInfo();
    EXPECT_THAT(engine::files().readText(file).value(), testing::HasSubstr("stored"));
    record.LoadThirdPartyUserInfo();
    EXPECT_TRUE(phone.IsNeedAuthority(kPlatformWeChat));

    ASSERT_TRUE(engine::store().flush());
    EXPECT_THAT(engine::files().readText(file).value(), testing::Not(testing::HasSubstr("stored")));
}

TEST_F(Phone, ASignInThatGoesWrongCallsNobodyAndIsToldToThePlayerAndARefusedCodeIsReplacedOnce) {
    const std::vector<std::tuple<std::string, std::string, int, int, std::string>> cases{
        {protocol::kUserInfoPath, R"({"openid": 7, "nickname": "x"})", 200, 1, "@SignInFailed"},
        {protocol::kUserInfoPath, "<html>", 200, 1, "@SignInFailed"},
        {protocol::kUserInfoPath, R"({"openid": "id")", 200, 1, "@SignInFailed"},
        {protocol::kAccessTokenPath, "", 500, 1, "@SignInFailed"},
        {protocol::kAccessTokenPath, R"({"errcode": 40029})", 200, 2, "@SignInRefused"},
        {protocol::kAccessTokenPath, R"({"access_token": null})", 200, 2, "@SignInRefused"}};
    for (const auto& [path, body, status, asked, box] : cases) {
        answer(path, body, status);
        signIn();
        settle();
        EXPECT_EQ(std::exchange(authorisations, 0), asked) << body;
        EXPECT_EQ(takeMessageBoxes(), Lines{lookUp(box)}) << body;
    }
    EXPECT_EQ(heard, Lines{});
    EXPECT_TRUE(phone.IsNeedAuthority(kPlatformWeChat));
}

TEST_F(Phone, ASignInThatTheServiceRefusesIsToldToThePlayer) {
    const auto refusal = [](std::string_view reason) {
        return fmt::format(R"({{"success": false, "msg": "{}"}})", reason);
    };
    const std::vector<std::tuple<std::string, int, Lines>> cases{
        {refusal(protocol::kRefusedProfileOfAnother), 403, {lookUp("@SignInNameTaken")}},
        {refusal(protocol::kRefusedTooManyProfiles), 403, {lookUp("@SignInTooManyProfiles")}},
        {refusal("wrong application id or secret"), 403, {lookUp("@SignInRefused")}},
        {"<html>", 403, {lookUp("@SignInRefused")}},
        {refusal("busy"), 503, {lookUp("@SignInFailed")}}};
    for (const auto& [body, status, boxes] : cases) {
        answer(protocol::kAccessTokenPath, body, status);
        signIn();
        settle();
        EXPECT_EQ(takeMessageBoxes(), boxes) << body;
    }
    EXPECT_EQ(heard, Lines{});
}

TEST_F(Phone, ARefreshedTokenFetchesTheProfileAgain) {
    signIn();
    settle();
    takeRequests();
    answer(protocol::kRefreshTokenPath,
           R"({"access_token": "new", "refresh_token": "next", "openid": "id"})");
    phone.OnRequestHttpRefreshAccessToken(record.GetRefreshTaken());
    settle();
    const auto requests = takeRequests();
    EXPECT_EQ(
        requests.at(0).params,
        (httplib::Params{{"appid", "wxapp"}, {"grant_type", "refresh_token"}, {"refresh_token", "hush-r"}}));
    EXPECT_EQ(requests.at(1).get_param_value("access_token"), "new");
    EXPECT_EQ(record.GetRefreshTaken(), "next");
}

TEST_F(Phone, APaymentsResultReachesThePayer) {
    engine::bridge().define(kManagerClass, "UserPay", [](int, std::string order) {
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventPlayFinish(std::stoi(order));
        return true;
    });
    EXPECT_TRUE(phone.UserPay(kPlatformWeChat, "-2", *scene,
                              [&](int code) { heard.push_back(std::to_string(code)); }));
    step();
    EXPECT_EQ(heard, Lines{"-2"});
}

TEST_F(Phone, ReportsFromAnotherThreadReachTheirOwnerOnTheMainThreadWhileItExists) {
    signIn();
    phone.StartRecord("clip", *scene, [&](const std::string& reason) { heard.push_back(reason); });
    phone.StopRecord(*scene, [&] { heard.emplace_back("recorded"); });
    phone.PlayRecord(
        "clip", 3, *scene,
        [&](const std::string& path, int tag) { heard.push_back(path + std::to_string(tag)); },
        [&](const std::string&, int, const std::string& reason) { heard.push_back(reason); });
    const auto reportEverything = [] {
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventRecordFailed("no microphone");
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventFinishRecord();
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventFinishPlayRecord("clip", 3);
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventPlayVoiceFailed("clip", 3, "damaged");
    };
    std::jthread(reportEverything).join();
    EXPECT_EQ(heard, Lines{});
    step();
    EXPECT_EQ(std::exchange(heard, {}), (Lines{"no microphone", "recorded", "clip3", "damaged"}));

    reportEverything();
    scene.reset();
    settle();
    EXPECT_EQ(heard, Lines{});
}

TEST_F(Phone, AMissingMethodIsLoggedAndAnotherPlatformIsNotEvenTried) {
    const test::ExpectedLog missing("error to get methodInfo");
    EXPECT_FALSE(phone.IsThirdAppInstalled(2));
    EXPECT_FALSE(phone.VibratorDevice());
    EXPECT_EQ(phone.GetBatterLevel(), 1);
    EXPECT_EQ(missing.count(), 2);
}

TEST_F(Phone, OnlyAWebAddressIsPassedOnAsAnUpdate) {
    engine::bridge().define(JavaLayer::kActivityClass, "DownLoadApp", [this](std::string address) {
        heard.push_back(address);
        return true;
    });
    for (const auto address : {"file:///bin/sh", "-http://x", "", "https://x/new"}) {
        DownLoadApp(address);
    }
    EXPECT_EQ(heard, Lines{"https://x/new"});
}

} // namespace
