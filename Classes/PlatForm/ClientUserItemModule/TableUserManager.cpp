/*
 * Keeps the records of the table's users in step with the items that m_seating hands out and takes
 * back.
 */
#include "Classes/PlatForm/ClientUserItemModule/TableUserManager.h"

IClientTableUserItem* CTableUserManager::ActiveUserItem(const protocol::tagTableUserInfo& info) {
    IClientTableUserItem* const item = m_seating.Add(info.chair, info.status);
    // Without an item nothing is stored, and the caller receives the null.
    if (item) {
        *item->GetUserInfo() = info;
    }
    return item;
}

bool CTableUserManager::DeleteUserItem(IClientTableUserItem* item) {
    // Removal comes first, so an item that is not seated keeps its record. Blanking it afterwards
    // stops FindStored from matching the departed user in the pool.
    return m_seating.Remove(item) && UpdateUserItemInfo(item, {});
}

bool CTableUserManager::UpdateUserItemScore(IClientTableUserItem* item, int score) {
    QD_CHECK(item, false);
    item->GetUserInfo()->score = score;
    return true;
}

bool CTableUserManager::UpdateUserItemInfo(IClientTableUserItem* item,
                                           const protocol::tagTableUserInfo& info) {
    QD_CHECK(item, false);
    *item->GetUserInfo() = info;
    return true;
}
