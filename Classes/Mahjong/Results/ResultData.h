#pragma once

#include "protocol/mahjong/Messages.h"

#include <string>

/// What a table tells its result dialogs. A member that a game has no use for keeps its default, and so does
/// a chair on which nobody sits.
namespace Mahjong {

using namespace protocol::mahjong;

/// What both results show above their rows.
struct tagResultHeading {
    u32 dwRoomID = 0;
    u16 wPlayCount = 0;
    u16 wTotalCount = 0;
    u32 dwCustomRule = 0;
    bool cbSwapFlag = false;
    bool cbLogoFlag = false;  ///< The table has shown its logo, so the game's own name heads the result.
    bool cbHighlight = false; ///< Gives every row the brighter of its two backgrounds.
};

struct tagResultPlayer {
    std::string szNickName;
    std::string szFaceFile; ///< Where the avatar is stored; the file need not exist.
};

/// How a hand ended for one chair.
struct tagSeatScore : tagResultPlayer {
    TileList cbCardData; ///< A winner's includes the winning tile.
    MeldList WeaveItemArray;
    i64 llGameScore = 0;
    i64 llExtraScore = 0;   ///< Never shown.
    i32 nDianGangCount = 0; ///< Discards that became another seat's kong.
    bool cbHuaZhu = false;
    bool cbDaJiao = false;

    u32 dwHuKind = 0; ///< 0 without a win, and then the rest does not count.
    u16 wProvideUser = 0;
    Tile cbHuCard = kNoTile;
    u32 dwHuRight = 0;
    i32 nHuOrder = 0; ///< 0 for the hand's first win.
    i32 nFanCount = 0;
    i32 nGenCount = 0;
};

struct tagGameScoreInfo : tagResultHeading {
    protocol::PerSeat<tagSeatScore> seats; ///< By chair.
    u16 wBankerUser = protocol::kNoChair;
    u16 wMeChairID = protocol::kNoChair;
    bool cbLastHand = false;
};

/// One row of a hand's result.
struct tagOneResultData : tagSeatScore {
    u16 wChairID = 0;
    bool cbBanker = false;
    i32 nDianPaoCount = 0; ///< The wins on this chair's discards.
    bool cbHighlight = false;

    bool HasWon() const { return dwHuKind != 0; }
    bool IsSelfDrawn() const { return wProvideUser == wChairID; }
};

/// How a room ended for one chair.
struct tagSeatTotal : tagResultPlayer {
    u32 dwGameID = 0;
    std::array<u8, CMD_S_GameBigEnd::kCounters> cbCounters{}; ///< Never shown.
    i32 lTotalScore = 0;
};

struct tagBigResultInfo : tagResultHeading {
    protocol::PerSeat<tagSeatTotal> seats; ///< By chair.
    u16 dwOwnerChair = protocol::kNoChair;
};

/// One row of a room's result.
struct tagBigOneResultInfo : tagSeatTotal {
    bool cbHighlight = false;
};

} // namespace Mahjong
