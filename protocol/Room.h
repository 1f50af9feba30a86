/*
 * Defines the command numbers and message bodies exchanged with a game server. A main number
 * selects a group and a sub number the message within it, and the body's fields function gives the
 * order of its values on the wire for both reading and writing. Users' status and score are
 * separate structs, shared by the message that introduces a user and the ones that update it.
 * Reordering members inside a fields call therefore changes the protocol, while reordering
 * declarations does not.
 */
#pragma once

#include "protocol/Logon.h"

/// A game server before the table: logging on, the configuration, its users, creating and joining rooms.
namespace protocol {

inline constexpr u16 kMainRoomLogon = 1;
inline constexpr u16 kSubRoomLogon = 2;
// Sub numbers are unique only within their main number: 100 is also kSubUserEnter under kMainUser,
// so handlers must compare both.
inline constexpr u16 kSubRoomLogonSuccess = 100;
inline constexpr u16 kSubRoomLogonFailure = 101;  ///< A ServerText.
inline constexpr u16 kSubRoomLogonFinished = 102; ///< No body.

inline constexpr u16 kMainConfig = 2;
inline constexpr u16 kSubTableConfig = 101;
inline constexpr u16 kSubConfigFinished = 103; ///< No body.
inline constexpr u16 kSubUserRight = 104;      ///< Not read.

inline constexpr u16 kMainUser = 3;
inline constexpr u16 kSubUserRule = 1;
inline constexpr u16 kSubSitDown = 3;
inline constexpr u16 kSubStandUp = 4;
inline constexpr u16 kSubUserWaiting = 12; ///< Not read.
inline constexpr u16 kSubUserEnter = 100;
inline constexpr u16 kSubUserScore = 101;
inline constexpr u16 kSubUserStatus = 102;
inline constexpr u16 kSubRequestFailure = 103; ///< A ServerText.
inline constexpr u16 kSubUserTalk = 201;       ///< Not read.
inline constexpr u16 kSubCreateGameRoom = 500;
inline constexpr u16 kSubJoinGameRoom = 501;
inline constexpr u16 kSubCreateResult = 502;
inline constexpr u16 kSubJoinResult = 503;

inline constexpr u16 kMainStatus = 4; ///< Not read.

// A user's status.
inline constexpr u8 kUserGone = 0;
inline constexpr u8 kUserFree = 1;
inline constexpr u8 kUserSeated = 2;
inline constexpr u8 kUserReady = 3;
inline constexpr u8 kUserLookingOn = 4;
inline constexpr u8 kUserPlaying = 5;
inline constexpr u8 kUserOffline = 6;

// The kinds of extension block that follow a UserEnter.
inline constexpr u16 kBlockNickname = 10;
inline constexpr u16 kBlockGroupName = 11;
inline constexpr u16 kBlockUnderWrite = 12;
inline constexpr u16 kBlockAvatarUrl = 13;
inline constexpr u16 kBlockIpAddress = 14;

struct RoomLogon {
    u16 moduleId = 20201;
    u8 device = kDeviceType;
    u16 pageSize = 60;
    u32 userId = 0;
    // The field has 33 units, 32 hexadecimal digits and the terminator, and so takes 66 bytes.
    std::u16string password; ///< The MD5 digest of the temporary password, which is empty for a guest.

    void fields(auto& io) {
        io(moduleId, skip(4), device, skip(2), pageSize, userId, fixedText(password, kDigestUnits),
           skip(146));
    }
};

struct RoomLogonSuccess {
    // Carries no values, yet the 8 bytes still belong to the body and must be stepped over.
    void fields(auto& io) { io(skip(8)); }
};

struct TableConfig {
    u16 tableCount = 0;
    u16 chairCount = 0;
    u16 serverType = 0;
    u32 serverRule = 0;
    void fields(auto& io) { io(tableCount, chairCount, serverType, serverRule); }
};

// Embedded in UserEnter and UserScore, so a change to its layout alters both. Its three 8-byte and
// seven 4-byte values add up to 52 bytes.
struct tagUserScore {
    i64 score = 0;
    i64 grade = 0;
    i64 insure = 0;
    u32 winCount = 0;
    u32 lostCount = 0;
    u32 drawCount = 0;
    u32 fleeCount = 0;
    u32 medal = 0;
    u32 experience = 0;
    u32 loveliness = 0;

    void fields(auto& io) {
        io(score, grade, insure, winCount, lostCount, drawCount, fleeCount, medal, experience, loveliness);
    }
};

// The defaults describe a user who is gone and has no table or chair. The chair is not checked
// against the table's size here, since kNoChair is a legal value; test it before using it as an
// index.
struct tagUserStatus {
    u16 table = kNoTable;
    u16 chair = kNoChair;
    u8 status = kUserGone;
    void fields(auto& io) { io(table, chair, status); }
};

struct UserEnter {
    u32 gameId = 0;
    u32 userId = 0;
    u32 groupId = 0;
    u16 faceId = 0;
    u32 customFaceId = 0;
    u8 gender = 0;
    u8 memberOrder = 0;
    u8 masterOrder = 0;
    tagUserStatus status;
    tagUserScore score;
    // Kept as raw bytes, to be walked with CRecvPacketHelper; the kBlock constants are the kinds
    // to expect.
    Bytes blocks;

    void fields(auto& io) {
        // The blocks take all that remains of the message, so they must stay last.
        io(gameId, userId, groupId, faceId, customFaceId, gender, memberOrder, masterOrder, status, score,
           listToEnd(blocks));
    }
};

/// Read with decodeHead.
struct UserScore {
    u32 userId = 0;
    tagUserScore score;
    void fields(auto& io) { io(userId, score); }
};

struct UserStatus {
    u32 userId = 0;
    tagUserStatus status;
    void fields(auto& io) { io(userId, status); }
};

/// Sent only by a player who has unticked the same-address option.
struct UserRule {
    u8 mask = 1;
    void fields(auto& io) { io(mask, skip(12)); }
};

struct SitDown {
    u16 table = 0;
    u16 chair = 0;
    std::u16string password;
    // A password longer than 32 units is cut to leave room for the terminator.
    void fields(auto& io) { io(table, chair, fixedText(password, kDigestUnits)); }
};

struct StandUp {
    u16 table = 0;
    u16 chair = 0;
    bool force = true;
    void fields(auto& io) { io(table, chair, force); }
};

struct CreateGameRoom {
    // The number handed out by the create-room server in answer to a ReserveRoom.
    u32 roomNumber = 0;
    u16 innings = 0;
    u32 rules = 0;
    void fields(auto& io) { io(roomNumber, innings, rules); }
};

struct JoinGameRoom {
    u32 roomNumber = 0;
    void fields(auto& io) { io(roomNumber); }
};

// The values travel as they are, in 32 bits. JoinOutcome has no 2, so its numbers must stay
// explicit.
enum class CreateOutcome : u32 { Created = 0, NoFreeTable = 1, TooFewCards = 2 };
enum class JoinOutcome : u32 { Joined = 0, NoSuchRoom = 1, RoomFull = 3 };

template <typename Outcome>
struct RoomResult {
    u32 roomNumber = 0;
    // Starts as 0, which means success in both enumerations, so a refusal has to be set
    // explicitly.
    Outcome outcome{};
    void fields(auto& io) { io(roomNumber, outcome); }
};
using CreateResult = RoomResult<CreateOutcome>;
using JoinResult = RoomResult<JoinOutcome>;

} // namespace protocol
