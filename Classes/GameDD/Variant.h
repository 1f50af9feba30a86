/*
 * Gathers what sets DDH apart from the other mahjong games in one compile-time constant. The live
 * table takes it as it is and the playback takes an adjusted copy, so a change here shows in both.
 */
#pragma once

#include "Classes/GameDD/Results.h"
#include "Classes/Mahjong/Variant.h"
#include "rules/GameDD/GameLogic.h"

namespace DDH {

inline constexpr u8 GAME_SCENE_PLAY = Mahjong::kDDH.playStatus;
// Derived from the shared icons with only the bottom place replaced; 640 is the middle of the 1280
// wide design.
inline constexpr auto g_vecChiHuIcon = Mahjong::g_vecChiHuIcon.WithBottom({640, 170});

/// DDH: four seats, no swap, no missing suit and no fans. The first win ends the hand.
inline constexpr Mahjong::Variant kVariant{
    .dialect = Mahjong::kDDH,
    .logic = Mahjong::LogicOf<CGameLogic>,
    .results = kResultStyle,
    .shareTitle = "@shareTitleDDH",
    .arrangement = Mahjong::kFourSeats,
    .winIcons = g_vecChiHuIcon,
    .bar = {.passAt = {1040, 205},
            .passIconShift = {0, -20},
            .otherIconShift = {-10, -10},
            .passIconScale = 1.3f},
    .clock = Mahjong::kBlinkingClock,
    .logo = {"DDH_Logo_1"},
    .swapLogo = {"DDH_Logo_1"},
    .holdsEffectSheets = false,
    .showsInfoOfAnyFace = false,
    .mustTakeSelfDrawnWin = false,
    .claimSeconds = 5,
    .centresHandAfterDiscard = true,
    .resultDelay = 4,
    .resultStopsSounds = true,
    .readyReturnsPanels = false,
};

} // namespace DDH
