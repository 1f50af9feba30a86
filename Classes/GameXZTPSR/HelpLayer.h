#pragma once

#include "Classes/Mahjong/Results/HelpLayer.h"

namespace TPSR {

using helpLayerXZTPSR = Mahjong::ListHelpLayer;

} // namespace TPSR
