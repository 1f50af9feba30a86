#pragma once

#include "rules/Mahjong/FanLogic.h"

namespace Mahjong {

/// The patterns as both three-seat games define them.
class CThreeSeatLogic : public CFanLogic {
public:
    /// No peng and no open meld: a concealed kong keeps a hand concealed.
    bool IsMenQing(const TileCounts& hand, Melds melds) const override;
    /// Here the melds count too.
    bool IsZhongZhang(const TileCounts& hand, Melds melds) const override;
    /// Wins on a five that is not the eye, and every run of the hand that has a five has it in the middle.
    bool IsJaXinWu(const TileCounts& hand, Melds melds, Tile tile, const tagAnalyseItem& split) const;
    /// All nine values of one suit, in the hand or in melds.
    bool IsYiTiaoLong(const TileCounts& hand, Melds melds, Tile tile) const;

    u32 GetBarredRights(u32 rules) const override;

protected:
    using CFanLogic::CFanLogic;

    u32 GetSplitRights(const Win& win, const tagAnalyseItem& split) const override;
    u32 GetOwnRights(const Win& win, u32 rights) const override;
};

} // namespace Mahjong
