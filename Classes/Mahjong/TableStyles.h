#pragma once

#include "Classes/Table/Options.h"

/// What the four mahjong tables have in common, for their Table::Options.
namespace Mahjong {

constexpr Table::ChatPanelStyle ChatPanel(float phraseGap) {
    return {
        .layout = "GameZIRE/layout/ChatLayer.csb",
        .rowLayout = "GameZIRE/layout/shortmessage.csb",
        .veil = {60, 65, 68, 80},
        .tabFolder = "",
        .phraseTab = {437, 521},
        .expressionTab = {837, 521},
        .phraseList = {280, 130, 649, 360},
        .phraseGap = phraseGap,
        .grid = {315, 100},
        .firstExpression = {5, 290},
        .expressionSpacing = 160,
        .input = {580, 585},
        .inputSize = {660, 76},
        .inputFontSize = 30,
        .typesOnBothTabs = true,
    };
}

inline constexpr Table::VoteStyle kVote{.layout = "GameZIRE/layout/DissolveRoomLayer.csb"};

inline constexpr Table::StatusStyle kStatusBar{
    .timeLabel = "Text_time",
    .batterySprite = "Z_power_11",
    .signalSprite = "Z_wifi_1_13",
    .battery = {"Z_power.png", "Z_power1.png", "Z_power2.png", "Z_power3.png"},
    .signal = {"signal1.png", "signal2.png", "signal3.png"},
};

inline constexpr Table::PlaybackStyle kPlayback{.status = kStatusBar, .pressedScale = 1};

inline constexpr std::string_view kClickSound = "sound/ui_click.mp3";

// The bubbles by the side of the table. The offsets count from a seat's panel.

inline constexpr engine::Vec2 kExpressionToTheLeft{-80, 0};

constexpr Table::BubbleStyle TopBubble(engine::Vec2 textShift) {
    return {.frame = "ltqp0.png", .textShift = textShift, .voiceMarkShift = {0, -3}};
}

constexpr Table::BubbleStyle RightBubble(engine::Vec2 textShift, engine::Vec2 expressionShift = {}) {
    return {.frame = "ltqp1.png",
            .capInsets = {37, 14, 60, 41},
            .anchor = engine::anchor::kRight,
            .textShift = textShift,
            .voiceMarkShift = {-5, 4},
            .expressionShift = expressionShift};
}

constexpr Table::BubbleStyle OwnBubble(engine::Vec2 textShift, engine::Vec2 expressionShift = {}) {
    return {.frame = "ltqp2.png",
            .textShift = textShift,
            .voiceMarkShift = {0, 5},
            .expressionShift = expressionShift};
}

inline constexpr Table::BubbleStyle kLeftBubble{.frame = "ltqp3.png", .voiceMarkShift = {10, 0}};

/// By view seat of four; a table of three has no top seat.
inline constexpr std::array<engine::Vec2, 4> g_SpeekPostion{{{50, 60}, {20, 150}, {70, 150}, {80, 150}}};
inline constexpr std::array<engine::Vec2, 4> g_ExprePostion{{{50, 0}, {0, 150}, {180, 150}, {180, 150}}};

constexpr Table::TalkStyle Talk(std::span<const Table::BubbleStyle> bubbles) {
    return {.bubbles = bubbles,
            .speechOffsets = std::span(g_SpeekPostion).last(bubbles.size()),
            .expressionOffsets = std::span(g_ExprePostion).last(bubbles.size()),
            .voiceBubble = {90, 66}};
}

/// The talk button of the tables of three rests for a second after each release.
inline constexpr Table::VoiceRules kRestingTalkButton{
    .ring = {.picture = "GameZIRE/Images/voiceNormal.png", .tint = engine::kBlack}, .restAfterRelease = 1};

} // namespace Mahjong
