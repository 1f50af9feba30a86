#pragma once

#include "Classes/GameXZTPTR/Results.h"
#include "Classes/GameXZTPTR/Rules/GameLogic.h"
#include "Classes/Mahjong/Variant.h"

namespace TPTR {

/// Three seats and two suits, with the swap as a rule of the room and no missing suit.
inline constexpr Mahjong::Variant kVariant{
    .dialect = Mahjong::kTwoSuit,
    .logic = Mahjong::LogicOf<CGameLogic>,
    .results = kResultStyle,
    .shareTitle = "@shareTitleSRLF",
    .arrangement = Mahjong::kThreeSeats,
    .winIcons = {.right = Mahjong::g_vecChiHuIcon.right,
                 .bottom = {640, 170},
                 .left = Mahjong::g_vecChiHuIcon.left},
    .bar = Mahjong::kThreeSeatBar,
    .clock = Mahjong::kSteadyClock,
    .logo = {"Img_SRMJ", "GameZIRE/Images/sanrenliangfang.png"},
    .swapLogo = {"Img_SRMJ"},
    .drawWithoutOfferHidesBar = true,
};

} // namespace TPTR
