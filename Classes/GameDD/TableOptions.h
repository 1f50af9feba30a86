/*
 * Sets up what surrounds the DDH table, such as chat, talk, vote and status bar, mostly from
 * shared mahjong styles.
 */
#pragma once

#include "Classes/Mahjong/TableStyles.h"
#include "protocol/mahjong/Dialect.h"

namespace DDH {

// The array is positional: top, right, own, left. Keep that order when changing an entry.
inline constexpr std::array kBubbles{Mahjong::TopBubble({0, -5}),
                                     Mahjong::RightBubble({0, 5}, Mahjong::kExpressionToTheLeft),
                                     Mahjong::OwnBubble({0, 5}), Mahjong::kLeftBubble};

// Kind and commands come from the same dialect, so they cannot disagree.
inline constexpr Table::Options kTableOptions{
    .kind = protocol::mahjong::kDDH.kind,
    .commands = protocol::mahjong::kDDH.commands,
    .chatPanel = Mahjong::ChatPanel(10),
    .talk = Mahjong::Talk(kBubbles),
    .chat = {.showsOwnAtOnce = true, .ring = {.picture = "GameZIRE/Images/playerchat.png"}},
    .vote = Mahjong::kVote,
    .status = Mahjong::kStatusBar,
    .clickSound = Mahjong::kClickSound,
};

} // namespace DDH
