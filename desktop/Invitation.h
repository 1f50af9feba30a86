#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace desktop {

/// The six digits of a room, given by themselves or as the "roomNum" of an invitation link.
std::optional<std::string> invitedRoom(std::string_view roomOrLink);

} // namespace desktop
