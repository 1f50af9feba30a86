#pragma once

#include "QDCore/QDSingleton.h"
#include "rules/Mahjong/FanLogic.h"

namespace XZMJ {

using Mahjong::tagAnalyseItem;
using Mahjong::tagGangCardResult;
using Mahjong::tagWeaveItem;

/// Blood-battle: any meld ends a concealed hand, and two more patterns have a one-suit form.
class CGameLogic : public Mahjong::CFanLogic, public QDSingleton<CGameLogic> {
public:
    bool IsMenQing(const Mahjong::TileCounts& hand, Mahjong::Melds melds) const override;
    u32 GetBarredRights(u32 rules) const override;
    /// A peng counts whenever its fourth tile is held, even beside a fifth copy that a wait supposes.
    u8 GetGenCount(const Mahjong::TileCounts& hand, Mahjong::Melds melds) const override;

private:
    u32 GetTopRights() const override;
    u32 GetOwnRights(const Win& win, u32 rights) const override;
};

} // namespace XZMJ
