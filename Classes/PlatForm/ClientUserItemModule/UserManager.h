#pragma once

#include "Classes/PlatForm/ClientUserItemModule/ClientUserItem.h"
#include "Classes/PlatForm/ClientUserItemModule/Seating.h"

#include <unordered_map>

/// Hears of every change to a manager's users. In an update the item already holds the new value.
class IUserManagerSink : public IUnknownEx {
public:
    virtual void OnUserItemAcitve(IClientUserItem* item) = 0;

    /// The record is still intact; afterwards the item will be somebody else's.
    virtual void OnUserItemDelete(IClientUserItem* item) = 0;
    virtual void OnUserFaceUpdate(IClientUserItem* item) = 0;
    virtual void OnUserItemUpdate(IClientUserItem* item, const protocol::tagUserScore& old) = 0;
    virtual void OnUserItemUpdate(IClientUserItem* item, const protocol::tagUserStatus& old) = 0;
    virtual void OnUserItemUpdate(IClientUserItem* item, const tagUserAttrib& old) = 0;

protected:
    ~IUserManagerSink() = default;
};

/// What both managers of a game server's users do: change a user and tell the sink.
class UserManager : public IUnknownEx {
public:
    /// False, and nothing changes, for null.
    bool SetUserManagerSink(IUserManagerSink* sink);
    IUserManagerSink* GetUserManagerSink(u32 /*version*/ = 0) const { return m_sink; }

    bool UpdateUserItemScore(IClientUserItem* item, const protocol::tagUserScore& score);
    bool UpdateUserItemStatus(IClientUserItem* item, protocol::tagUserStatus place);
    bool UpdateUserItemAttrib(IClientUserItem* item, tagUserAttrib attrib);
    bool UpdateUserCustomFace(IClientUserItem* item, u32 customFaceId, const tagCustomFaceInfo& face);

    /// Names are not indexed: it finds nobody.
    IClientUserItem* SearchUserByNickName(std::string_view) const { return nullptr; }

protected:
    ~UserManager() = default;

    void Activate(IClientUserItem& item, const tagUserInfo& info, const tagCustomFaceInfo& face);
    void Retire(IClientUserItem& item);

private:
    template <typename Old>
    bool ReportUpdate(IClientUserItem* item, const Old& old);

    IUserManagerSink* m_sink = nullptr;
};

/// A game server's users in the order of their coming.
class CPlazaUserManager final : public UserManager {
public:
    ~CPlazaUserManager() { Release(); }

    /// Drops every user without telling the sink.
    void Release() override;
    bool SetUserInformation(IUnknownEx*) { return true; }

    /// It does not look whether the user is there already; a search finds the first that came.
    IClientUserItem* ActiveUserItem(const tagUserInfo& info, const tagCustomFaceInfo& face);
    bool DeleteUserItem(IClientUserItem* item);

    const std::vector<IClientUserItem*>& GetActiveUsers() const { return m_active; }
    std::size_t GetActiveUserCount() const { return m_active.size(); }
    IClientUserItem* EnumUserItem(u16 index) const {
        return index < m_active.size() ? m_active[index] : nullptr;
    }
    IClientUserItem* SearchUserByUserID(u32 id) const {
        const auto found = m_byUserId.find(id);
        return found != m_byUserId.end() ? found->second : nullptr;
    }
    IClientUserItem* SearchUserByGameID(u32 id) const {
        return FindUser(m_active, &IClientUserItem::GetGameID, id);
    }

private:
    static inline ItemPool<CClientUserItem> m_UserItemStorage;

    std::vector<IClientUserItem*> m_active;
    std::unordered_map<u32, IClientUserItem*> m_byUserId; ///< The first active item of each user id.
};

/// A game server's users by chair.
class CGameUserManager final : public UserManager {
public:
    void Release() override { ResetUserItem(); }
    void ResetUserItem() { m_seating.RemoveAll(); }

    /// Null for a chair that does not exist.
    IClientUserItem* ActiveUserItem(const tagUserInfo& info);
    bool DeleteUserItem(IClientUserItem* item);

    IClientUserItem* GetTableUserItem(u16 chair) const { return m_seating.AtChair(chair); }
    IClientUserItem* EnumLookonUserItem(u16 index) const { return m_seating.LookOn(index); }
    IClientUserItem* SearchUserByUserID(u32 id) const {
        return m_seating.Find(&IClientUserItem::GetUserID, id);
    }
    IClientUserItem* SearchUserByGameID(u32 id) const {
        return m_seating.Find(&IClientUserItem::GetGameID, id);
    }

    /// Also finds a user whom a reset has dropped.
    IClientUserItem* SearchUserByUserIDStorage(u32 id) const { return m_seating.FindStored(id); }

private:
    Seating<CClientUserItem> m_seating;
};

using IPlazaUserManager = CPlazaUserManager;
using IGameUserManager = CGameUserManager;
