#pragma once

#include "Classes/Mahjong/Results/BigResultLayer.h"
#include "Classes/Mahjong/Results/LittleResultLayer.h"

/// What each game's namespace takes over as its own.
namespace Mahjong::ResultNames {

using Mahjong::CBigResultLayer;
using Mahjong::CBigResultOnePersonLayer;
using Mahjong::CLittleResultLayer;
using Mahjong::CLittleResultOnePersonLayer;
using Mahjong::tagBigOneResultInfo;
using Mahjong::tagBigResultInfo;
using Mahjong::tagGameScoreInfo;
using Mahjong::tagOneResultData;

} // namespace Mahjong::ResultNames
