#pragma once

#include "Classes/Table/Options.h"
#include "protocol/landlord/Messages.h"

namespace DDZ {

/// What this table's dialogs lay over it.
inline constexpr engine::Color kVeil{0, 0, 0, 100};

// By view seat: the next player on the right, the own seat, the previous player on the left. The seats do
// not move, so the places are the screen's; none of them hides a card.
inline constexpr std::array<Table::BubbleStyle, 3> kBubbles{{
    {.frame = "ltqp1.png",
     .capInsets = {37, 14, 60, 41},
     .anchor = engine::anchor::kRight,
     .textShift = {5, 0},
     .voiceMarkShift = {-5, 0}},
    {.frame = "ltqp2.png", .textShift = {5, 0}, .voiceMarkShift = {0, 5}},
    {.frame = "ltqp3.png", .voiceMarkShift = {10, 5}},
}};
inline constexpr std::array<engine::Vec2, 3> kSpeechPlaces{{{1160, 600}, {66, 33}, {100, 600}}};
inline constexpr std::array<engine::Vec2, 3> kExpressionPlaces{{{1110, 606}, {190, 310}, {166, 606}}};

inline constexpr Table::ChatPanelStyle kChatPanel{
    .layout = "DDZ/layout/ChatLayer.csb",
    .rowLayout = "DDZ/layout/shortmessage.csb",
    .veil = kVeil,
    .tabFolder = "DDZ/image/chat/",
    .phraseTab = {453, 545},
    .expressionTab = {823, 545},
    .phraseList = {323, 215, 650, 290},
    .grid = {323, 225},
    .firstExpression = {35, 180},
    .expressionSpacing = 140,
    .input = {512, 175},
    .inputSize = {340, 44},
    .inputFontSize = 24,
};

inline constexpr Table::StatusStyle kStatusBar{
    .timeLabel = "Text_Time",
    .batterySprite = "Sprite_Power",
    .signalSprite = "Img_Signal",
    .battery = {"DDZ/power4.png", "DDZ/power3.png", "DDZ/power2.png", "DDZ/power1.png"},
    .signal = {"DDZ/signal1.png", "DDZ/signal2.png", "DDZ/signal3.png"},
};

inline constexpr Table::Options kTableOptions{
    .kind = protocol::kKindLandlord,
    .commands = kTableCommands,
    .chatPanel = kChatPanel,
    .talk = {.bubbles = kBubbles,
             .speechOffsets = kSpeechPlaces,
             .expressionOffsets = kExpressionPlaces,
             .voiceBubble = {70, 64}},
    .chat = {.speaksByGender = true,
             .ring = {.picture = "DDZ/menu_bg.png"},
             .restAfterChoice = 3,
             .restAfterText = 5},
    .voice = {.polled = true, .pausesMusicForClips = false},
    .vote = {.layout = "DDZ/layout/DissolveRoomLayer.csb", .showsAvatars = true},
    .status = kStatusBar,
};

inline constexpr Table::PlaybackStyle kPlayback{.status = kStatusBar, .pressedScale = 1.3f};

} // namespace DDZ
