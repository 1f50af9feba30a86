#pragma once

#include "Classes/Mahjong/Results/Names.h"

namespace DDH {

using namespace Mahjong::ResultNames;

inline constexpr Mahjong::ResultStyle kResultStyle{.handRowGaps = Mahjong::kHandRowsOfFour,
                                                   .roomRowGaps = Mahjong::kRoomRowsOfFour,
                                                   .meldsY = 14,
                                                   .countsFans = false};

} // namespace DDH
