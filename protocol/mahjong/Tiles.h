#pragma once

#include "QDCore/QDFixedList.h"
#include "protocol/Wire.h"

/// The vocabulary of all four mahjong games: tiles, actions, melds, the rights of a win and the room's rules.
namespace protocol::mahjong {

/// The suit in the high four bits and the value, 1 to 9, in the low four.
using Tile = u8;
/// 0 wan, 1 tiao, 2 tong.
using Suit = u8;

inline constexpr Tile kNoTile = 0;
inline constexpr Suit kSuits = 3;
inline constexpr u8 kValues = 9;
inline constexpr u8 kTileKinds = kSuits * kValues;
inline constexpr u8 kCopies = 4;

/// The hidden tiles of a seat without melds: between its turns, and while it must discard.
inline constexpr u8 kWaitingHand = 13;
inline constexpr u8 kFullHand = 14;
inline constexpr u8 kMaxMelds = 4;
/// What a meld, a kong too, takes of those.
inline constexpr u8 kMeldSize = 3;
inline constexpr u8 kSwapSize = 3;

constexpr Suit suitOf(Tile tile) {
    return tile >> 4;
}
constexpr u8 valueOf(Tile tile) {
    return tile & 0x0F;
}
constexpr Tile tileOf(Suit suit, u8 value) {
    return static_cast<Tile>(suit << 4 | value);
}
constexpr bool isTile(Tile tile) {
    return suitOf(tile) < kSuits && valueOf(tile) >= 1 && valueOf(tile) <= kValues;
}

/// A tile's place among the 27 kinds, and back.
constexpr u8 indexOf(Tile tile) {
    return static_cast<u8>(suitOf(tile) * kValues + valueOf(tile) - 1);
}
constexpr Tile tileAt(std::size_t index) {
    return tileOf(static_cast<Suit>(index / kValues), static_cast<u8>(index % kValues + 1));
}

/// The two forms of a hand: its tiles in some order, and how many it holds at each index.
using TileList = QDFixedList<Tile, kFullHand>;
using TileCounts = std::array<u8, kTileKinds>;

using SwapTiles = std::array<Tile, kSwapSize>;

// The bits of an offer; one alone is an answer or the kind of a meld.
inline constexpr u8 ACTION_NONE = 0x00;
inline constexpr u8 ACTION_LEFT_CHI = 0x01; ///< The named tile is the run's lowest.
inline constexpr u8 ACTION_CENTER_CHI = 0x02;
inline constexpr u8 ACTION_RIGHT_CHI = 0x04;
inline constexpr u8 ACTION_PENG = 0x08;
inline constexpr u8 ACTION_GANG = 0x10;
inline constexpr u8 ACTION_CHI_HU = 0x40;
inline constexpr u8 ACTION_ZI_MO = 0x80;
inline constexpr u8 kAnyChi = ACTION_LEFT_CHI | ACTION_CENTER_CHI | ACTION_RIGHT_CHI;
inline constexpr u8 kAnyWin = ACTION_CHI_HU | ACTION_ZI_MO;

/// The chi bits whose run around `tile` stays within its suit.
constexpr u8 possibleChis(Tile tile) {
    u8 chis = ACTION_NONE;
    for (int below = 0; below < kMeldSize && isTile(tile); ++below) {
        const int lowest = valueOf(tile) - below;
        if (lowest >= 1 && lowest + kMeldSize - 1 <= kValues) {
            chis |= static_cast<u8>(ACTION_LEFT_CHI << below);
        }
    }
    return chis;
}

struct tagWeaveItem {
    u8 kind = ACTION_NONE;
    Tile centre = kNoTile; ///< Of a run: the tile that was taken.
    bool isPublic = false; ///< False for a concealed kong.
    u16 provider = 0;      ///< The owner itself for a concealed or an added kong.

    bool operator==(const tagWeaveItem&) const = default;
};
using MeldList = QDFixedList<tagWeaveItem, kMaxMelds>;

/// The tiles of pengs that were made while the fourth tile was held: these never grow into kongs.
using HeldPengTiles = QDFixedList<Tile, kMaxMelds>;

// The rights of a win.
inline constexpr u32 CHIHU_PINGHU = 0x1;
inline constexpr u32 CHIHU_DUIDUIHU = 0x2;
inline constexpr u32 CHIHU_QINGYISE = 0x4;
inline constexpr u32 CHIHU_QIDUI = 0x8;
inline constexpr u32 CHIHU_LONGQIDUI = 0x10;
inline constexpr u32 CHIHU_QINGDUI = 0x20;
inline constexpr u32 CHIHU_JIANGDUI = 0x40;
inline constexpr u32 CHIHU_YAOJIU = 0x80;
inline constexpr u32 CHIHU_QINGQIDUI = 0x200;
inline constexpr u32 CHIHU_QINGLONGQIDUI = 0x400;
inline constexpr u32 CHIHU_TIANHU = 0x800;
inline constexpr u32 CHIHU_DIHU = 0x1000;
inline constexpr u32 CHIHU_QIANGGANGHU = 0x2000;
inline constexpr u32 CHIHU_GANGSHANGPAO = 0x4000;
inline constexpr u32 CHIHU_GANGSHANGHUA = 0x8000;
inline constexpr u32 CHIHU_HAIDILAOYUE = 0x10000;
inline constexpr u32 CHIHU_JINGOUDIAO = 0x20000;
inline constexpr u32 CHIHU_MENQING = 0x80000;
inline constexpr u32 CHIHU_ZHONGZHANG = 0x100000;
// Two bits mean one thing in blood-battle...
inline constexpr u32 CHIHU_QINGYAOJIU = 0x100;
inline constexpr u32 CHIHU_QINGJINGOUDIAO = 0x40000;
// ...and another at three seats.
inline constexpr u32 CHIHU_YITIAOLONG = 0x100;
inline constexpr u32 CHIHU_JIAXINWU = 0x40000;

// The rules of a room.
inline constexpr u32 RULE_ZIMO_JIADI = 0x1; ///< Clear: a self-drawn win adds a fan instead of a point.
inline constexpr u32 RULE_HUANSANZHANG = 0x4;
inline constexpr u32 RULE_YAOJIU_JIANGDUI = 0x8;
inline constexpr u32 RULE_FAN_CAP_2 = 0x10;
inline constexpr u32 RULE_FAN_CAP_3 = 0x20;
inline constexpr u32 RULE_FAN_CAP_4 = 0x40;
inline constexpr u32 RULE_TIAN_DI_HU = 0x100;
inline constexpr u32 RULE_MENQING_ZHONGZHANG = 0x200;
inline constexpr u32 RULE_DIANGANG_ZIMO = 0x400;
// In blood-battle only.
inline constexpr u32 RULE_HUJIAO_ZHUANYI = 0x1000;
inline constexpr u32 RULE_HUJIAO_ZHUANYI_GEN = 0x2000;
// At three seats only.
inline constexpr u32 RULE_YITIAOLONG = 0x1000;
inline constexpr u32 RULE_JIAXINWU = 0x2000;
inline constexpr u32 RULE_DIANPAO_KE_PINGHU = 0x4000;

/// The lowest cap that the rules name, if they name one.
constexpr std::optional<u16> fanCapOf(u32 rules) {
    if (rules & RULE_FAN_CAP_2) {
        return 2;
    }
    if (rules & RULE_FAN_CAP_3) {
        return 3;
    }
    return rules & RULE_FAN_CAP_4 ? std::optional<u16>(4) : std::nullopt;
}

} // namespace protocol::mahjong
