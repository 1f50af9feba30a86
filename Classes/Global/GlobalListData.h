#pragma once

#include "QDCore/QDSingleton.h"
#include "protocol/Logon.h"

#include <map>

/// For each game, the game servers that the logon server lists.
class CGlobalListData : public QDSingleton<CGlobalListData> {
public:
    /// Keeps the list ordered by sort id, a new record after its equals. Always true.
    bool InsertGameServer(const protocol::tagGameServer& server);

    std::size_t GetGameServerCount() const;
    std::size_t GetGameServerCount(u16 kind) const;

    /// Null when there is none; valid until the list changes.
    const protocol::tagGameServer* EnumGameServer(u16 kind, int index) const;

    void DeleteAllGameServers() { m_servers.clear(); }

private:
    std::map<u16, std::vector<protocol::tagGameServer>> m_servers;
};
