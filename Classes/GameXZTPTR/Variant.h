#pragma once

#include "Classes/GameXZTPTR/Results.h"
#include "Classes/Mahjong/Variant.h"
#include "rules/GameXZTPTR/GameLogic.h"

namespace TPTR {

inline constexpr auto g_vecSelectCard = Mahjong::g_vecSelectCard.WithBottom({100, 168});
inline constexpr auto g_vecChiHuIcon = Mahjong::g_vecChiHuIcon.WithBottom({640, 170});

/// Three seats and two suits, with the swap as a rule of the room and no missing suit.
inline constexpr Mahjong::Variant kVariant{
    .dialect = Mahjong::kTwoSuit,
    .logic = Mahjong::LogicOf<CGameLogic>,
    .results = kResultStyle,
    .shareTitle = "@shareTitleSRLF",
    .arrangement = Mahjong::kThreeSeats,
    .suitIcons = g_vecSelectCard,
    .winIcons = g_vecChiHuIcon,
    .bar = Mahjong::kThreeSeatBar,
    .clock = Mahjong::kSteadyClock,
    .logo = {"Img_SRMJ", "GameZIRE/Images/sanrenliangfang.png"},
    .swapLogo = {"Img_SRMJ"},
    .drawWithoutOfferHidesBar = true,
};

} // namespace TPTR
