#include "Classes/PlatForm/ClientUserItemModule/UserManager.h"

bool UserManager::SetUserManagerSink(IUserManagerSink* sink) {
    if (sink) {
        m_sink = sink;
    }
    return sink != nullptr;
}

template <typename Old>
bool UserManager::ReportUpdate(IClientUserItem* item, const Old& old) {
    QD_CHECK(m_sink, true);
    m_sink->OnUserItemUpdate(item, old);
    return true;
}

bool UserManager::UpdateUserItemScore(IClientUserItem* item, const protocol::tagUserScore& score) {
    QD_CHECK(item, false);
    return ReportUpdate(item, std::exchange(item->GetUserInfo()->score, score));
}

bool UserManager::UpdateUserItemStatus(IClientUserItem* item, protocol::tagUserStatus place) {
    QD_CHECK(item, false);
    return ReportUpdate(item, std::exchange(item->GetUserInfo()->place, place));
}

bool UserManager::UpdateUserItemAttrib(IClientUserItem* item, tagUserAttrib attrib) {
    QD_CHECK(item, false);
    const tagUserAttrib old{item->GetUserCompanion()};
    item->SetUserCompanion(attrib.companion);
    return ReportUpdate(item, old);
}

bool UserManager::UpdateUserCustomFace(IClientUserItem* item, u32 customFaceId,
                                       const tagCustomFaceInfo& face) {
    QD_CHECK(item, false);
    item->GetUserInfo()->customFaceId = customFaceId;
    *item->GetCustomFaceInfo() = face;
    QD_CHECK(m_sink, true);
    m_sink->OnUserFaceUpdate(item);
    return true;
}

void UserManager::Activate(IClientUserItem& item, const tagUserInfo& info, const tagCustomFaceInfo& face) {
    item.SetUserCompanion(0);
    item.SetUserNoteInfo("");
    *item.GetUserInfo() = info;
    *item.GetCustomFaceInfo() = face;
    QD_CHECK(m_sink);
    m_sink->OnUserItemAcitve(&item);
}

void UserManager::Retire(IClientUserItem& item) {
    if (m_sink) {
        m_sink->OnUserItemDelete(&item);
    }
    item.SetUserCompanion(0);
    *item.GetUserInfo() = {};
}

void CPlazaUserManager::Release() {
    m_byUserId.clear();
    for (IClientUserItem* item : std::exchange(m_active, {})) {
        m_UserItemStorage.Return(item);
    }
}

IClientUserItem* CPlazaUserManager::ActiveUserItem(const tagUserInfo& info, const tagCustomFaceInfo& face) {
    IClientUserItem* const item = m_active.emplace_back(m_UserItemStorage.Take());
    m_byUserId.try_emplace(info.userId, item);
    Activate(*item, info, face);
    return item;
}

bool CPlazaUserManager::DeleteUserItem(IClientUserItem* item) {
    QD_CHECK(std::erase(m_active, item) > 0, false);
    const u32 userId = item->GetUserID();
    if (const auto indexed = m_byUserId.find(userId);
        indexed != m_byUserId.end() && indexed->second == item) {
        m_byUserId.erase(indexed);
        if (IClientUserItem* const next = FindUser(m_active, &IClientUserItem::GetUserID, userId)) {
            m_byUserId.emplace(userId, next);
        }
    }
    m_UserItemStorage.Return(item);
    Retire(*item);
    return true;
}

IClientUserItem* CGameUserManager::ActiveUserItem(const tagUserInfo& info) {
    IClientUserItem* const item = m_seating.Add(info.place.chair, info.place.status);
    if (item) {
        Activate(*item, info, {});
    }
    return item;
}

bool CGameUserManager::DeleteUserItem(IClientUserItem* item) {
    if (!m_seating.Remove(item)) {
        return false;
    }
    Retire(*item);
    return true;
}
