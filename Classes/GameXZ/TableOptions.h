/*
 * Sets up chat, speech, vote and status bar for blood-battle's table, from the shared mahjong
 * styles and the kind and commands of its protocol dialect.
 */
#pragma once

#include "Classes/Mahjong/TableStyles.h"
#include "protocol/mahjong/Dialect.h"

namespace XZMJ {

// One bubble for each of the four seats, in the order top, right, own, left.
inline constexpr std::array kBubbles{Mahjong::TopBubble({-5, 0}),
                                     Mahjong::RightBubble({5, 0}, Mahjong::kExpressionToTheLeft),
                                     Mahjong::OwnBubble({5, 0}), Mahjong::kLeftBubble};

inline constexpr Table::Options kTableOptions{
    .kind = protocol::mahjong::kBloodBattle.kind,
    .commands = protocol::mahjong::kBloodBattle.commands,
    .chatPanel = Mahjong::ChatPanel(10),
    .talk = Mahjong::Talk(kBubbles),
    .chat = {.showsOwnAtOnce = true,
             .speaksByGender = true,
             .ring = {.picture = "GameZIRE/Images/playerchat.png", .restingPercent = 100}},
    .vote = Mahjong::kVote,
    .status = Mahjong::kStatusBar,
    .clickSound = Mahjong::kClickSound,
};

} // namespace XZMJ
