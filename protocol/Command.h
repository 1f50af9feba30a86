#pragma once

#include "QDCore/QDTypes.h"

#include <compare>

/// What a network message is. Commands order by main, then by sub.
struct TCP_Command {
    u16 wMainCmdID = 0;
    u16 wSubCmdID = 0;

    auto operator<=>(const TCP_Command&) const = default;
    void fields(auto& io) { io(wMainCmdID, wSubCmdID); }
};
