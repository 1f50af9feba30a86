#pragma once

#include "QDCore/QDSingleton.h"
#include "rules/Mahjong/GameLogic.h"

namespace DDH {

using Mahjong::tagAnalyseItem;
using Mahjong::tagGangCardResult;
using Mahjong::tagWeaveItem;

struct tagChiHuResult {
    u16 action = Mahjong::ACTION_NONE; ///< ACTION_CHI_HU for a win.
};

/// DDH: no honours and no fans. A hand wins when it is four melds and a pair.
class CGameLogic : public Mahjong::CGameLogic, public QDSingleton<CGameLogic> {
public:
    using Mahjong::CGameLogic::SwitchToCardData;

    bool IsValidCard(Mahjong::Tile tile) const override;
    Mahjong::Tile SwitchToCardData(u8 index) const override;
    /// A run ascends, except that a lowest centre comes last.
    Mahjong::TileList GetWeaveCard(u8 kind, Mahjong::Tile centre) const override;
    /// A chi has no rank.
    u8 GetUserActionRank(u16 mask) const override;

    /// With kNoTile, `hand` already includes the winning tile.
    tagChiHuResult AnalyseChiHuCard(const Mahjong::TileCounts& hand, Mahjong::Melds melds,
                                    Mahjong::Tile tile) const;
};

} // namespace DDH
