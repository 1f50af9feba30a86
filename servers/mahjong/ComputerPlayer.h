#pragma once

#include "servers/mahjong/Judge.h"

#include <variant>

namespace servers::mahjong {

using Move = std::variant<CMD_C_DispathThreeCard, CMD_C_DingQue, CMD_C_OutCard, CMD_C_OperateCard>;

/// A legal move for a chair that the hand awaits, from what that chair can see. It always wins when it can,
/// discards its missing suit first and then its loosest tile, and claims what brings it nearer to a win.
Move chooseMove(const HandState& state, const Judge& judge, u16 chair);

} // namespace servers::mahjong
