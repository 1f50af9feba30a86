#pragma once

#include "servers/mahjong/Judge.h"

/// Who pays whom. Every payment moves points between two seats, so scores always add up to zero.
namespace servers::mahjong {

enum class KongKind { Concealed, Added, FromDiscard };

/// The kong that `owner` declares now, with its score in a game that scores kongs.
Kong scoreKong(const HandState& state, const Judge& judge, u16 owner, KongKind kind);

/// Books the win that `chair` declares now, before it takes the tile, and returns its announcement.
CMD_S_UserChiHu scoreWin(HandState& state, const Judge& judge, u16 chair);

/// The result of a hand that is over, with what the seats owe when the wall ran out.
CMD_S_GameEnd settle(const HandState& state, const Judge& judge);

} // namespace servers::mahjong
