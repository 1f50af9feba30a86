#pragma once

#include "QDCore/QDSingleton.h"
#include "rules/Mahjong/ThreeSeatLogic.h"

namespace TPSR {

using Mahjong::tagAnalyseItem;
using Mahjong::tagGangCardResult;
using Mahjong::tagWeaveItem;

/// Three seats with the full set and a missing suit.
class CGameLogic : public Mahjong::CThreeSeatLogic, public QDSingleton<CGameLogic> {};

} // namespace TPSR
