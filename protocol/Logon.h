#pragma once

#include "protocol/Fields.h"
#include "protocol/GameKinds.h"

/// The logon server: configuration, signing in, the list of game servers and the hall message.
namespace protocol {

inline constexpr u16 kLogonPort = 6300;

inline constexpr u16 kMainLogon = 100;
inline constexpr u16 kSubLogonWeChat = 3;
inline constexpr u16 kSubLogonGuest = 5;
inline constexpr u16 kSubConfiguration = 7; ///< The query and its answer.
inline constexpr u16 kSubLogonSuccess = 100;
inline constexpr u16 kSubLogonFailure = 101; ///< A ServerText.

inline constexpr u16 kMainServerList = 101;
inline constexpr u16 kSubServerList = 101; ///< The query and its answers.
inline constexpr u16 kSubServerListFinished = 200;

inline constexpr u16 kMainHall = 110;
inline constexpr u16 kSubHallMessage = 100; ///< Asked without a body, answered with a ServerText.

inline constexpr u16 kMainCustomRecord = 120;
inline constexpr u16 kSubCustomRecord = 1;
inline constexpr u16 kSubCustomRecordItem = 2;
inline constexpr u16 kSubCustomRecordVideo = 3;

inline constexpr u16 kMainRank = 3;
inline constexpr u16 kSubRankList = 411;

inline constexpr u8 kDeviceType = 16;
inline constexpr u32 kClientVersion = 11;

inline constexpr u8 kGenderWoman = 0;
inline constexpr u8 kGenderMan = 1;

/// The field of an MD5 digest in hexadecimal, or of an open id, in UTF-16 units with the terminator.
inline constexpr std::size_t kDigestUnits = 33;

// Bits of the logon model. A model of 0 allows guests only.
inline constexpr u32 kModelRankList = 0x1;
inline constexpr u32 kModelNotice = 0x2;

/// The code of a logon failure for a sign-in that the servers do not know, such as an open id that they did
/// not issue: the client's stored sign-in is of no further use. Every other refusal has the code 0.
inline constexpr u32 kUnknownSignIn = 1;

/// A text for the player: every server's refusals, and the hall message.
struct ServerText {
    u32 code = 0;
    std::u16string text;
    void fields(auto& io) { io(code, textToEnd(text)); }
};

struct ConfigurationQuery {
    u8 device = kDeviceType;
    u32 version = kClientVersion;
    void fields(auto& io) { io(device, version); }
};

/// Read with decodeHead.
struct Configuration {
    static constexpr std::size_t kAddressUnits = 128;

    bool updateRequired = false;
    std::u16string updateUrl;
    std::u16string shareUrl;
    std::u16string agentUrl;
    std::u16string webServiceUrl;
    std::u16string createRoomHost;
    u32 logonModel = 0;

    void fields(auto& io) {
        io(updateRequired);
        for (auto* address : {&updateUrl, &shareUrl, &agentUrl, &webServiceUrl, &createRoomHost}) {
            io(fixedText(*address, kAddressUnits));
        }
        io(logonModel);
    }
};

struct GuestLogon {
    u8 device = kDeviceType;
    void fields(auto& io) { io(skip(6), device); }
};

struct WeChatLogon {
    static constexpr std::size_t kNameUnits = 48;

    u8 device = kDeviceType;
    u8 gender = kGenderMan;
    u8 platform = 1;
    std::u16string openId;
    std::u16string nickname;
    std::string avatarUrl;

    void fields(auto& io) {
        io(skip(6), device, gender, platform, fixedText(openId, kDigestUnits),
           fixedText(nickname, kNameUnits), fixedText(avatarUrl, kAvatarUrlSize), skip(90));
    }
};

/// Read with decodeHead. The client keeps the custom face, experience, loveliness and medal without using
/// them.
struct LogonSuccess {
    u16 faceId = 0;
    u8 gender = 0;
    u32 customFaceId = 0;
    u32 userId = 0;
    u32 gameId = 0;
    u32 experience = 0;
    u32 loveliness = 0;
    std::u16string nickname;
    u32 medal = 0;
    i64 score = 0;
    i64 insureScore = 0;
    u32 roomCards = 0;
    u32 ipAddress = 0; ///< The address's first byte is the lowest.

    void fields(auto& io) {
        io(faceId, gender, customFaceId, userId, gameId, experience, loveliness,
           fixedText(nickname, kNicknameUnits), medal, score, insureScore, roomCards, ipAddress);
    }
};

struct ServerListQuery {
    static constexpr std::size_t kMaxKinds = 20;

    u16 count = 0;
    std::array<u16, kMaxKinds> kinds{};
    void fields(auto& io) { io(atMost(count, kMaxKinds), kinds); }
};

struct tagGameServer {
    static constexpr std::size_t kHostUnits = 64;

    u16 kind = 0;
    u16 sortId = 0;
    u16 port = 0;
    std::u16string host;
    void fields(auto& io) { io(kind, skip(2), sortId, skip(2), port, skip(22), fixedText(host, kHostUnits)); }
};

struct ServerList {
    std::vector<tagGameServer> servers;
    void fields(auto& io) { io(listToEnd(servers)); }
};

struct CustomRecordQuery {
    u32 userId = 0;
    void fields(auto& io) { io(userId); }
};

struct CustomRecordItemQuery {
    u32 userId = 0;
    i32 roomNumber = 0;
    std::u16string key;
    void fields(auto& io) { io(userId, roomNumber, fixedText(key, kDigestUnits)); }
};

struct CustomRecordVideoQuery {
    static constexpr std::size_t kKeyUnits = 30;

    std::u16string key;
    void fields(auto& io) { io(paddedText(key, kKeyUnits)); }
};

struct RankListQuery {
    u8 type = 0;
    u32 userId = 0;
    void fields(auto& io) { io(type, userId); }
};

} // namespace protocol
