#pragma once

#include "protocol/Fields.h"
#include "protocol/GameKinds.h"

/// What all five games share on the game command: chat, the network check and the dissolve vote.
namespace protocol {

inline constexpr u16 kMainGame = 200;

// What the client sends has the same number in every game.
inline constexpr u16 kSubDismissRequest = 10; ///< No body.
inline constexpr u16 kSubDismissAnswer = 11;
inline constexpr u16 kSubNetCheck = 12;
inline constexpr u16 kSubUserChat = 13;

/// The sub commands under which one game's server sends the shared messages, and how it writes their texts.
struct TableCommands {
    u16 dismissResult = 0;
    u16 dismissRequest = 0;
    u16 dismissAnswer = 0;
    u16 netCheck = 0;
    u16 userChat = 0;
    bool chatTextIsUtf16 = false; ///< Rather than UTF-8.
};

enum ChatKind : u8 { CHAT_QUICK_SPEECH = 1, CHAT_EXPRESSION = 2, CHAT_TEXT = 3, CHAT_VOICE = 4 };

/// The longest typed text, in bytes of UTF-8 or units of UTF-16, without its terminator.
inline constexpr std::size_t kMaxChatText = 255;
inline constexpr std::size_t kMaxVoiceClip = 12999;

/// An unknown kind or chair is no fault of the message: the receiver ignores it.
struct CMD_S_UserChat {
    ChatKind kind{};
    u16 chair = 0;
    i32 index = 0; ///< Of the phrase or expression.
    Bytes payload; ///< A terminated text (UTF-8 in mahjong, UTF-16 in landlord poker) or a voice clip.
    void fields(auto& io) { io(kind, chair, index, listToEnd(payload)); }
};
using CMD_C_UserChat = CMD_S_UserChat;

struct CMD_S_NetCheck {
    i32 sentAt = 0; ///< The client's wall clock in seconds.
    void fields(auto& io) { io(sentAt); }
};
using CMD_C_NetCheck = CMD_S_NetCheck;

struct CMD_C_DismissAnswer {
    bool agree = false;
    void fields(auto& io) { io(agree); }
};

struct CMD_S_DismissRequest {
    u16 requester = 0;
    i32 secondsLeft = 0;
    void fields(auto& io) { io(asChair(requester), secondsLeft); }
};

/// Only an agreement is announced; a refusal ends the vote.
struct CMD_S_DismissAnswer {
    u16 chair = 0;
    void fields(auto& io) { io(asChair(chair)); }
};

struct CMD_S_DismissResult {
    bool dissolved = false;
    u16 chair = kNoChair; ///< Of a dissolved room: the seat that leaves without being shown the text.
    std::u16string text;
    void fields(auto& io) { io(dissolved, chair, textToEnd(text)); }
};

/// The dissolve vote as it ends a snapshot.
struct CMD_S_StatusDismissGame {
    PerSeat<bool> agreed{};
    bool running = false;
    u16 requester = 0;
    i32 secondsLeft = 0;

    /// The block as landlord poker sends it. Defined before its use, as a deduced return type must be.
    auto withoutClock() {
        return Adaptor{[this](auto& io) {
            io(perSeat(agreed), skip(1), running, requester);
            io.require(!running || requester < io.limits().chairs);
        }};
    }

    void fields(auto& io) { io(withoutClock(), secondsLeft); }
};

/// The room as every game's snapshots describe it (20 bytes).
struct RoomInfo {
    u32 number = 0;
    u32 ownerId = 0;
    u16 handsThisRound = 0;
    u16 handsPerRound = 0;
    u16 round = 1;
    u16 totalHands = 0;
    u32 rules = 0;

    void fields(auto& io) { io(number, ownerId, handsThisRound, handsPerRound, round, totalHands, rules); }

    u16 handsPlayed() const { return static_cast<u16>(handsThisRound + (round - 1U) * handsPerRound); }
    bool hasStarted() const { return round != 1 || handsThisRound != 0; }
};

} // namespace protocol
