#pragma once

#include "servers/Options.h"
#include "servers/rooms/RoomDirectory.h"
#include "servers/sessions/Doorkeeper.h"

namespace servers {

/// What a client hears when the servers fail to do what it asked, such as when the disk is full.
inline constexpr auto kCannotStore = u"服务器暂时无法保存数据，请稍后再试。";

/// What the sessions of all three servers work on.
struct Context {
    const Options& options;
    Store& store;
    Dealer& dealer;
    RoomDirectory& rooms;
    Doorkeeper& doorkeeper;
};

} // namespace servers
