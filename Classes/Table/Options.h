#pragma once

#include "engine/base/Geometry.h"
#include "engine/gfx/Color.h"
#include "protocol/Table.h"

#include <span>
#include <string_view>

/// What all five tables share. A game describes itself to it by one constant `Options`.
namespace Table {

/// The chat panel. Its pieces are placed by code, in screen coordinates.
struct ChatPanelStyle {
    std::string_view layout;
    std::string_view rowLayout;
    engine::Color veil;
    std::string_view tabFolder; ///< Empty for the frames of the chat sheet.
    engine::Vec2 phraseTab;
    engine::Vec2 expressionTab;
    engine::Rect phraseList;
    float phraseGap = 0;
    engine::Vec2 grid;
    engine::Vec2 firstExpression; ///< The foot of the first icon, in the grid.
    float expressionSpacing = 0;
    engine::Vec2 input;
    engine::Size inputSize;
    int inputFontSize = 0;
    bool typesOnBothTabs = false;
};

/// The shape of one seat's bubble.
struct BubbleStyle {
    std::string_view frame;
    engine::Rect capInsets{37, 0, 60, 41};
    engine::Vec2 anchor = engine::anchor::kLeft;
    engine::Vec2 textShift{};      ///< From the bubble's centre.
    engine::Vec2 voiceMarkShift{}; ///< Likewise.
    engine::Vec2 expressionShift{};
};

/// Where the seats speak. Each list has an entry for every view seat, and offsets count from the seat's
/// origin (TableScene::GetSeatOrigin).
struct TalkStyle {
    std::span<const BubbleStyle> bubbles;
    std::span<const engine::Vec2> speechOffsets;
    std::span<const engine::Vec2> expressionOffsets;
    engine::Size voiceBubble;
};

/// The picture over a button that runs down while the button rests. Without a picture there is none.
struct RingStyle {
    std::string_view picture{};
    engine::Color tint = engine::kWhite;
    float restingPercent = 0;
};

struct ChatRules {
    /// Whether the own chat shows at once and the server's relay of it is ignored, or the other way round.
    bool showsOwnAtOnce = false;
    /// Whether a phrase is spoken in its sender's voice, or always in the woman's.
    bool speaksByGender = false;
    RingStyle ring{}; ///< On "Btn_IM".
    Seconds restAfterChoice = 0;
    Seconds restAfterText = 0;
};

struct VoiceRules {
    /// Whether clips start from a timer that waits for the player's own recording to end, or at once.
    bool polled = false;
    bool pausesMusicForClips = true;
    RingStyle ring{}; ///< On "Btn_Chat".
    Seconds restAfterRelease = 0;
};

struct VoteStyle {
    std::string_view layout;
    bool showsAvatars = false;
};

/// The widgets of the status bar in a table's layout, and their pictures.
struct StatusStyle {
    std::string_view timeLabel;
    std::string_view batterySprite;
    std::string_view signalSprite;
    std::array<std::string_view, 4> battery; ///< From empty to full.
    std::array<std::string_view, 3> signal;  ///< From weak to strong.
};

struct PlaybackStyle {
    StatusStyle status;
    float pressedScale = 1; ///< Of the bar's buttons, which rest at 1.5.
};

struct Options {
    u16 kind = 0;
    protocol::TableCommands commands;
    ChatPanelStyle chatPanel;
    TalkStyle talk;
    ChatRules chat{};
    VoiceRules voice{};
    VoteStyle vote;
    StatusStyle status;
    std::string_view clickSound{}; ///< Of the table's own buttons; empty for none.
    bool settingsShowSwitch = false;
};

} // namespace Table
