#pragma once

#include "Classes/Global/ThirdPartyUserInfo.h"
#include "QDCore/QDSingleton.h"

#include <array>

struct ProfileText {
    const char* name;
    std::string tagThirdPartyUserInfo::*member;
};

// A profile's members have the same names in WeChat's reply and in the key-value store.
inline constexpr auto kProfileSex = "sex";
inline constexpr auto kProfileTexts = std::to_array<ProfileText>({
    {"openid", &tagThirdPartyUserInfo::openid},
    {"nickname", &tagThirdPartyUserInfo::nickname},
    {"province", &tagThirdPartyUserInfo::province},
    {"city", &tagThirdPartyUserInfo::city},
    {"country", &tagThirdPartyUserInfo::country},
    {"headimgurl", &tagThirdPartyUserInfo::headimgurl},
    {"unionid", &tagThirdPartyUserInfo::unionid},
});

/// The WeChat profile, kept from one run to the next so that the player need not be asked again.
class QDThirdPartyRecord : public QDSingleton<QDThirdPartyRecord> {
public:
    void LoadThirdPartyUserInfo();
    void SaveToFile();

    /// Both save at once.
    void SetThirdPartyUserInfo(tagThirdPartyUserInfo profile);
    void ClearThirdPartyUserInfo();
    /// As `ClearThirdPartyUserInfo`, but the store is written with its next flush, which it waits for.
    void ForgetThirdPartyUserInfo();

    const tagThirdPartyUserInfo& GetThirdPartyUserInfo() const { return m_profile; }

    /// No later run needs the tokens, so they stay in memory and their keys are stored empty.
    void SetTaken(std::string token);
    void SetRefreshTaken(std::string token);
    const std::string& GetRefreshTaken() const { return m_refreshToken; }

    void SetTakenTime(Seconds sinceEpoch);
    Seconds GetTakenTime() const;
    void SetExpiresTime(int seconds);
    int GetExpiresTime() const;

private:
    void StoreProfile() const;

    tagThirdPartyUserInfo m_profile;
    std::string m_accessToken;
    std::string m_refreshToken;
};
