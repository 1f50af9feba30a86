#pragma once

#include "protocol/Recording.h"
#include "protocol/mahjong/Messages.h"

/// The items of a recorded mahjong hand that follow the room and the players.
namespace protocol::mahjong {

inline constexpr u32 enRecord_game_start_dispath_card = 3;  ///< RecordedDeal
inline constexpr u32 enRecord_user_dispath_card = 4;        ///< RecordedSwap
inline constexpr u32 enRecord_user_dispath_card_finish = 5; ///< RecordedSwapResult
inline constexpr u32 enRecord_user_ding_que = 6;            ///< RecordedMissingSuit
inline constexpr u32 enRecord_send_card = 8;                ///< RecordedDraw
inline constexpr u32 enRecord_out_card = 9;                 ///< CMD_S_OutCard
inline constexpr u32 enRecord_send_nodify_option = 10;      ///< RecordedOffer
inline constexpr u32 enRecord_user_option_result = 11;      ///< CMD_S_OperateResult, a win too
inline constexpr u32 enRecord_back_gang_weave = 12;         ///< CMD_S_BackGangWeave; not in DDH

/// Every hand before the swap.
struct RecordedDeal {
    u16 banker = 0;
    PerSeat<TileList> hands;

    void fields(auto& io) {
        io(asChair(banker));
        for (u16 chair = 0; chair < dialectIn(io).seats(); ++chair) {
            hands[chair].resize(dealtSizes(banker)[chair]);
            io(asHand(hands[chair]));
        }
    }
};

struct RecordedSwap {
    u16 chair = 0;
    SwapTiles given{};
    void fields(auto& io) { io(asChair(chair), asSwapTiles(given)); }
};

struct RecordedSwapResult {
    PerSeat<SwapTiles> received{};
    void fields(auto& io) { io(perSeat(received, asSwapTiles), skip(4)); }
};

struct RecordedMissingSuit {
    u16 chair = 0;
    Suit suit = 0;
    void fields(auto& io) { io(asChair(chair), asFirstTileOfSuit(suit)); }
};

struct RecordedDraw {
    u16 chair = 0;
    Tile tile = kNoTile;
    void fields(auto& io) { io(asChair(chair), asTile(tile)); }
};

/// Playback shows nothing of it.
struct RecordedOffer {
    void fields(auto& io) { io(skip(io.limits().chairs * sizeof(u16))); }
};

} // namespace protocol::mahjong
