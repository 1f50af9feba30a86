#pragma once

#include "protocol/Fields.h"
#include "protocol/GameKinds.h"

/// The game frame's messages: who sits at the table and in what state the game is.
namespace protocol {

inline constexpr u16 kMainFrame = 100;

inline constexpr u16 kSubClientOption = 1;
inline constexpr u16 kSubUserReady = 2;     ///< No body.
inline constexpr u16 kSubDismissGame = 301; ///< No body.

inline constexpr u16 kSubFrameChat = 10; ///< Not read.
inline constexpr u16 kSubGameStatus = 100;
inline constexpr u16 kSubGameScene = 101; ///< The snapshot; its layout is the game's.
inline constexpr u16 kSubSystemNews = 200;
inline constexpr u16 kSubTableUserEnter = 250;
inline constexpr u16 kSubTableUserStatus = 251;
inline constexpr u16 kSubTableUserLeave = 252;
inline constexpr u16 kSubCustomScore = 300;
inline constexpr u16 kSubFrameNotice = 302; ///< Not read.
inline constexpr u16 kSubRoomMessage = 303;
inline constexpr u16 kSubCardsSpent = 304;
inline constexpr u16 kSubCardsGained = 305;

struct ClientOption {
    bool allowLookOn = false;
    void fields(auto& io) { io(allowLookOn, skip(8)); }
};

struct GameStatus {
    u8 status = 0;
    bool allowLookOn = false;
    void fields(auto& io) { io(status, allowLookOn); }
};

struct SystemNews {
    u16 type = 0;
    std::u16string text;

    template <typename Io>
    void fields(Io& io) {
        auto units = static_cast<u16>(text.size() + 1);
        io(type, units);
        if constexpr (Io::kReading) {
            io.require(io.remaining() == units * sizeof(char16_t));
        }
        io(textToEnd(text));
    }
};

/// The body of kSubTableUserEnter; read with decodeHead.
struct tagTableUserInfo {
    u32 userId = 0;
    u32 gameId = 0;
    std::u16string nickname;
    std::string iconUrl;
    u32 ipAddress = 0;
    u8 gender = 0;
    u16 table = 0;
    u16 chair = 0;
    u8 status = 0;
    i64 score = 0;
    u32 medal = 0;

    void fields(auto& io) {
        io(userId, gameId, fixedText(nickname, kNicknameUnits), fixedText(iconUrl, kAvatarUrlSize), ipAddress,
           gender, table, chair, status, score, medal);
    }
};

/// The body of kSubTableUserStatus and of kSubTableUserLeave.
struct TableUserStatus {
    u32 userId = 0;
    u16 chair = 0;
    u8 status = 0;
    void fields(auto& io) { io(userId, chair, status, skip(1)); }
};

/// A seat's total in this room.
struct CustomScore {
    u16 chair = 0;
    i32 score = 0;
    void fields(auto& io) { io(chair, score); }
};

struct RoomMessage {
    bool leave = false;
    std::u16string text;
    void fields(auto& io) { io(leave, textToEnd(text)); }
};

/// The body of kSubCardsSpent and of kSubCardsGained.
struct RoomCards {
    u16 count = 0;
    void fields(auto& io) { io(count); }
};

} // namespace protocol
