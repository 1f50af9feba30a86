#pragma once

#include "QDCore/QDSingleton.h"
#include "protocol/mahjong/Dialect.h"
#include "rules/Mahjong/ThreeSeatLogic.h"

namespace TPTR {

using Mahjong::tagAnalyseItem;
using Mahjong::tagGangCardResult;
using Mahjong::tagWeaveItem;

/// Three seats with two suits: no honours, and every missing-suit argument is ignored.
class CGameLogic : public Mahjong::CThreeSeatLogic, public QDSingleton<CGameLogic> {
public:
    CGameLogic() : CThreeSeatLogic(Mahjong::kTwoSuit.firstSuit) {}

    bool IsValidCard(Mahjong::Tile tile) const override { return Mahjong::isTile(tile); }

private:
    bool HasMissingSuit() const override { return false; }
};

} // namespace TPTR
