#pragma once

#include "Classes/GameXZTPSR/Results.h"
#include "Classes/Mahjong/Variant.h"
#include "rules/GameXZTPSR/GameLogic.h"

namespace TPSR {

/// Three seats and three suits, with the swap as a rule of the room and a missing suit.
inline constexpr Mahjong::Variant kVariant{
    .dialect = Mahjong::kThreeSuit,
    .logic = Mahjong::LogicOf<CGameLogic>,
    .results = kResultStyle,
    .shareTitle = "@shareTitleSRSF",
    .arrangement = Mahjong::kThreeSeats,
    .bar = Mahjong::kThreeSeatBar,
    .clock = Mahjong::kSteadyClock,
    .logo = {"Img_SRMJ", "GameZIRE/Images/sanrensanfang.png"},
    .swapLogo = {"Img_SRMJ"},
    .drawWithoutOfferHidesBar = true,
};

} // namespace TPSR
