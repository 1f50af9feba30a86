/*
 * Takes the shared three-seat result style with this table's own key.
 */
#pragma once

#include "Classes/Mahjong/Results/Names.h"

namespace TPSR {

using namespace Mahjong::ResultNames;

inline constexpr Mahjong::ResultStyle kResultStyle = Mahjong::ThreeSeats::Results("@sanrensanfang");

} // namespace TPSR
