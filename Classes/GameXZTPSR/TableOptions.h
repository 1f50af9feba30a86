/*
 * Sets up chat, speech, voice, vote and status bar for the three-suit table, from the shared
 * mahjong styles and its protocol dialect.
 */
#pragma once

#include "Classes/Mahjong/TableStyles.h"
#include "protocol/mahjong/Dialect.h"

namespace TPSR {

// Right, own and left: with three seats there is no top bubble.
inline constexpr std::array kBubbles{Mahjong::RightBubble({0, 5}),
                                     Mahjong::OwnBubble({0, 5}, Mahjong::kExpressionToTheLeft),
                                     Mahjong::kLeftBubble};

inline constexpr Table::Options kTableOptions{
    .kind = protocol::mahjong::kThreeSuit.kind,
    .commands = protocol::mahjong::kThreeSuit.commands,
    .chatPanel = Mahjong::ChatPanel(0),
    .talk = Mahjong::Talk(kBubbles),
    .voice = Mahjong::kRestingTalkButton,
    .vote = Mahjong::kVote,
    .status = Mahjong::kStatusBar,
    .clickSound = Mahjong::kClickSound,
    .settingsShowSwitch = true,
};

} // namespace TPSR
