/*
 * Files servers under their kind in sort order, and counts or looks them up without adding a kind
 * that is absent.
 */
#include "Classes/Global/GlobalListData.h"

using protocol::tagGameServer;

bool CGlobalListData::InsertGameServer(const tagGameServer& server) {
    std::vector<tagGameServer>& servers = m_servers[server.kind];
    servers.insert(std::ranges::upper_bound(servers, server.sortId, {}, &tagGameServer::sortId), server);
    return true;
}

std::size_t CGlobalListData::GetGameServerCount() const {
    std::size_t count = 0;
    for (const auto& [kind, servers] : m_servers) {
        count += servers.size();
    }
    return count;
}

std::size_t CGlobalListData::GetGameServerCount(u16 kind) const {
    return m_servers.contains(kind) ? m_servers.at(kind).size() : 0;
}

// An unknown kind counts 0, so at() cannot throw here. With 3 servers, 0 to 2 pass; -1 and 3 give
// null.
const tagGameServer* CGlobalListData::EnumGameServer(u16 kind, int index) const {
    return index >= 0 && std::cmp_less(index, GetGameServerCount(kind)) ? &m_servers.at(kind)[index]
                                                                        : nullptr;
}
