#pragma once

#include "Classes/PlatForm/ClientUserItemModule/ClientTableUserItem.h"
#include "Classes/PlatForm/ClientUserItemModule/Seating.h"

/// The users of the player's own table.
class CTableUserManager {
public:
    /// Null for a chair that does not exist.
    IClientTableUserItem* ActiveUserItem(const protocol::tagTableUserInfo& info);
    bool DeleteUserItem(IClientTableUserItem* item);
    void ResetUserItem() { m_seating.RemoveAll(); }

    bool UpdateUserItemScore(IClientTableUserItem* item, int score);

    /// The item stays in its slot, whatever chair the record names.
    bool UpdateUserItemInfo(IClientTableUserItem* item, const protocol::tagTableUserInfo& info);

    IClientTableUserItem* GetTableUserItem(u16 chair) const { return m_seating.AtChair(chair); }
    IClientTableUserItem* EnumLookonUserItem(u16 index) const { return m_seating.LookOn(index); }
    IClientTableUserItem* SearchUserByUserID(u32 userId) const {
        return m_seating.Find(&IClientTableUserItem::GetUserID, userId);
    }

private:
    Seating<CClientTableUserItem> m_seating;
};
