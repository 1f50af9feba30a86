/*
 * Fixes at compile time how the results of a hand and of a room look in DDH.
 */
#pragma once

#include "Classes/Mahjong/Results/Names.h"

namespace DDH {

using namespace Mahjong::ResultNames;

// The row gaps are those for four rows, matching the variant's four seats. The three switches for
// rules and the one for terms are all off, so turning on one leaves the others hidden.
inline constexpr Mahjong::ResultStyle kResultStyle{.handRowGaps = Mahjong::kHandRowsOfFour,
                                                   .roomRowGaps = Mahjong::kRoomRowsOfFour,
                                                   .meldsY = 14,
                                                   .titleIsDaoDao = true,
                                                   .tableShowsRules = false,
                                                   .invitationListsRules = false,
                                                   .resultShowsRules = false,
                                                   .rowsListTerms = false,
                                                   .marksWinners = true};

} // namespace DDH
