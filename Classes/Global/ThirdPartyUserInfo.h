#pragma once

#include "QDCore/QDTypes.h"

#include <string>

/// A WeChat profile. The members are named as WeChat names them.
struct tagThirdPartyUserInfo {
    static constexpr int kFemale = 2;

    std::string openid;
    std::string nickname;
    int sex = 0;
    std::string province;
    std::string city;
    std::string country;
    std::string headimgurl;
    std::string unionid;
    Seconds lastAuthoritytime = 0; ///< Since the epoch.

    bool operator==(const tagThirdPartyUserInfo&) const = default;
};
