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

/// A server message and its number in one game.
struct Numbered {
    Message message;
    u16 sub = 0;
};
using Numbers = std::span<const Numbered>;

/// Blood-battle's and the three-suit game's. The two-suit game leaves out the missing suit's; DDH numbers its
/// few apart.
inline constexpr auto kFamilyNumbers = std::to_array<Numbered>({
    {Message::GameStart, 100},
    {Message::OutCard, 101},
    {Message::SendCard, 102},
    {Message::OperateNotify, 103},
    {Message::OperateResult, 104},
    {Message::GameEnd, 105},
    {Message::UserChiHu, 107},
    {Message::GangScore, 108},
    {Message::BackGangScore, 109},
    {Message::DingQue, 110},
    {Message::DingQueFinish, 111},
    {Message::DispathThreeCard, 112},
    {Message::DispathThreeCardFinish, 113},
    {Message::GameBigEnd, 118},
    {Message::BackGangWeave, 121},
});

inline constexpr auto kTwoSuitNumbers = std::to_array<Numbered>({
    {Message::GameStart, 100},
    {Message::OutCard, 101},
    {Message::SendCard, 102},
    {Message::OperateNotify, 103},
    {Message::OperateResult, 104},
    {Message::GameEnd, 105},
    {Message::UserChiHu, 107},
    {Message::GangScore, 108},
    {Message::BackGangScore, 109},
    {Message::DispathThreeCard, 112},
    {Message::DispathThreeCardFinish, 113},
    {Message::GameBigEnd, 118},
    {Message::BackGangWeave, 121},
});

inline constexpr auto kDDHNumbers = std::to_array<Numbered>({
    {Message::GameStart, 100},
    {Message::OutCard, 101},
    {Message::SendCard, 102},
    {Message::OperateNotify, 104},
    {Message::OperateResult, 105},
    {Message::GameEnd, 106},
    {Message::GameBigEnd, 117},
});

/// What follows the banker in CMD_S_GameStart.
enum class StartTurn {
    None,          ///< Nothing: the banker moves first.
    ChairAndTile,  ///< u16 current chair, a byte not read, u8 the offer's tile.
    ChairAndOffer, ///< u16 current chair, u8 the offer's mask, u8 its tile.
};

/// How CMD_S_GameEnd tells the wins.
enum class EndForm {
    WinList,  ///< A CMD_S_UserChiHu for each win, every per-chair count and flag, and i64 scores.
    PerChair, ///< One provider and one tile for the hand, each chair's kind of win and rights, i32 scores.
};

/// The missing suits in CMD_S_StatusPlay.
enum class SuitBytes {
    Shown,  ///< Each chair's, in the high four bits of a byte.
    Unused, ///< A byte for each chair, not read.
    None,
};

/// Where one game's bytes stand, message by message, wherever the four games differ. The defaults are the
/// three-suit game's.
struct Layout {
    /// CMD_C_OperateCard: the action takes two bytes, the high one unused.
    bool wideAction = false;

    /// CMD_S_GameStart: the bytes before the banker, which are not read.
    u8 startHead = 4;
    StartTurn startTurn = StartTurn::None;
    /// CMD_S_SendCard: the bytes after the chair, which are not read.
    u8 drawTail = 1;
    /// CMD_S_OperateNotify: the bytes before the offer, which are not read.
    u8 notifyHead = 2;

    /// CMD_S_DispathThreeCardFinish: after the tiles come each chair's partner, or this many bytes not read.
    bool namesSwapPartners = false;
    u8 swapTail = 4;

    EndForm end = EndForm::WinList;
    /// CMD_S_GameEnd in its WinList form: the per-chair flags of holding the missing suit come before those
    /// of not being ready.
    bool endHasHuaZhu = true;

    /// CMD_S_StatusFree: the bytes before the banker, which are not read.
    u8 freeHead = 0;
    /// CMD_S_StatusPlay, in its order: the bytes before the banker, which are not read; the wins so far; the
    /// room for each river; the missing suits; the held peng tiles.
    u8 playHead = 8;
    bool playHasWins = true;
    u8 riverCapacity = 60;
    SuitBytes playSuits = SuitBytes::Shown;
    bool playHasHeldPengTiles = true;
};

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
    /// A winner drops out and the others play on, each win told as it comes. Without it the first win ends
    /// the hand.
    bool playsOn = true;
    /// A kong scores as it is made, and an added one may be robbed.
    bool scoresKongs = true;
    /// Whoever is not ready when the wall runs out pays.
    bool chargesNotReady = true;
    /// A peng grows into a kong only with the tile just drawn, not with any tile not held when it was made.
    bool growsPengOnlyWithDraw = false;

    u8 playStatus = GAME_SCENE_PLAY;

    Numbers numbers = kFamilyNumbers;
    TableCommands commands{
        .dismissResult = 115, .dismissRequest = 116, .dismissAnswer = 117, .netCheck = 119, .userChat = 120};
    Layout layout{};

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

inline constexpr Dialect kBloodBattle{.kind = kKindBloodBattle, .layout = {.namesSwapPartners = true}};

inline constexpr Dialect kThreeSuit{.kind = kKindThreeSuit};

inline constexpr Dialect kTwoSuit{.kind = kKindTwoSuit,
                                  .firstSuit = 1,
                                  .hasMissingSuit = false,
                                  .numbers = kTwoSuitNumbers,
                                  .layout = {.startTurn = StartTurn::ChairAndTile,
                                             .swapTail = 3,
                                             .endHasHuaZhu = false,
                                             .playSuits = SuitBytes::Unused}};

inline constexpr Dialect kDDH{
    .kind = kKindDDH,
    .hasSwap = false,
    .hasMissingSuit = false,
    .playsOn = false,
    .scoresKongs = false,
    .chargesNotReady = false,
    .growsPengOnlyWithDraw = true,
    .playStatus = 100,
    .numbers = kDDHNumbers,
    .commands =
        {.dismissResult = 114, .dismissRequest = 115, .dismissAnswer = 116, .netCheck = 118, .userChat = 119},
    .layout = {.wideAction = true,
               .startHead = 2,
               .startTurn = StartTurn::ChairAndOffer,
               .drawTail = 0,
               .notifyHead = 0,
               .end = EndForm::PerChair,
               .freeHead = 4,
               .playHead = 0,
               .playHasWins = false,
               .riverCapacity = 55,
               .playSuits = SuitBytes::None,
               .playHasHeldPengTiles = false},
};

/// `kind` must be a mahjong game's.
const Dialect& dialectOf(u16 kind);

} // namespace protocol::mahjong
