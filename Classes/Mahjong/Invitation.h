#pragma once

#include "Classes/Mahjong/Variant.h"
#include "Classes/Table/TableScene.h"

namespace Mahjong {

/// The invitation to a room: its number in the title, its length and its rules in the description.
Table::Invitation Setrule(const Variant& variant, const protocol::RoomInfo& room);

} // namespace Mahjong
