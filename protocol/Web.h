#pragma once

#include <string>
#include <string_view>

/// The web service and the sign-in API.
namespace protocol {

inline constexpr auto kFormPath = "/MobileService/Service.aspx";
inline constexpr auto kSoapPath = "/WS/WSPay.asmx";
inline constexpr auto kNoticePath = "/sysnotice.aspx";

// The methods of a form post.
inline constexpr auto kQueryRooms = "QueryUserChengJi";
inline constexpr auto kQueryHands = "QueryUserRecords";
inline constexpr auto kQueryRecording = "QueryHistoryVideo";
inline constexpr auto kQueryRankList = "QueryRankList";

enum class RankPeriod { Today = 0, Week = 1, Month = 2 };

inline constexpr auto kSoapOperation = "GetWay";
inline constexpr auto kSoapPublicFunction = "QDPublicFunction";
inline constexpr auto kSoapGetContact = "GetContact";

// The local sign-in API takes as the authorisation code the name of a profile, in UTF-8, then a colon and the
// secret by which the machine that made the profile proves it.
inline constexpr char kProfileSecretMark = ':';
inline constexpr auto kAccessTokenPath = "/sns/oauth2/access_token";
inline constexpr auto kRefreshTokenPath = "/sns/oauth2/refresh_token";
inline constexpr auto kUserInfoPath = "/sns/userinfo";
// How the sign-in API words two of its refusals (status 403, member "msg"), which the player can mend.
inline constexpr std::string_view kRefusedProfileOfAnother = "the profile is another machine's";
inline constexpr std::string_view kRefusedTooManyProfiles = "too many new profiles";

/// The body of a form post with its signature. `param` is JSON; nothing in the body is escaped.
std::string signedForm(std::string_view method, std::string_view param, std::string_view signKey);

std::string soapSignature(std::string_view method, std::string_view param, std::string_view signKey);

} // namespace protocol
