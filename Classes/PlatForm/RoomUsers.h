#pragma once

#include "Classes/PlatForm/ClientUserItemModule/UserManager.h"
#include "Classes/PlatForm/TableViewFrameModule/TableViewFrame.h"

/// The game link's picture of its server: the users, the tables they sit at, and which of them is the player.
/// It tells the game frame of the changes at the player's table.
class RoomUsers final : public IUserManagerSink {
public:
    /// The most users that a room keeps: a table's chairs and those who look on. Whoever the server describes
    /// beyond them is left out, and so is what it says of them later.
    static constexpr std::size_t kMostUsers = protocol::kMaxChairs + kMaxLookOns;

    RoomUsers();

    CPlazaUserManager& GetManager() { return m_manager; }
    CTableViewFrame& GetTables() { return m_tables; }

    /// The first user that the server has described; null before that, and once that user has left.
    IClientUserItem* GetMeUserItem() const { return m_me; }
    bool IsMeAtTable() const { return m_me && m_me->GetTableID() != protocol::kNoTable; }

    /// Forgets everybody.
    void Release() override;

    // The server's messages; false for one that is malformed.

    bool ReadUserEnterInfo(ByteView body);
    bool ReadUserScore(ByteView body);
    bool ReadUserStatus(ByteView body);

    // Local messages to the game frame.

    /// The player, the others in the chairs of that table, then those who look on.
    bool SendTableUser() const;
    static void SendUserItem(IClientUserItem* item);
    static void SendUserScore(IClientUserItem* item);

private:
    void OnUserItemAcitve(IClientUserItem* item) override;
    void OnUserItemDelete(IClientUserItem* item) override;
    void OnUserFaceUpdate(IClientUserItem*) override {}
    void OnUserItemUpdate(IClientUserItem* item, const protocol::tagUserScore& old) override;
    void OnUserItemUpdate(IClientUserItem* item, const protocol::tagUserStatus& old) override;
    void OnUserItemUpdate(IClientUserItem*, const tagUserAttrib&) override {}

    void Vacate(const IClientUserItem* item, protocol::tagUserStatus place);
    void Reseat(IClientUserItem* item, protocol::tagUserStatus old);
    void Announce(IClientUserItem* item, protocol::tagUserStatus old) const;

    CPlazaUserManager m_manager;
    CTableViewFrame m_tables;
    IClientUserItem* m_me = nullptr;
    bool m_meHasCome = false; ///< Keeps a stranger from becoming the player after the player has left.
};
