#pragma once

#include "QDCore/QDSingleton.h"
#include "protocol/CreateRoom.h"

#include <map>

/// For each game, the lengths of room that the create-room server offers and what they cost.
class CGlobalGameParamerer : public QDSingleton<CGlobalGameParamerer> {
public:
    /// Keeps the list ordered by innings, a new entry before its equals. Always true.
    bool InsertGameParameter(u16 kind, protocol::tagCustomDeducte price);

    const std::vector<protocol::tagCustomDeducte>& GetGameParameter(u16 kind) { return m_prices[kind]; }

    /// In the order in which they first came.
    const std::vector<u16>& GetGameKind() const { return m_kinds; }

    void ClearGameParameter();

private:
    std::vector<u16> m_kinds;
    std::map<u16, std::vector<protocol::tagCustomDeducte>> m_prices;
};
