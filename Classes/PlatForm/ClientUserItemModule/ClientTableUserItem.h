/*
 * Wraps the record of one table user: writers replace or edit it through GetUserInfo, and the
 * getters read it directly, so they show a change at once.
 */
#pragma once

#include "Classes/PlatForm/IUnknownEx.h"
#include "protocol/Frame.h"
#include "protocol/Room.h"

/// A user of the player's own table. The statuses are those of protocol/Room.h.
class CClientTableUserItem final : public IUnknownEx {
public:
    // Points into the item itself, so it is valid only as long as the item is, and writing through
    // it notifies nobody.
    protocol::tagTableUserInfo* GetUserInfo() { return &m_info; }
    const protocol::tagTableUserInfo* GetUserInfo() const { return &m_info; }

    u8 GetGender() const { return m_info.gender; }
    u32 GetUserID() const { return m_info.userId; }
    u32 GetGameID() const { return m_info.gameId; }
    const std::u16string& GetNickName() const { return m_info.nickname; }
    const std::string& GetUserIconUrl() const { return m_info.iconUrl; }
    u32 GetUserMedal() const { return m_info.medal; }
    u16 GetTableID() const { return m_info.table; }
    u16 GetChairID() const { return m_info.chair; }
    u8 GetUserStatus() const { return m_info.status; }
    i64 GetUserScore() const { return m_info.score; }
    // Goes by the record's current status, which an update can change without moving the item
    // within its Seating.
    bool IsLookingOn() const { return m_info.status == protocol::kUserLookingOn; }

private:
    protocol::tagTableUserInfo m_info;
};

using IClientTableUserItem = CClientTableUserItem;
