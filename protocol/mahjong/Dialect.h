#pragma once

#include "protocol/Table.h"
#include "protocol/mahjong/Tiles.h"

namespace protocol::mahjong {

/// The server's mahjong messages, whatever their numbers in one game. Each CMD_S_ struct names its own.
enum class Message {
    GameStart,
    OutCard,
    SendCard,
    OperateNotify,
    OperateResult,
    GameEnd,
    UserChiHu,
    GangScore,
    BackGangScore,
    BackGangWeave,
    DingQue,
    DingQueFinish,
    DispathThreeCard,
    DispathThreeCardFinish,
    GameBigEnd,
};

/// Each phase has a status byte and a snapshot.
enum class Phase { Free, Swap, MissingSuit, Play };

inline constexpr u8 GAME_SCENE_FREE = 0;
inline constexpr u8 GAME_SCENE_DISPATH_THREE = 100;
inline constexpr u8 GAME_SCENE_DING_QUE = 101;
inline constexpr u8 GAME_SCENE_PLAY = 102;

/// How one game speaks the family's protocol:
///
///     switch (*dialect.messageOf(sub)) {
///     case Message::GameStart:
///         auto deal = decode<CMD_S_GameStart>(bytes, dialect.limits(ownChair));
struct Dialect {
    u16 kind = 0;
    /// The set holds this suit and those above it.
    Suit firstSuit = 0;
    /// A room may play the swap of three.
    bool hasSwap = true;
    bool hasMissingSuit = true;
    /// A winner drops out and the hand goes on. Without this there are no wins, kong scores or robbed kongs
    /// within a hand, and the messages have their short layouts.
    bool playsOn = true;

    u8 playStatus = GAME_SCENE_PLAY;
    /// The room for one seat's river in a snapshot.
    u8 riverCapacity = 60;
    /// The bytes that close the swap's result, and whether they name each chair's partner.
    u8 swapTailSize = 4;
    bool namesSwapPartners = false;

    u16 subOperateNotify = 103;
    u16 subOperateResult = 104;
    u16 subGameEnd = 105;
    u16 subGameBigEnd = 118;
    TableCommands commands{
        .dismissResult = 115, .dismissRequest = 116, .dismissAnswer = 117, .netCheck = 119, .userChat = 120};

    constexpr u16 seats() const { return chairCountOf(kind); }
    constexpr u8 tileCount() const { return static_cast<u8>((kSuits - firstSuit) * kValues * kCopies); }
    constexpr u8 wallAfterDeal() const { return static_cast<u8>(tileCount() - seats() * kWaitingHand - 1); }
    constexpr bool swapsUnder(u32 rules) const { return hasSwap && (rules & RULE_HUANSANZHANG) != 0; }

    /// For `decode` and `encode`. Only the deal and the snapshots of a hand need `ownChair`, and only to be
    /// read.
    constexpr Limits limits(u16 ownChair = kNoChair) const { return {seats(), kind, ownChair}; }

    // Each is empty for what this game does not have.
    std::optional<u16> subOf(Message message) const;
    std::optional<Message> messageOf(u16 sub) const;
    std::optional<u8> statusOf(Phase phase) const;
    std::optional<Phase> phaseOf(u8 status) const;
};

inline constexpr Dialect kBloodBattle{.kind = kKindBloodBattle, .namesSwapPartners = true};

inline constexpr Dialect kThreeSuit{.kind = kKindThreeSuit};

inline constexpr Dialect kTwoSuit{
    .kind = kKindTwoSuit, .firstSuit = 1, .hasMissingSuit = false, .swapTailSize = 3};

inline constexpr Dialect kDDH{
    .kind = kKindDDH,
    .hasSwap = false,
    .hasMissingSuit = false,
    .playsOn = false,
    .playStatus = 100,
    .riverCapacity = 55,
    .subOperateNotify = 104,
    .subOperateResult = 105,
    .subGameEnd = 106,
    .subGameBigEnd = 117,
    .commands =
        {.dismissResult = 114, .dismissRequest = 115, .dismissAnswer = 116, .netCheck = 118, .userChat = 119},
};

/// `kind` must be a mahjong game's.
const Dialect& dialectOf(u16 kind);

} // namespace protocol::mahjong
