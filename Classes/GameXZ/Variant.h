#pragma once

#include "Classes/GameXZ/Results.h"
#include "Classes/Mahjong/Variant.h"
#include "rules/GameXZ/GameLogic.h"

namespace XZMJ {

/// Blood-battle: four seats, the swap as a rule of the room, a missing suit, and play that goes on after a
/// win.
inline constexpr Mahjong::Variant kVariant{
    .dialect = Mahjong::kBloodBattle,
    .logic = Mahjong::LogicOf<CGameLogic>,
    .results = kResultStyle,
    .shareTitle = "@shareTitleZIRE",
    .arrangement = Mahjong::kFourSeats,
    .rows = {.ownStandingShift = -10},
    .bar = {.passAt = {1055, 202},
            .passIconShift = {-20, 0},
            .otherIconShift = {-10, -10},
            .passIconScale = 1.3f,
            .pressScale = 0.8f,
            .kongChoiceScale = 0.9f},
    .clock = Mahjong::kBlinkingClock,
    .logo = {"XZ_Logo_17"},
    .swapLogo = {"XZCSZ_Logo_2"},
    .suggestsSwap = true,
    .endSoundByOtherScore = true,
    .resultStopsSounds = true,
};

} // namespace XZMJ
