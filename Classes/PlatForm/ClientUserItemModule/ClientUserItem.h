/*
 * Holds what the client knows of one game server user: the record as the protocol lays it out, and
 * beside it values kept only on the client's side. The record is filled through
 * tagUserInfo::fields or the pointer from GetUserInfo, and most getters read straight from it.
 * Companion, note and match figures live outside it, so replacing the record leaves them
 * unchanged.
 */
#pragma once

#include "Classes/Global/PlayStatistics.h"
#include "Classes/PlatForm/IUnknownEx.h"
#include "protocol/Room.h"

struct tagUserInfo {
    u32 userId = 0;
    u32 gameId = 0; ///< The number that players see.
    u32 groupId = 0;
    std::u16string nickname;
    std::u16string groupName;
    std::u16string underWrite;
    std::string avatarUrl;
    u32 ipAddress = 0;
    u16 faceId = 0;
    u32 customFaceId = 0;
    u8 gender = 0;
    u8 memberOrder = 0;
    u8 masterOrder = 0;
    protocol::tagUserStatus place;
    protocol::tagUserScore score;

    // The order of the arguments is the layout of the data, so a field moved, added or resized
    // here shifts all that follow it. The skips stand for bytes that are passed over and count
    // towards that layout.
    void fields(auto& io) {
        using namespace protocol;
        // The three texts share one limit, kNicknameUnits, the signature text included.
        io(userId, gameId, groupId, fixedText(nickname, kNicknameUnits), fixedText(groupName, kNicknameUnits),
           fixedText(underWrite, kNicknameUnits), fixedText(avatarUrl, kAvatarUrlSize), ipAddress, faceId,
           customFaceId, gender, memberOrder, masterOrder, place.table, skip(2), place.chair, place.status,
           score, skip(29));
    }
};

struct tagUserAttrib {
    u8 companion = 0;
};

/// Copied whole and never interpreted.
using tagCustomFaceInfo = std::array<u8, 9220>;

/// A user of the game server.
class CClientUserItem final : public IUnknownEx, public PlayStatistics {
public:
    /// Higher for those whom a list shows first.
    u32 GetImportOrder() const;

    // This and the next two hand out pointers into the item for callers to write through; they
    // must not outlive it.
    tagUserInfo* GetUserInfo() { return &m_info; }
    tagCustomFaceInfo* GetCustomFaceInfo() { return &m_face; }
    u32* GetPropertyPackage() { return &m_propertyPackage; }

    u16 GetFaceID() const { return m_info.faceId; }
    u32 GetCustomID() const { return m_info.customFaceId; }
    u8 GetGender() const { return m_info.gender; }
    u32 GetUserID() const { return m_info.userId; }
    u32 GetGameID() const { return m_info.gameId; }
    u32 GetGroupID() const { return m_info.groupId; }
    const std::u16string& GetNickName() const { return m_info.nickname; }
    const std::u16string& GetGroupName() const { return m_info.groupName; }
    const std::u16string& GetUnderWrite() const { return m_info.underWrite; }
    u32 GetUserMedal() const { return m_info.score.medal; }
    u32 GetUserExperience() const { return m_info.score.experience; }
    u32 GetUserLoveLiness() const { return m_info.score.loveliness; }
    u8 GetMemberOrder() const { return m_info.memberOrder; }
    u8 GetMasterOrder() const { return m_info.masterOrder; }
    u16 GetTableID() const { return m_info.place.table; }
    u16 GetChairID() const { return m_info.place.chair; }
    u8 GetUserStatus() const { return m_info.place.status; }
    i64 GetUserScore() const { return m_info.score.score; }
    i64 GetUserGrade() const { return m_info.score.grade; }
    i64 GetUserInsure() const { return m_info.score.insure; }

    u8 GetUserCompanion() const { return m_companion; }
    // GetImportOrder treats the value 1 as a friend and gives other values no weight.
    void SetUserCompanion(u8 companion) { m_companion = companion; }
    const std::string& GetUserNoteInfo() const { return m_note; }
    void SetUserNoteInfo(const char* note);
    void SetMatchRank(u32 rank) { m_matchRank = rank; }
    u32 GetMatchRank() const { return m_matchRank; }
    void SetMatchNum(u32 count) { m_matchCount = count; }
    u32 GetMatchNum() const { return m_matchCount; }

private:
    // Supplies the PlayStatistics base with the counts from the current score, so its figures
    // follow the record.
    PlayCounts GetPlayCounts() const override;

    tagUserInfo m_info;
    // Held inside the item, so each one carries all 9220 bytes; the braces zero them at the start.
    tagCustomFaceInfo m_face{};
    u32 m_propertyPackage = 0;
    u8 m_companion = 0;
    std::string m_note;
    u32 m_matchRank = 1;
    u32 m_matchCount = 0;
};

using IClientUserItem = CClientUserItem;
